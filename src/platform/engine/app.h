// What the running app can ask of the player: time, input, scenes, the
// device and the system it runs on.
#pragma once

#include <string>

#include "platform/engine/core.h"

namespace engine {

enum class PlatformKind { Android, EditorWindows, Desktop };

// Time at the start of the current frame, in seconds since the app started.
double Time();

// The platform the app runs on.
PlatformKind Platform();

// The device's system language as a language tag ("en", "pt-BR", "es-419");
// empty when the system cannot tell. Read afresh on every call.
std::string SystemLanguage();

// The app's package identifier, such as "com.example.addons".
std::string PackageIdentifier();

// A configuration value of the app ("AdAppKey"), or the fallback when the
// configuration does not set it.
std::string Setting(const std::string& key, const std::string& fallback);

// Asks the system to open an address (a store page, a web page).
void OpenURL(const std::string& url);

// Ends the app at the end of the current frame.
void Quit();

// Loads the scene with this number of the scene list at the end of the
// current frame; the current scene's objects are destroyed except those
// marked to survive loads.
void LoadScene(int number);

// The number of the scene that is loaded now.
int LoadedScene();

// Destroys the object and its children at the end of the current frame.
void Destroy(GameObject* object);

// Marks a root object so that it survives scene loads.
void SurviveSceneLoads(GameObject* object);

namespace input {
enum class Key { Escape };
// True only during the frame in which the key went down.
bool GetKeyDown(Key key);
}  // namespace input

}  // namespace engine
