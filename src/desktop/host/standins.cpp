#include "desktop/host/standins.h"

#include <stdexcept>

namespace desktop {

namespace {
standins::GallerySettings GallerySettingsIn(const Settings& settings, const std::string& picturesFolder) {
  standins::GallerySettings out = settings.gallery;
  out.picturesFolder = picturesFolder;
  return out;
}

standins::OpenerSettings OpenerSettingsIn(const Settings& settings, bool launchPrograms,
                                         std::optional<packages::GameFolderSearch> game) {
  standins::OpenerSettings out = settings.opener;
  out.launch = launchPrograms;
  out.game = std::move(game);
  out.processFolder = settings.gameProcesses;
  return out;
}

standins::GameLinkSettings GameLinkSettingsIn(const Settings& settings, bool launchPrograms,
                                              std::optional<packages::GameFolderSearch> game) {
  standins::GameLinkSettings out;
  out.game = std::move(game);
  out.processFolder = settings.gameProcesses;
  out.launch = launchPrograms;
  return out;
}
}  // namespace

StandIns::StandIns(const Settings& settings, const std::string& picturesFolder, bool launchPrograms,
                   std::optional<packages::GameFolderSearch> game)
    : ads_(std::make_unique<standins::AdStandin>(settings.ads)),
      consent_(std::make_unique<standins::ConsentStandin>(settings.consent)),
      analytics_(std::make_unique<standins::AnalyticsStandin>()),
      gallery_(std::make_unique<standins::DesktopGallery>(GallerySettingsIn(settings, picturesFolder))),
      opener_(std::make_unique<standins::DesktopContentOpener>(OpenerSettingsIn(settings, launchPrograms, game))),
      android_(std::make_unique<standins::DesktopAndroidBridge>()),
      gameLink_(std::make_unique<standins::DesktopGameLink>(GameLinkSettingsIn(settings, launchPrograms, std::move(game)))),
      packageReader_(std::make_unique<packages::ZipPackageReader>()),
      clipboard_(std::make_unique<standins::DesktopClipboard>()) {
  packages::Install(packageReader_.get());
  clipboard::Install(clipboard_.get());
  ads::InstallSdk(ads_.get());
  consent::InstallSdk(consent_.get());
  analytics::InstallSdk(analytics_.get());
  gallery::Install(gallery_.get());
  content_opener::Install(opener_.get());
  android::Install(android_.get());
  game_link::Install(gameLink_.get());
}

namespace {
// Takes `mine` out of an interface only while it is the one installed:
// another host may have installed its own since.
template <class T>
void Uninstall(T& (*installed)(), void (*install)(T*), T* mine) {
  try {
    if (&installed() == mine) install(nullptr);
  } catch (const std::logic_error&) {
    // Nothing is installed: nothing to take out.
  }
}
}  // namespace

StandIns::~StandIns() {
  Uninstall(&clipboard::Instance, &clipboard::Install, static_cast<clipboard::Clipboard*>(clipboard_.get()));
  Uninstall(&game_link::Instance, &game_link::Install, static_cast<game_link::GameLink*>(gameLink_.get()));
  Uninstall(&packages::Instance, &packages::Install, static_cast<packages::PackageReader*>(packageReader_.get()));
  Uninstall(&android::Instance, &android::Install, static_cast<android::Bridge*>(android_.get()));
  Uninstall(&content_opener::Instance, &content_opener::Install,
            static_cast<content_opener::ContentOpener*>(opener_.get()));
  Uninstall(&gallery::Instance, &gallery::Install, static_cast<gallery::Gallery*>(gallery_.get()));
  Uninstall(&analytics::Sdk, &analytics::InstallSdk, static_cast<analytics::AnalyticsSdk*>(analytics_.get()));
  Uninstall(&consent::Sdk, &consent::InstallSdk, static_cast<consent::ConsentSdk*>(consent_.get()));
  Uninstall(&ads::Sdk, &ads::InstallSdk, static_cast<ads::AdSdk*>(ads_.get()));
}

}  // namespace desktop
