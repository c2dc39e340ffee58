#include "export/SaveSkin.h"

#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "ads/AdController.h"
#include "content/Catalogue.h"
#include "content/language.h"
#include "export/ToastQueue.h"
#include "export/gallery_toast_texts.h"
#include "platform/gallery.h"

namespace {

constexpr const char* kAlbum = "Skins Minecraft";
constexpr double kToastShownSeconds = 2.0;

const std::string& SkinFileName(int skin) {
  switch (skin) {
    case 1: return Catalogue::Skin1;
    case 2: return Catalogue::Skin2;
    case 3: return Catalogue::Skin3;
    case 4: return Catalogue::Skin4;
    case 5: return Catalogue::Skin5;
    default: return Catalogue::Skin6;
  }
}

void Report(const SaveSkin::Outcome& outcome) {
  if (outcome) outcome();
}

// The save run of one skin. It takes everything it needs by value, so it
// can run on any component (the direct saves run it on SaveSkin, the
// rewarded unlock on the main controller) and ends with that component.
// Skin 2 alone writes the two progress lines.
// Why the bytes cannot go to the gallery as a player skin, or empty when
// they can: the game takes 64 x 64 skins and the older 64 x 32 ones.
std::string SkinProblem(std::span<const std::uint8_t> bytes) {
  const engine::pictures::DecodedPicture picture = engine::pictures::DecodePng(bytes);
  if (!picture.size) return "it is not a whole PNG picture (" + picture.problem + ")";
  const auto [width, height] = *picture.size;
  if (width == 64 && (height == 64 || height == 32)) return {};
  return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", not 64x64 or 64x32";
}

engine::Routine SaveRun(int skin, SaveSkin::Outcome onSaved, SaveSkin::Outcome onFailed) {
  const std::string fileName = SkinFileName(skin);
  // The name comes from the catalogue, which scenes and scripts can set; it
  // names a file inside the assets and inside the album, nothing else.
  if (std::string problem = engine::files::FileNameProblem(fileName); !problem.empty()) {
    engine::log::Error("SaveSkin: the skin file name \"" + fileName + "\" is refused: " + problem);
    if (skin == 2) engine::log::Info("SKIN NOT DOWNLOAD");
    Report(onFailed);
    co_return;
  }
  // Owned by the run's frame: released on every way out.
  auto request = engine::ReadRequest::Get(engine::files::Combine(engine::files::StreamingAssetsPath(), fileName));
  co_await request->Send();

  // A read that broke off part-way would store a damaged picture, so only a
  // complete read goes to the gallery.
  if (request->result() != engine::ReadRequest::Result::Success) {
    engine::log::Info(request->error());
    if (skin == 2) engine::log::Info("SKIN NOT DOWNLOAD");
    Report(onFailed);
    co_return;
  }

  // A damaged picture in the gallery is worse than none: the game refuses
  // it as a skin, and the user would not know why.
  if (std::string problem = SkinProblem(request->data()); !problem.empty()) {
    engine::log::Error("SaveSkin: " + fileName + " is not saved: " + problem);
    if (skin == 2) engine::log::Info("SKIN NOT DOWNLOAD");
    Report(onFailed);
    co_return;
  }

  // The gallery writes off the main thread and answers in a later frame;
  // the answer may still come after this run has ended.
  auto answer = std::make_shared<std::optional<gallery::SaveResult>>();
  try {
    gallery::Instance().SaveImage(request->data(), kAlbum, fileName,
                                  [answer](gallery::SaveResult result) { *answer = result; });
  } catch (...) {
    // The user still learns that nothing was saved; the exception itself
    // goes on to end the run and reach the engine's log.
    Report(onFailed);
    throw;
  }
  if (!answer->has_value()) co_await engine::WaitUntil{[told = answer.get()] { return told->has_value(); }};
  if (skin == 2) engine::log::Info("SKIN DOWNLOAD");
  Report(**answer == gallery::SaveResult::Saved ? onSaved : onFailed);
}

}  // namespace

void SaveSkin::SaveSkinToGallery1() { DirectSave(1); }
void SaveSkin::SaveSkinToGallery2() { DirectSave(2); }
void SaveSkin::SaveSkinToGallery3() { DirectSave(3); }
void SaveSkin::SaveSkinToGallery4() { DirectSave(4); }
void SaveSkin::SaveSkinToGallery5() { DirectSave(5); }
void SaveSkin::SaveSkinToGallery6() { DirectSave(6); }

engine::Routine SaveSkin::save1(Outcome onSaved, Outcome onFailed) {
  return SaveRun(1, std::move(onSaved), std::move(onFailed));
}
engine::Routine SaveSkin::save2(Outcome onSaved, Outcome onFailed) {
  return SaveRun(2, std::move(onSaved), std::move(onFailed));
}
engine::Routine SaveSkin::save3(Outcome onSaved, Outcome onFailed) {
  return SaveRun(3, std::move(onSaved), std::move(onFailed));
}
engine::Routine SaveSkin::save4(Outcome onSaved, Outcome onFailed) {
  return SaveRun(4, std::move(onSaved), std::move(onFailed));
}
engine::Routine SaveSkin::save5(Outcome onSaved, Outcome onFailed) {
  return SaveRun(5, std::move(onSaved), std::move(onFailed));
}
engine::Routine SaveSkin::save6(Outcome onSaved, Outcome onFailed) {
  return SaveRun(6, std::move(onSaved), std::move(onFailed));
}

