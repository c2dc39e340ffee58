#include "content/ChosenAddonInstalledState.h"

#include "content/SelectMod.h"
#include "content/addon_files.h"
#include "content/installed_state.h"
#include "platform/game_link.h"

void ChosenAddonInstalledState::OnEnable() {
  if (!badge) return;
  content::InstalledBadge state;
  if (const std::string* fileName = content::AddonFileName(SelectMod::MOD)) {
    const std::string package = engine::files::Combine(engine::files::StreamingAssetsPath(), *fileName);
    state = content::BadgeOf(game_link::Instance().StateOfPackage(package));
  }
  badge->gameObject()->SetActive(state.kind != content::InstalledBadge::Kind::Hidden);
  switch (state.kind) {
    case content::InstalledBadge::Kind::Installed: badge->SetColor(installedColor); break;
    case content::InstalledBadge::Kind::Update: badge->SetColor(updateColor); break;
    case content::InstalledBadge::Kind::NotInstalled: badge->SetColor(absentColor); break;
    case content::InstalledBadge::Kind::Hidden: break;
  }
  if (label) label->SetText(content::BadgeText(state));
}

void ChosenAddonInstalledState::Describe(engine::TypeBuilder<ChosenAddonInstalledState>& type) {
  type.ref("badge", &ChosenAddonInstalledState::badge, "Image")
      .ref("label", &ChosenAddonInstalledState::label, "Text")
      .value("installedColor", &ChosenAddonInstalledState::installedColor)
      .value("updateColor", &ChosenAddonInstalledState::updateColor)
      .value("absentColor", &ChosenAddonInstalledState::absentColor);
}
