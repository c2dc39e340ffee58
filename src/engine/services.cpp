// Storage for the SDKs and plugins that the host installs at start.
#include <stdexcept>

#include "platform/ad_sdk.h"
#include "platform/analytics_sdk.h"
#include "platform/android_bridge.h"
#include "platform/consent_sdk.h"
#include "platform/clipboard.h"
#include "platform/content_opener.h"
#include "platform/gallery.h"
#include "platform/game_link.h"
#include "platform/package_reader.h"

namespace {

template <class T>
T& Installed(T* instance, const char* what) {
  if (!instance) throw std::logic_error(std::string("no ") + what + " is installed");
  return *instance;
}

ads::AdSdk* adSdk = nullptr;
consent::ConsentSdk* consentSdk = nullptr;
analytics::AnalyticsSdk* analyticsSdk = nullptr;
gallery::Gallery* galleryPlugin = nullptr;
content_opener::ContentOpener* openerPlugin = nullptr;
packages::PackageReader* packageReader = nullptr;
android::Bridge* androidBridge = nullptr;
game_link::GameLink* gameLink = nullptr;
clipboard::Clipboard* systemClipboard = nullptr;

}  // namespace

namespace ads {
AdSdk& Sdk() { return Installed(adSdk, "ad SDK"); }
void InstallSdk(AdSdk* sdk) { adSdk = sdk; }
}  // namespace ads

namespace consent {
ConsentSdk& Sdk() { return Installed(consentSdk, "consent SDK"); }
void InstallSdk(ConsentSdk* sdk) { consentSdk = sdk; }
}  // namespace consent

namespace analytics {
AnalyticsSdk& Sdk() { return Installed(analyticsSdk, "analytics SDK"); }
void InstallSdk(AnalyticsSdk* sdk) { analyticsSdk = sdk; }
}  // namespace analytics

namespace gallery {
Gallery& Instance() { return Installed(galleryPlugin, "gallery plugin"); }
void Install(Gallery* plugin) { galleryPlugin = plugin; }
}  // namespace gallery

namespace content_opener {
ContentOpener& Instance() { return Installed(openerPlugin, "content opener"); }
void Install(ContentOpener* opener) { openerPlugin = opener; }
}  // namespace content_opener

namespace packages {
PackageReader& Instance() { return Installed(packageReader, "package reader"); }
void Install(PackageReader* reader) { packageReader = reader; }
}  // namespace packages

namespace android {
Bridge& Instance() { return Installed(androidBridge, "Android bridge"); }
void Install(Bridge* bridge) { androidBridge = bridge; }
}  // namespace android

namespace game_link {
GameLink& Instance() { return Installed(gameLink, "game link"); }
void Install(GameLink* link) { gameLink = link; }
}  // namespace game_link

namespace clipboard {
Clipboard& Instance() { return Installed(systemClipboard, "clipboard"); }
void Install(Clipboard* clipboard) { systemClipboard = clipboard; }
}  // namespace clipboard
