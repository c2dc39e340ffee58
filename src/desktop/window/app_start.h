// Starting the app for the window: the settings, the host with its
// stand-ins, the start checks (fonts, the pictures of every scene file) and
// the first scene. Each failure is one clear message and no host.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/host/host.h"
#include "desktop/render/picture_cache.h"
#include "desktop/window/window.h"

namespace window {

// "android", "editor-windows" or "desktop"; nullopt for anything else.
std::optional<engine::PlatformKind> ParsePlatform(const std::string& name);

// The scene files of the host's scene list, as paths.
std::vector<std::string> SceneFilesOf(desktop::Host& host);

// Every reason the app cannot show its screens: fonts missing for a
// script, pictures of the scene files that are missing, no whole PNG or of
// a size their use does not allow. The pictures' facts stay in
// `pictures`; none is decoded.
std::vector<std::string> StartProblems(desktop::Host& host, render::PictureCache& pictures);

// The host, started on its first scene; null when it cannot start, with
// the reasons written to `messages`. The pictures' facts are left in
// `pictures` (whose folder is the options' assets folder).
std::unique_ptr<desktop::Host> StartHost(const WindowOptions& options, std::ostream& messages,
                                         render::PictureCache& pictures);
// The same, with pictures whose facts are read and let go.
std::unique_ptr<desktop::Host> StartHost(const WindowOptions& options, std::ostream& messages);

// The address the desktop opens for one the app asks for: a store page
// ("market://details?id=...") becomes the store's web page, since a
// desktop has no store app; any other address stays as it is.
std::string DesktopAddress(const std::string& url);

}  // namespace window
