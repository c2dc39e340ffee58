// The names of the temporary files that whole-file writes go through, and
// the clean-up of those left behind by a process that was killed mid-write.
//
// A write first fills `.NAME.tmp-PID-N` beside its target and renames it
// over the target only when it is complete, so a kill never damages the
// target, but it does leave the temporary file. The name carries the
// writer's process id, so a later start can tell a leftover of a dead
// process from a file another running instance is still writing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

// A fresh temporary name beside `target`, unique within this process.
std::string TemporaryNameFor(const std::filesystem::path& target);

// The process id in a temporary file's name, or none when the name is not
// one that TemporaryNameFor makes.
std::optional<long> TemporaryFileWriter(std::string_view fileName);

// Removes the temporary files directly in `folder` whose writer is neither
// this process nor any other live process. Returns how many went; a folder
// that does not exist has none. Problems are logged, never thrown.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine::files
