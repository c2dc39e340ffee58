#include "desktop/standins/consent_store.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/json_nesting.h"
#include "platform/engine.h"

namespace standins {

std::optional<ConsentAnswer> ConsentStore::Load() const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A remembered answer is one short object; anything nested deeper is not one.
  if (engine::detail::JsonNestingProblem(text, 4)) return std::nullopt;
  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object() || !json.contains("consent") || !json["consent"].is_string()) return std::nullopt;
  const auto value = json["consent"].get<std::string>();
  if (value == "accepted") return ConsentAnswer::Accepted;
  if (value == "rejected") return ConsentAnswer::Rejected;
  return std::nullopt;
}

void ConsentStore::Save(ConsentAnswer answer) const {
  nlohmann::json json;
  json["consent"] = answer == ConsentAnswer::Accepted ? "accepted" : "rejected";
  const std::string text = json.dump() + "\n";
  engine::files::WriteAllBytes(path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace standins
