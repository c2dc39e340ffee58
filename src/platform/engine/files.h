// The app's folders and the few file operations it needs.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/core.h"

namespace engine::files {

// Raised by a write that did not happen; the text names the path and why.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The app's private, writable folder.
std::string PersistentDataPath();

// The read-only folder of the assets shipped with the app.
std::string StreamingAssetsPath();

// The platform's standard path join: one separator between the parts, and
// the second part wins when it is rooted.
std::string Combine(std::string_view first, std::string_view second);

// Writes the whole file: a failed write leaves no part-written file and
// keeps an earlier copy whole. Throws IoError.
void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// Why `name` cannot be used as the name of a file inside a folder (empty,
// "." or "..", a path separator, a NUL character), or an empty text when it
// can. Names that come from the catalogue, the scenes or the settings go
// through this before they are joined to a folder, so that none of them
// reaches a file outside it.
std::string FileNameProblem(std::string_view name);

// True when a regular file exists at the path.
bool Exists(const std::string& path);

}  // namespace engine::files
