// Where the desktop keeps its pictures: the XDG pictures folder. It is
// $XDG_PICTURES_DIR when set, else the XDG_PICTURES_DIR entry of the user's
// user-dirs.dirs ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standins {

// The pictures folder of this desktop user, as described above.
std::string DefaultPicturesFolder();

// The XDG_PICTURES_DIR entry of a user-dirs.dirs text, with "$HOME"
// replaced by `home`; none when the text has no usable entry. Entries are
// `XDG_PICTURES_DIR="$HOME/Pictures"` or an absolute path in quotes; the
// last entry wins, as the shell that reads the file would have it.
std::optional<std::string> PicturesFolderFromUserDirs(std::string_view text, const std::string& home);

}  // namespace standins
