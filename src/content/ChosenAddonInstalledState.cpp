#include "content/ChosenAddonInstalledState.h"

#include "content/SelectMod.h"
#include "content/addon_files.h"
#include "content/installed_state.h"
#include "platform/game_link.h"

void ChosenAddonInstalledState::OnEnable() {
  if (!badge) return;
  // Nothing of an earlier page stays up while this one's state is read.
  badge->gameObject()->SetActive(false);
  const std::string* fileName = content::AddonFileName(SelectMod::MOD);
  if (!fileName) return;
  StartCoroutine(Read(engine::files::Combine(engine::files::StreamingAssetsPath(), *fileName)));
}

// The package and the game's folder are read off the main thread; the run
// ends with the page, so a page left meanwhile shows nothing of it.
engine::Routine ChosenAddonInstalledState::Read(std::string package) {
  auto reading = engine::BackgroundJob<game_link::PackageState>::Start(
      engine::JobLane::Reads,
      [package](const engine::CancelToken&) { return game_link::Instance().StateOfPackage(package); });
  co_await reading->Wait();
  if (reading->failed()) {
    engine::log::Warning("The installed state of " + package + " could not be read: " + reading->error());
    co_return;
  }
  const content::InstalledBadge state = content::BadgeOf(reading->value());
  switch (state.kind) {
    case content::InstalledBadge::Kind::Installed: badge->SetColor(installedColor); break;
    case content::InstalledBadge::Kind::Update: badge->SetColor(updateColor); break;
    case content::InstalledBadge::Kind::NotInstalled: badge->SetColor(absentColor); break;
    case content::InstalledBadge::Kind::Hidden: break;
  }
  if (label) label->SetText(content::BadgeText(state));
  badge->gameObject()->SetActive(state.kind != content::InstalledBadge::Kind::Hidden);
}

void ChosenAddonInstalledState::Describe(engine::TypeBuilder<ChosenAddonInstalledState>& type) {
  type.ref("badge", &ChosenAddonInstalledState::badge, "Image")
      .ref("label", &ChosenAddonInstalledState::label, "Text")
      .value("installedColor", &ChosenAddonInstalledState::installedColor)
      .value("updateColor", &ChosenAddonInstalledState::updateColor)
      .value("absentColor", &ChosenAddonInstalledState::absentColor);
}
