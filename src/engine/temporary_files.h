// The names of the temporary files that whole-file writes go through, and
// the clean-up of those left behind by a process that was killed mid-write.
//
// A write first fills `.NAME.tmp-PID-N` beside its target and renames it
// over the target only when it is complete, so a kill never damages the
// target, but it does leave the temporary file. The writer holds a lock on
// the file (flock) from its creation to the rename; a lock goes with the
// process that held it, whatever process id or pid namespace it had, so the
// clean-up removes exactly the temporary files whose lock it can take.
//
// Between the creation of a file and its lock there is a moment in which
// a clean-up may take the lock and remove it; the writer sees that once it
// holds the lock (the file has no name left) and starts again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::files {

// A fresh temporary name beside `target`, unique within this process.
std::string TemporaryNameFor(const std::filesystem::path& target);

// Whether a file name is one that TemporaryNameFor makes.
bool IsTemporaryName(std::string_view fileName);

// The writer's side: locks the temporary file just created on `fd`.
// Returns false when a clean-up removed the file before the lock was
// taken; the writer then makes another. A file system without locks
// leaves the file unlocked (and the clean-up leaves it alone).
bool LockNewTemporary(int fd);

// Removes the temporary files directly in `folder` that no writer holds.
// Returns how many went; a folder that does not exist has none. Problems
// are logged, never thrown.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine::files
