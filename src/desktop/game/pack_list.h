// One of the game's lists of packs turned on: a world's
// world_behavior_packs.json or world_resource_packs.json, or the game's
// minecraftpe/global_resource_packs.json. Each is a JSON array of entries
// {"pack_id": "<uuid>", "version": [a, b, c]}, entry 0 the top of the stack.
//
// A list is read, changed and saved whole. Everything that is not the
// entry being changed stays as it was: other entries, their order, and
// fields this program does not know ("subpack", "priority"). A file that is
// not valid JSON, or not an array, is never written over: reading it fails.
// An absent file, or an empty one, is an empty list.
//
// Saving writes a temporary file beside the list, syncs it and renames it
// over the list, so the list is always whole; the content it had before
// is kept once, as LIST.bak beside it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct ListEntry {
  std::string uuid;
  std::vector<long long> version;
};

class PackList {
 public:
  // The list, or why it cannot be used ("FILE is not valid JSON: ...").
  static std::variant<PackList, std::string> Read(const std::string& file);

  enum class Change { Added, Updated, Unchanged };
  // Puts the pack on the list at `version`: a new entry goes on top, an
  // entry of the same uuid is updated in its place (and later duplicates
  // of it taken out).
  Change TurnOn(const std::string& uuid, const std::vector<long long>& version);
  // Takes every entry of the uuid out; false when there was none.
  bool TurnOff(const std::string& uuid);

  bool Lists(const std::string& uuid) const;
  // The entries that name a pack, in order.
  std::vector<ListEntry> entries() const;

  const std::string& file() const { return file_; }
  bool changed() const { return changed_; }

  // Writes the list when it changed. Throws std::runtime_error naming the
  // file when it cannot be written; the list on disk is then as before.
  void Save();
  // Puts back what the file held when it was read (after a later list of
  // the same change could not be saved).
  void Restore();

 private:
  PackList(std::string file, std::optional<std::string> before, nlohmann::ordered_json entries);

  std::string file_;
  std::optional<std::string> before_;  // the file's text as read; none: it did not exist
  nlohmann::ordered_json entries_;
  bool changed_ = false;
  bool saved_ = false;
};

// A uuid as lists compare them: without case.
bool SameUuid(const std::string& a, const std::string& b);

}  // namespace game
