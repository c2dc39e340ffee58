// A pack's manifest.json, read for what installing needs: the pack's name,
// uuid and version from its header, and where the game keeps it, from the
// types of its modules; and, for turning it on, the packs it depends on and
// where it may be turned on. The uuid is checked to be one (it names the
// pack on disk and in the game's lists); the name is made printable
// (printable_text.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/package_reader.h"

namespace packages {

// Another pack that a pack needs turned on with it, by uuid (in lower case)
// and the least version.
struct PackDependency {
  std::string uuid;
  std::vector<long long> version;
};

// Where a pack may be turned on (the header's pack_scope).
enum class PackScope { Any, World, Global };

struct Manifest {
  std::string name;
  std::string uuid;  // 8-4-4-4-12 hexadecimal digits, in lower case
  std::vector<long long> version;  // [1, 0, 0]
  PackKind kind = PackKind::Resources;
  // The packs named by uuid in its dependencies; script modules (named by
  // module_name) are the game's and not listed.
  std::vector<PackDependency> dependencies;
  PackScope scope = PackScope::Any;
};

// Whether the text is a uuid: 8-4-4-4-12 hexadecimal digits.
bool IsUuid(std::string_view text);

// The manifest, or what makes it unusable (not JSON, nested deeper than a
// manifest ever is, no header uuid or one that is not a uuid, no module of
// a kind the game keeps in a pack folder).
std::variant<Manifest, std::string> ParseManifest(std::span<const std::uint8_t> bytes);

// Where a pack keeps the English texts its manifest's name may refer to.
inline constexpr const char* kEnglishTextsFile = "texts/en_US.lang";

// The name a pack shows: a manifest name that is a key of the pack's texts
// ("pack.name") is looked up in the English texts ("pack.name=VO VOD");
// any other name, or a key the texts lack, stays as it is.
std::string DisplayName(const std::string& manifestName, std::string_view englishTexts);

// "1.0.0"
std::string VersionText(const std::vector<long long>& version);
// Negative, zero or positive as `a` is older than, the same as or newer
// than `b`; missing parts count as 0.
int CompareVersions(const std::vector<long long>& a, const std::vector<long long>& b);

// The folder of the game that holds packs of the kind: "behavior_packs",
// "resource_packs" or "skin_packs".
const char* KindFolder(PackKind kind);

}  // namespace packages
