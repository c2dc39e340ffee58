#include "platform/engine/files.h"

#include <sys/stat.h>

#include "engine/file_replacement.h"
#include "engine/runtime_state.h"

namespace engine::files {

std::string PersistentDataPath() { return detail::RequireState("PersistentDataPath").options.dataPath; }

std::string StreamingAssetsPath() { return detail::RequireState("StreamingAssetsPath").options.assetsPath; }

std::string Combine(std::string_view first, std::string_view second) {
  if (second.empty()) return std::string(first);
  if (first.empty() || second.front() == '/') return std::string(second);
  std::string out(first);
  // Exactly one separator between the parts; a root stays a root.
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out.back() != '/') out += '/';
  out += second;
  return out;
}

std::string FileNameProblem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name == "." || name == "..") return "the name leaves its folder";
  if (name.find('/') != std::string_view::npos) return "the name holds a path separator";
  if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
  return {};
}

bool Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  detail::FileReplacement out(path, detail::CurrentState());
  out.Write(bytes);
  out.Commit();
}

}  // namespace engine::files
