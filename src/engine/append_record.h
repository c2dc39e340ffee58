// Appending one record (a line) to a log file so that it lands whole or not
// at all. A plain stream append on a full disk leaves half a line, and the
// next record is then glued onto it; here a failed append is cut back to
// where the file ended before it, and a half line that a killed writer left
// at the end is cut off before anything is added. Each append holds a lock
// on the file throughout, so that instances of the app appending to the
// same file at once never cut each other's records. The write obeys the same
// fault switches as every other write of the file layer (a read-only data
// folder, the free disk space).
#pragma once

#include <string>
#include <string_view>

namespace engine::files {

// Appends `record` (one line, its newline included) to the file at `path`,
// creating the file. Throws IoError naming the path and the reason; the
// file then holds exactly the whole records it held before.
void AppendRecord(const std::string& path, std::string_view record);

}  // namespace engine::files