void SaveSkin::DirectSave(int skin) {
  // The alternation is the main controller's: direct saves and panel
  // switches share one count, so an interstitial comes every second action.
  if (!_Controller) {
    engine::log::Error("SaveSkin: _Controller is not set; the save goes without the interstitial alternation");
  } else if (_Controller->ads) {
    if (_adController) {
      _adController->ShowInterstitial();
    } else {
      engine::log::Error("SaveSkin: _ISController is not set; no interstitial is shown");
    }
    _Controller->ads = false;
  } else {
    _Controller->ads = true;
  }

  // The toast waits for the outcome, so that it never reports a save that
  // did not happen. The run may report frames later, after this component
  // is gone, so the toast is reached through a handle.
  engine::Handle<SaveSkin> self(this);
  auto toastFor = [self](bool saved) {
    return [self, saved] {
      if (SaveSkin* exporter = self.get()) exporter->OutcomeToast(saved);
    };
  };
  Outcome onSaved = toastFor(true);
  Outcome onFailed = toastFor(false);
  switch (skin) {
    case 1: StartCoroutine(save1(std::move(onSaved), std::move(onFailed))); break;
    case 2: StartCoroutine(save2(std::move(onSaved), std::move(onFailed))); break;
    case 3: StartCoroutine(save3(std::move(onSaved), std::move(onFailed))); break;
    case 4: StartCoroutine(save4(std::move(onSaved), std::move(onFailed))); break;
    case 5: StartCoroutine(save5(std::move(onSaved), std::move(onFailed))); break;
    case 6: StartCoroutine(save6(std::move(onSaved), std::move(onFailed))); break;
    default: break;
  }
}

void SaveSkin::Toast() { OutcomeToast(true); }

void SaveSkin::OutcomeToast(bool saved) {
  const content::LocalizedText& text = saved ? exporting::kSavedToGalleryText : exporting::kNotSavedToGalleryText;
  if (!toasts) {
    engine::log::Error("SaveSkin: toasts is not set; the toast \"" + std::string(text.english) + "\" is not shown");
    return;
  }
  // An interstitial that the alternation put in front of the save holds
  // the toast until it has closed, so that the user sees what the save did.
  toasts->Add(toast, text, engine::Time(), kToastShownSeconds);
}

void SaveSkin::Save() { StartCoroutine(BeginDownloadingContent()); }

engine::Routine SaveSkin::BeginDownloadingContent() {
  static constexpr const char* kFileName = "furn.mcpack";
  // Streamed off the main thread and renamed over the target only when
  // whole, as the add-on export does.
  auto copy = engine::FileCopy::Get(engine::files::Combine(engine::files::StreamingAssetsPath(), kFileName),
                                    engine::files::Combine(engine::files::PersistentDataPath(), kFileName));
  co_await copy->Send();
  if (copy->readResult() != engine::ReadRequest::Result::Success) {
    engine::log::Info(copy->error());
    co_return;
  }
  // A failed write throws and ends the run; the engine logs it.
  if (copy->result() != engine::FileCopy::Result::Copied) throw engine::files::IoError(copy->error());
  co_await copy->Commit();
  if (!copy->committed()) throw engine::files::IoError(copy->error());
}

void SaveSkin::Describe(engine::TypeBuilder<SaveSkin>& type) {
  type.ref("toast", &SaveSkin::toast, "Text")
      .ref("toasts", &SaveSkin::toasts, "ToastQueue")
      .ref("_ISController", &SaveSkin::_adController, "ISController")
      .ref("_Controller", &SaveSkin::_Controller, "Controller")
      .classValue("isSkin1", &SaveSkin::isSkin1)
      .classValue("isSkin2", &SaveSkin::isSkin2)
      .classValue("isSkin3", &SaveSkin::isSkin3)
      .classValue("isSkin4", &SaveSkin::isSkin4)
      .classValue("isSkin5", &SaveSkin::isSkin5)
      .op("SaveSkinToGallery1", &SaveSkin::SaveSkinToGallery1)
      .op("SaveSkinToGallery2", &SaveSkin::SaveSkinToGallery2)
      .op("SaveSkinToGallery3", &SaveSkin::SaveSkinToGallery3)
      .op("SaveSkinToGallery4", &SaveSkin::SaveSkinToGallery4)
      .op("SaveSkinToGallery5", &SaveSkin::SaveSkinToGallery5)
      .op("SaveSkinToGallery6", &SaveSkin::SaveSkinToGallery6)
      .op("Toast", &SaveSkin::Toast)
      .op("Save", &SaveSkin::Save);
}
