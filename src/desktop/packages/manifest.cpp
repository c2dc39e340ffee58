#include "desktop/packages/manifest.h"

#include <nlohmann/json.hpp>

namespace packages {

namespace {

using Json = nlohmann::json;

// Manifests are shallow; refusing deep nesting before parsing keeps a
// crafted file from exhausting the stack of the parser or of the tree's
// destructor.
constexpr int kMaxDepth = 32;

bool NestsTooDeep(std::span<const std::uint8_t> bytes) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::uint8_t c : bytes) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// "1.2.3" or [1, 2, 3]; empty when it is neither.
std::vector<long long> VersionOf(const Json& value) {
  std::vector<long long> version;
  if (value.is_array()) {
    for (const Json& part : value) {
      if (!part.is_number_integer() || part.get<long long>() < 0) return {};
      version.push_back(part.get<long long>());
    }
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    long long part = -1;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        part = (part < 0 ? 0 : part) * 10 + (c - '0');
        if (part > 1'000'000'000) return {};
      } else if (c == '.' && part >= 0) {
        version.push_back(part);
        part = -1;
      } else {
        break;  // a pre-release or build suffix: the numbers before it count
      }
    }
    if (part >= 0) version.push_back(part);
  }
  return version;
}

}  // namespace

std::variant<Manifest, std::string> ParseManifest(std::span<const std::uint8_t> bytes) {
  if (NestsTooDeep(bytes)) return std::string("is nested too deeply");
  Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false, true);
  if (json.is_discarded()) return std::string("is not valid JSON");
  if (!json.is_object()) return std::string("is not a JSON object");
  const auto header = json.find("header");
  if (header == json.end() || !header->is_object()) return std::string("has no header");

  Manifest manifest;
  if (auto uuid = header->find("uuid"); uuid != header->end() && uuid->is_string()) manifest.uuid = *uuid;
  if (manifest.uuid.empty()) return std::string("has no header uuid");
  if (auto name = header->find("name"); name != header->end() && name->is_string()) manifest.name = *name;
  if (manifest.name.empty()) manifest.name = manifest.uuid;
  if (auto version = header->find("version"); version != header->end()) manifest.version = VersionOf(*version);
  if (manifest.version.empty()) return std::string("has no readable header version");
  if (auto scope = header->find("pack_scope"); scope != header->end() && scope->is_string()) {
    if (*scope == "world") manifest.scope = PackScope::World;
    else if (*scope == "global") manifest.scope = PackScope::Global;
  }
  if (auto dependencies = json.find("dependencies"); dependencies != json.end() && dependencies->is_array()) {
    for (const Json& dependency : *dependencies) {
      if (!dependency.is_object()) continue;
      auto uuid = dependency.find("uuid");
      if (uuid == dependency.end() || !uuid->is_string() || uuid->get<std::string>().empty()) continue;
      std::vector<long long> version;
      if (auto least = dependency.find("version"); least != dependency.end()) version = VersionOf(*least);
      manifest.dependencies.push_back({*uuid, std::move(version)});
    }
  }

  const auto modules = json.find("modules");
  if (modules == json.end() || !modules->is_array() || modules->empty()) return std::string("has no modules");
  bool behavior = false, resources = false, skins = false;
  std::string types;
  for (const Json& module : *modules) {
    if (!module.is_object()) continue;
    auto type = module.find("type");
    if (type == module.end() || !type->is_string()) continue;
    const std::string name = *type;
    if (!types.empty()) types += ", ";
    types += name;
    if (name == "data" || name == "script" || name == "javascript") behavior = true;
    else if (name == "resources") resources = true;
    else if (name == "skin_pack") skins = true;
  }
  if (behavior) manifest.kind = PackKind::Behavior;
  else if (resources) manifest.kind = PackKind::Resources;
  else if (skins) manifest.kind = PackKind::Skins;
  else return "has no module of a kind that goes into a pack folder (" + (types.empty() ? "none" : types) + ")";
  return manifest;
}

std::string DisplayName(const std::string& manifestName, std::string_view englishTexts) {
  if (manifestName.empty() || manifestName.find_first_of(" \t=") != std::string::npos) return manifestName;
  size_t start = 0;
  while (start < englishTexts.size()) {
    size_t end = englishTexts.find('\n', start);
    if (end == std::string_view::npos) end = englishTexts.size();
    std::string_view line = englishTexts.substr(start, end - start);
    start = end + 1;
    if (line.size() <= manifestName.size() || line.substr(0, manifestName.size()) != manifestName ||
        line[manifestName.size()] != '=') {
      continue;
    }
    std::string_view value = line.substr(manifestName.size() + 1);
    // A tab starts a comment; the line may end with a carriage return.
    value = value.substr(0, value.find('\t'));
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.remove_suffix(1);
    if (!value.empty()) return std::string(value);
  }
  return manifestName;
}

std::string VersionText(const std::vector<long long>& version) {
  std::string text;
  for (long long part : version) text += (text.empty() ? "" : ".") + std::to_string(part);
  return text;
}

int CompareVersions(const std::vector<long long>& a, const std::vector<long long>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const long long x = i < a.size() ? a[i] : 0;
    const long long y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

const char* KindFolder(PackKind kind) {
  switch (kind) {
    case PackKind::Behavior: return "behavior_packs";
    case PackKind::Resources: return "resource_packs";
    case PackKind::Skins: return "skin_packs";
  }
  return "resource_packs";
}

}  // namespace packages
