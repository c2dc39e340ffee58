#include "desktop/game/pack_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "engine/file_replacement.h"
#include "engine/json_nesting.h"
#include "engine/temporary_files.h"

namespace game {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The game's lists hold a few hundred entries at most.
constexpr std::uintmax_t kMaxListBytes = 16u << 20;
constexpr int kMaxNesting = 32;

std::optional<std::string> UuidOf(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto id = entry.find("pack_id");
  if (id == entry.end() || !id->is_string()) return std::nullopt;
  return id->get<std::string>();
}

std::vector<long long> VersionOf(const Json& entry) {
  std::vector<long long> version;
  const auto value = entry.find("version");
  if (value == entry.end() || !value->is_array()) return version;
  for (const Json& part : *value) {
    if (!part.is_number_integer()) return {};
    version.push_back(part.get<long long>());
  }
  return version;
}

void WriteWhole(const fs::path& target, const std::string& text) {
  try {
    engine::detail::FileReplacement out(target.string(), nullptr);
    out.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    out.Commit();
  } catch (const std::exception& error) {
    throw std::runtime_error(error.what());
  }
}

}  // namespace

bool SameUuid(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

PackList::PackList(std::string file, std::optional<std::string> before, Json entries)
    : file_(std::move(file)), before_(std::move(before)), entries_(std::move(entries)) {}

std::variant<PackList, std::string> PackList::Read(const std::string& file) {
  std::error_code error;
  const auto status = fs::status(file, error);
  if (!fs::exists(status)) return PackList(file, std::nullopt, Json::array());
  if (!fs::is_regular_file(status)) return file + " is not a file";
  if (fs::file_size(file, error) > kMaxListBytes) return file + " is too large to be a list of packs";
  std::ifstream in(file, std::ios::binary);
  if (!in) return file + " cannot be read";
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return PackList(file, text, Json::array());
  if (auto deep = engine::detail::JsonNestingProblem(text, kMaxNesting)) return file + " is not a list of packs: " + *deep;
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return file + " is not valid JSON";
  if (!json.is_array()) return file + " is not a list (a JSON array) of packs";
  return PackList(file, std::move(text), std::move(json));
}

PackList::Change PackList::TurnOn(const std::string& uuid, const std::vector<long long>& version) {
  std::optional<std::size_t> found;
  bool duplicates = false;
  for (std::size_t i = 0; i < entries_.size();) {
    const auto id = UuidOf(entries_[i]);
    if (!id || !SameUuid(*id, uuid)) {
      ++i;
      continue;
    }
    if (!found) {
      found = i++;
      continue;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    duplicates = true;
  }
  if (duplicates) changed_ = true;
  if (!found) {
    entries_.insert(entries_.begin(), Json{{"pack_id", uuid}, {"version", version}});
    changed_ = true;
    return Change::Added;
  }
  Json& entry = entries_[*found];
  if (VersionOf(entry) == version) return duplicates ? Change::Updated : Change::Unchanged;
  entry["version"] = version;
  changed_ = true;
  return Change::Updated;
}

bool PackList::TurnOff(const std::string& uuid) {
  const auto before = entries_.size();
  for (std::size_t i = 0; i < entries_.size();) {
    const auto id = UuidOf(entries_[i]);
    if (id && SameUuid(*id, uuid)) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  if (entries_.size() == before) return false;
  changed_ = true;
  return true;
}

bool PackList::Lists(const std::string& uuid) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Json& entry) {
    const auto id = UuidOf(entry);
    return id && SameUuid(*id, uuid);
  });
}

std::vector<ListEntry> PackList::entries() const {
  std::vector<ListEntry> listed;
  for (const Json& entry : entries_) {
    if (auto id = UuidOf(entry)) listed.push_back({*id, VersionOf(entry)});
  }
  return listed;
}

void PackList::Save() {
  if (!changed_) return;
  const fs::path target(file_);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) throw std::runtime_error("cannot make the folder " + target.parent_path().string() + ": " + error.message());
  // Temporary files of a writer that was killed are of no use to anyone.
  engine::files::RemoveStaleTemporaries(target.parent_path());
  if (before_) WriteWhole(target.string() + ".bak", *before_);
  WriteWhole(target, entries_.dump(2) + "\n");
  saved_ = true;
}

void PackList::Restore() {
  if (!saved_) return;
  if (before_) {
    WriteWhole(file_, *before_);
  } else {
    std::error_code error;
    fs::remove(file_, error);
  }
  saved_ = false;
}

}  // namespace game
