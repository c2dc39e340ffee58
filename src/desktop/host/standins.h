// The stand-in SDKs and plugins that a Host creates from its settings and
// installs behind the platform interfaces for as long as it lives. The
// window draws their overlays from their state; the scenario runner drives
// them with its commands.
#pragma once

#include <memory>
#include <optional>

#include "desktop/host/settings.h"
#include "desktop/packages/game_folder.h"
#include "desktop/packages/zip_package_reader.h"
#include "desktop/standins/ad_standin.h"
#include "desktop/standins/analytics_standin.h"
#include "desktop/standins/android_bridge_desktop.h"
#include "desktop/standins/clipboard_desktop.h"
#include "desktop/standins/consent_standin.h"
#include "desktop/standins/gallery_desktop.h"
#include "desktop/standins/game_link_desktop.h"
#include "desktop/standins/opener_desktop.h"

namespace desktop {

class StandIns {
 public:
  // Creates the stand-ins and installs each behind its platform interface.
  // `picturesFolder` empty: the desktop's pictures folder. Without
  // `launchPrograms` a hand-off to the opener is only recorded. With `game`
  // the opener installs packages into the game's folder when it finds it,
  // and the game link works on that folder.
  StandIns(const Settings& settings, const std::string& picturesFolder, bool launchPrograms,
           std::optional<packages::GameFolderSearch> game = std::nullopt);
  // Takes them out of the platform interfaces again, then ends them.
  ~StandIns();
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;

  standins::AdStandin& ads() { return *ads_; }
  standins::ConsentStandin& consent() { return *consent_; }
  standins::AnalyticsStandin& analytics() { return *analytics_; }
  standins::DesktopGallery& gallery() { return *gallery_; }
  standins::DesktopContentOpener& opener() { return *opener_; }
  standins::DesktopAndroidBridge& android() { return *android_; }
  standins::DesktopGameLink& gameLink() { return *gameLink_; }
  standins::DesktopClipboard& clipboard() { return *clipboard_; }

 private:
  std::unique_ptr<standins::AdStandin> ads_;
  std::unique_ptr<standins::ConsentStandin> consent_;
  std::unique_ptr<standins::AnalyticsStandin> analytics_;
  std::unique_ptr<standins::DesktopGallery> gallery_;
  std::unique_ptr<standins::DesktopContentOpener> opener_;
  std::unique_ptr<standins::DesktopAndroidBridge> android_;
  std::unique_ptr<standins::DesktopGameLink> gameLink_;
  std::unique_ptr<packages::ZipPackageReader> packageReader_;
  std::unique_ptr<standins::DesktopClipboard> clipboard_;
};

}  // namespace desktop
