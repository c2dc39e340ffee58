// Reading scene files (docs/scene-format.md) into trees of screen objects.
// A build never touches the world: it makes detached objects, sets their
// fields and bindings, and collects every problem it finds; the caller adds
// the roots to the world only when there was none.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/registry.h"

namespace engine::detail {

struct SceneBuild {
  std::vector<std::unique_ptr<GameObject>> roots;
  // Class-wide values that the scene sets; applied once the previous scene
  // has gone, so that its OnDestroy still sees the old values.
  std::vector<std::function<void()>> classWideSets;
};

// The scene list: number -> file name relative to the list's folder.
std::map<int, std::string> ReadSceneList(const std::string& listPath, std::vector<std::string>& problems);
// The path of a scene file named in the list.
std::string SceneFilePath(const std::string& listPath, const std::string& entry);
// How messages name a scene file: "scenes/main.json" for a file of the
// list's folder, else the path as given.
std::string SceneDisplayName(const std::string& listPath, const std::string& path);

// Builds the scene in the file; empty when there were problems (each one a
// line "FILE: object PATH: component TYPE: field NAME: what").
std::optional<SceneBuild> BuildScene(const std::string& path, const std::string& displayName,
                                     const Registry& registry, std::vector<std::string>& problems);

}  // namespace engine::detail
