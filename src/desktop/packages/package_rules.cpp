#include "desktop/packages/package_rules.h"

#include <algorithm>
#include <set>

#include "desktop/packages/printable_text.h"

namespace packages {

namespace {

std::string Quoted(const std::string& name) { return "\"" + Printable(name) + "\""; }

const char* TypeWord(EntryType type) {
  switch (type) {
    case EntryType::Link: return "a link";
    case EntryType::Device: return "a device or other special file";
    default: return "neither a file nor a folder";
  }
}

}  // namespace

EntryPath SplitEntryName(const std::string& name) {
  EntryPath path;
  if (name.empty()) {
    path.problem = "an entry has no name";
    return path;
  }
  if (name.front() == '/') {
    path.problem = "entry " + Quoted(name) + " is absolute";
    return path;
  }
  if (name.size() >= 2 && name[1] == ':') {
    path.problem = "entry " + Quoted(name) + " names a drive";
    return path;
  }
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) {
      path.problem = "entry " + Quoted(name) + " has a control character in its name";
      return path;
    }
    if (c == '\\') {
      path.problem = "entry " + Quoted(name) + " has a backslash in its name";
      return path;
    }
  }
  // A folder's entry ends with one '/'.
  const std::string body = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
  size_t start = 0;
  while (true) {
    const size_t end = body.find('/', start);
    std::string part = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") {
      path.problem = "entry " + Quoted(name) + " leaves the package's folder";
      return path;
    }
    if (part.empty() || part == ".") {
      path.problem = "entry " + Quoted(name) + " has an empty or \".\" part";
      return path;
    }
    if (part.size() > 255) {
      path.problem = "entry " + Quoted(name) + " has a part longer than a file name can be";
      return path;
    }
    path.parts.push_back(std::move(part));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return path;
}

std::optional<RuleBreach> CheckEntries(const std::vector<ZipEntry>& entries, const PackageLimits& limits,
                                       PackageTotals& totals) {
  if (entries.size() > limits.maxEntries || totals.entries + entries.size() > limits.maxEntries) {
    return RuleBreach{Problem::TooLarge, "the package has " + std::to_string(totals.entries + entries.size()) +
                                             " entries, more than " + std::to_string(limits.maxEntries)};
  }
  totals.entries += entries.size();
  std::set<std::string> seen;
  for (const ZipEntry& entry : entries) {
    EntryPath path = SplitEntryName(entry.name);
    if (!path.problem.empty()) return RuleBreach{Problem::UnsafeEntry, path.problem};
    if (path.parts.size() > limits.maxFolderDepth) {
      return RuleBreach{Problem::UnsafeEntry, "entry " + Quoted(entry.name) + " lies deeper than " +
                                                  std::to_string(limits.maxFolderDepth) + " folders"};
    }
    if (entry.type != EntryType::File && entry.type != EntryType::Folder) {
      return RuleBreach{Problem::UnsafeEntry, "entry " + Quoted(entry.name) + " is " + TypeWord(entry.type)};
    }
    if (entry.encrypted) {
      return RuleBreach{Problem::UnsafeEntry, "entry " + Quoted(entry.name) + " is encrypted"};
    }
    std::string normal;
    for (const std::string& part : path.parts) normal += "/" + part;
    if (!seen.insert(normal).second) {
      return RuleBreach{Problem::UnsafeEntry, "entry " + Quoted(entry.name) + " appears twice"};
    }
    // Compared before adding, so that no size can wrap the sum around.
    if (entry.size > limits.maxTotalBytes - std::min(totals.unpackedBytes, limits.maxTotalBytes)) {
      return RuleBreach{Problem::TooLarge, "the package unpacks to more than " +
                                               std::to_string(limits.maxTotalBytes) + " bytes"};
    }
    totals.unpackedBytes += entry.size;
    if (entry.size >= limits.ratioFloorBytes &&
        (entry.compressedSize == 0 || entry.size / entry.compressedSize > limits.maxRatio)) {
      return RuleBreach{Problem::TooLarge, "entry " + Quoted(entry.name) + " unpacks from " +
                                               std::to_string(entry.compressedSize) + " to " +
                                               std::to_string(entry.size) + " bytes, past a ratio of " +
                                               std::to_string(limits.maxRatio) + ":1"};
    }
  }
  return std::nullopt;
}

std::optional<RuleBreach> CheckRatio(const PackageTotals& totals, std::uint64_t packageBytes,
                                     const PackageLimits& limits) {
  if (totals.unpackedBytes < limits.ratioFloorBytes) return std::nullopt;
  if (packageBytes == 0 || totals.unpackedBytes / packageBytes > limits.maxRatio) {
    return RuleBreach{Problem::TooLarge, "the package unpacks from " + std::to_string(packageBytes) + " to " +
                                             std::to_string(totals.unpackedBytes) + " bytes, past a ratio of " +
                                             std::to_string(limits.maxRatio) + ":1"};
  }
  return std::nullopt;
}

}  // namespace packages
