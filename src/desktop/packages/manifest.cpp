#include "desktop/packages/manifest.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "desktop/packages/printable_text.h"

namespace packages {

namespace {

using Json = nlohmann::json;

// Manifests are shallow. The nesting is counted by the parser itself, in
// a first pass that stops at the first container past the limit, so that
// neither a crafted file nor a comment or string that looks like brackets
// can make the tree's parse or destruction run out of stack.
constexpr int kMaxDepth = 32;

class DepthCheck : public nlohmann::json_sax<Json> {
 public:
  bool tooDeep = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Open() {
    if (++depth_ > kMaxDepth) tooDeep = true;
    return !tooDeep;
  }
  bool Close() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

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

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The packs a pack depends on, by a uuid that is one (in lower case, as
// manifests are matched); script modules, named by module_name, are the
// game's and not listed.
std::vector<PackDependency> DependenciesOf(const Json& manifest) {
  std::vector<PackDependency> dependencies;
  const auto list = manifest.find("dependencies");
  if (list == manifest.end() || !list->is_array()) return dependencies;
  for (const Json& item : *list) {
    if (!item.is_object()) continue;
    const auto uuid = item.find("uuid");
    if (uuid == item.end() || !uuid->is_string() || !IsUuid(uuid->get<std::string>())) continue;
    PackDependency dependency{Lower(*uuid), {}};
    if (auto version = item.find("version"); version != item.end()) dependency.version = VersionOf(*version);
    dependencies.push_back(std::move(dependency));
  }
  return dependencies;
}

}  // namespace

bool IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::variant<Manifest, std::string> ParseManifest(std::span<const std::uint8_t> bytes) {
  DepthCheck depth;
  Json::sax_parse(bytes.begin(), bytes.end(), &depth, nlohmann::detail::input_format_t::json, true, true);
  if (depth.tooDeep) return std::string("is nested too deeply");
  Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false, true);
  if (json.is_discarded()) return std::string("is not valid JSON");
  if (!json.is_object()) return std::string("is not a JSON object");
  const auto header = json.find("header");
  if (header == json.end() || !header->is_object()) return std::string("has no header");

  Manifest manifest;
  const auto uuid = header->find("uuid");
  if (uuid == header->end() || !uuid->is_string() || uuid->get<std::string>().empty()) {
    return std::string("has no header uuid");
  }
  if (!IsUuid(uuid->get<std::string>())) {
    return "has a header uuid that is not a uuid (\"" + Printable(uuid->get<std::string>()) + "\")";
  }
  manifest.uuid = Lower(*uuid);
  if (auto name = header->find("name"); name != header->end() && name->is_string()) manifest.name = Printable(name->get<std::string>());
  if (manifest.name.empty()) manifest.name = manifest.uuid;
  if (auto version = header->find("version"); version != header->end()) manifest.version = VersionOf(*version);
  if (manifest.version.empty()) return std::string("has no readable header version");
  if (auto scope = header->find("pack_scope"); scope != header->end() && scope->is_string()) {
    if (*scope == "world") manifest.scope = PackScope::World;
    else if (*scope == "global") manifest.scope = PackScope::Global;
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
  else return "has no module of a kind that goes into a pack folder (" + Printable(types.empty() ? "none" : types) + ")";
  manifest.dependencies = DependenciesOf(json);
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
    if (!value.empty()) return Printable(value);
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
