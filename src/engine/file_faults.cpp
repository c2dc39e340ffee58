#include "engine/file_faults.h"

#include <filesystem>

#include "engine/runtime_state.h"

namespace engine::detail {

namespace fs = std::filesystem;

namespace {
fs::path Normal(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) absolute = path;
  return absolute.lexically_normal();
}
}  // namespace

bool PathIsUnder(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  const fs::path p = Normal(path);
  fs::path f = Normal(folder);
  if (!f.has_filename()) f = f.parent_path();  // "a/b/" -> "a/b"
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (pi == p.end() || *pi != *fi) return false;
  }
  return true;
}

ReadFault ReadFaultFor(const std::string& path) {
  ReadFault fault;
  auto* state = CurrentState();
  if (!state) return fault;
  std::lock_guard lock(state->faultsMutex);
  for (auto& unreadable : state->faults.unreadablePaths) {
    if (PathIsUnder(path, unreadable)) fault.permissionDenied = true;
  }
  for (auto& [file, bytes] : state->faults.readBreaksAfter) {
    if (Normal(file) == Normal(path)) fault.breakAfter = bytes;
  }
  return fault;
}

}  // namespace engine::detail
