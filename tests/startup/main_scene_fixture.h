// A main scene built in code for the start-up tests: the fourteen panels,
// the main controller with its texts, images and toast, the real ad
// controller, consent service, skin exporter, start-up sequence and back
// key, on fake SDKs and a fake gallery. Class-wide state is reset before
// each test, as at the start of a process.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdController.h"
#include "ads/ConsentService.h"
#include "content/SelectMod.h"
#include "export/SaveSkin.h"
#include "export/ToastQueue.h"
#include "platform/gallery.h"
#include "startup/BackKeyHandler.h"
#include "startup/Bootstrapper.h"
#include "startup/Controller.h"
#include "startup/SecondSplash.h"
#include "startup/Splash.h"
#include "support/fake_ad_sdk.h"
#include "support/fake_consent_sdk.h"
#include "support/runtime_fixture.h"

namespace startup_test {

// Records every picture it is given; refuses when told to.
class RecordingGallery : public gallery::Gallery {
 public:
  RecordingGallery() { gallery::Install(this); }
  ~RecordingGallery() override { gallery::Install(nullptr); }
  RecordingGallery(const RecordingGallery&) = delete;
  RecordingGallery& operator=(const RecordingGallery&) = delete;

  gallery::SaveResult answer = gallery::SaveResult::Saved;
  std::vector<std::string> saved;  // "album/file"

  void SaveImage(std::span<const std::uint8_t>, const std::string& album, const std::string& fileName,
                 gallery::SaveCompletion done) override {
    saved.push_back(album + "/" + fileName);
    done(answer);
  }
};

// The consent service's single instance is not a value of the registry;
// a test that ended with one alive must not hand it to the next.
struct NoServiceInstance {
  NoServiceInstance() { ConsentService::Instance = nullptr; }
};

class MainSceneTest : private NoServiceInstance, public RuntimeFixture {
 protected:
  ~MainSceneTest() override = default;

  // Builds the scene; the start-up sequence starts on the next frame.
  void BuildMainScene(bool withBootstrapper = true) {
    auto* canvas = Object("Canvas");
    for (int n = 1; n <= 14; ++n) {
      panels[n] = Object("s" + std::to_string(n), canvas);
      panels[n]->SetActive(n == 1);
    }
    loadingText = Object("LoadingText", panels[1])->AddComponent<engine::Text>();
    loadingText->SetText("Loading");
    statusText = Object("Status", panels[1])->AddComponent<engine::Text>();
    auto* bar = Object("Bar", panels[11]);
    fill = Object("Fill", bar)->AddComponent<engine::Image>();
    glow = Object("Glow", bar)->AddComponent<engine::Image>();
    install = Object("StartDownload", panels[11])->AddComponent<engine::Button>();
    backAds = Object("BackAds", canvas);
    backAds->SetActive(false);
    toast = Object("Toast", canvas)->AddComponent<engine::Text>();
    toast->gameObject()->SetActive(false);
    exporterToast = Object("ExporterToast", canvas)->AddComponent<engine::Text>();
    exporterToast->gameObject()->SetActive(false);

    {
      auto* object = Object("GDPRService");
      object->SetActive(false);
      consentService = object->AddComponent<ConsentService>();
      consentService->testText = statusText;
      object->SetActive(true);
    }
    adController = Object("ISController")->AddComponent<AdController>();
    toasts = Object("Toasts")->AddComponent<ToastQueue>();
    toasts->_adController = adController;
    controller = Object("Controller")->AddComponent<Controller>();
    saveSkin = Object("SaveSkin")->AddComponent<SaveSkin>();
    saveSkin->toast = exporterToast;
    saveSkin->toasts = toasts;
    saveSkin->_adController = adController;
    saveSkin->_Controller = controller;

    controller->saveskin = saveSkin;
    controller->LoadingText = loadingText;
    controller->_adController = adController;
    controller->backAds = backAds;
    controller->loadingImage = fill;
    controller->loadingImageText = glow;
    controller->btnInstall = install;
    controller->toast = toast;
    controller->toasts = toasts;
    WirePanels(*controller);

    back = Object("backAndroid1")->AddComponent<BackKeyHandler>();
    back->NumberScene = panels[2];
    WirePanels(*back);

    if (withBootstrapper) {
      // As a scene load does: the fields are set before Awake.
      auto* object = Object("Bootstrapper");
      object->SetActive(false);
      bootstrapper = object->AddComponent<Bootstrapper>();
      bootstrapper->_controller = controller;
      bootstrapper->_consentService = consentService;
      object->SetActive(true);
    }
  }

  template <class T>
  void WirePanels(T& target) {
    engine::GameObject* T::*fields[] = {&T::s1, &T::s2,  &T::s3,  &T::s4,  &T::s5,  &T::s6,  &T::s7,
                                        &T::s8, &T::s9, &T::s10, &T::s11, &T::s12, &T::s13, &T::s14};
    for (int n = 1; n <= 14; ++n) target.*fields[n - 1] = panels[n];
  }

  // The controller initialised and its loading run to the end (s2 showing),
  // with the SDK's call list cleared.
  void LoadedAndIdle() {
    BuildMainScene(false);
    frames(1);
    controller->Initialize();
    controller->StartLoading();
    advance(15.0);
    adSdk.ClearCalls();
  }

  // The panels whose own flag is on, as "s2" or "s4,s13".
  std::string ActivePanels() const {
    std::string out;
    for (int n = 1; n <= 14; ++n) {
      if (!panels[n]->activeSelf()) continue;
      if (!out.empty()) out += ",";
      out += "s" + std::to_string(n);
    }
    return out;
  }

  double now() { return static_cast<double>(runtime().timeMicros()) / 1e6; }

  // Runs frame by frame for `seconds`, noting each change of the text with
  // the time of the frame in which it happened, relative to `from`.
  std::vector<std::pair<double, std::string>> TextChanges(const engine::Text* text, double seconds, double from) {
    std::vector<std::pair<double, std::string>> changes;
    std::string last = text->text();
    const int count = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < count; ++i) {
      frames(1);
      if (text->text() != last) {
        last = text->text();
        changes.emplace_back(now() - from, last);
      }
    }
    return changes;
  }

  fakes::FakeAdSdk adSdk;
  fakes::FakeConsentSdk consentSdk;
  RecordingGallery gallery;

  std::array<engine::GameObject*, 15> panels{};  // panels[1] to panels[14]
  engine::Text* loadingText = nullptr;
  engine::Text* statusText = nullptr;
  engine::Image* fill = nullptr;
  engine::Image* glow = nullptr;
  engine::Button* install = nullptr;
  engine::GameObject* backAds = nullptr;
  engine::Text* toast = nullptr;
  engine::Text* exporterToast = nullptr;

  ConsentService* consentService = nullptr;
  AdController* adController = nullptr;
  ToastQueue* toasts = nullptr;
  Controller* controller = nullptr;
  SaveSkin* saveSkin = nullptr;
  BackKeyHandler* back = nullptr;
  Bootstrapper* bootstrapper = nullptr;
};

}  // namespace startup_test
