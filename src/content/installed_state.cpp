#include "content/installed_state.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "content/language.h"

namespace content {

namespace {

constexpr LocalizedText kInstalledText{"Installed {}", "Установлено {}", "Instalado {}", "Instalado {}", "مثبّت {}"};
constexpr LocalizedText kUpdateText{"Update to {}", "Обновить до {}", "Actualizar a {}", "Atualizar para {}",
                                    "حدّث إلى {}"};
constexpr LocalizedText kNotInstalledText{"Not installed", "Не установлено", "No instalado", "Não instalado",
                                          "غير مثبّت"};

std::vector<long long> Numbers(const std::string& version) {
  std::vector<long long> numbers;
  std::stringstream parts(version);
  for (std::string part; std::getline(parts, part, '.');) numbers.push_back(std::atoll(part.c_str()));
  return numbers;
}

std::string Highest(const std::string& a, const std::string& b) { return VersionLess(a, b) ? b : a; }

}  // namespace

bool VersionLess(const std::string& a, const std::string& b) {
  std::vector<long long> left = Numbers(a);
  std::vector<long long> right = Numbers(b);
  const std::size_t size = std::max(left.size(), right.size());
  left.resize(size, 0);
  right.resize(size, 0);
  return left < right;
}

InstalledBadge BadgeOf(const game_link::PackageState& state) {
  using State = game_link::PackState::State;
  if (!state.known || state.packs.empty()) return {};
  bool anyThere = false, anyMissing = false, anyOlder = false;
  std::string installed, offered;
  for (const game_link::PackState& pack : state.packs) {
    offered = Highest(offered, pack.packageVersion);
    if (pack.state == State::NotInstalled) {
      anyMissing = true;
      continue;
    }
    anyThere = true;
    anyOlder = anyOlder || pack.state == State::OlderInstalled;
    installed = Highest(installed, pack.installedVersion);
  }
  if (!anyThere) return {InstalledBadge::Kind::NotInstalled, ""};
  if (anyOlder || anyMissing) return {InstalledBadge::Kind::Update, offered};
  return {InstalledBadge::Kind::Installed, installed};
}

std::string BadgeText(const InstalledBadge& badge) {
  switch (badge.kind) {
    case InstalledBadge::Kind::Installed: return Filled(kInstalledText, {badge.version});
    case InstalledBadge::Kind::Update: return Filled(kUpdateText, {badge.version});
    case InstalledBadge::Kind::NotInstalled: return std::string(Choose(kNotInstalledText));
    case InstalledBadge::Kind::Hidden: break;
  }
  return "";
}

}  // namespace content
