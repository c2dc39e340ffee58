#include "export/AddonExporter.h"

#include <filesystem>
#include <memory>
#include <fstream>
#include <optional>
#include <system_error>

#include "content/Catalogue.h"
#include "content/SelectMod.h"
#include "export/handoff_message.h"
#include "platform/content_opener.h"
#include "platform/package_reader.h"

void AddonExporter::Awake() {
  if (status) idleStatus_ = status->text();
}

// A screen shown again is about the add-on chosen now; what an earlier
// visit said has gone with it (its runs ended when the screen was hidden).
void AddonExporter::OnEnable() { ClearStatus(); }

void AddonExporter::OpenFile1() {
  switch (SelectMod::MOD) {
    case 1: StartCoroutine(BeginDownloadingContent1()); break;
    case 2: StartCoroutine(BeginDownloadingContent2()); break;
    case 3: StartCoroutine(BeginDownloadingContent3()); break;
    case 4: StartCoroutine(BeginDownloadingContent4()); break;
    default: break;  // no add-on chosen: nothing to export, nothing to say
  }
}

void AddonExporter::OpenFile2() { StartCoroutine(BeginDownloadingContent2()); }

void AddonExporter::OpenFile3() { StartCoroutine(BeginDownloadingContent3()); }

engine::Routine AddonExporter::BeginDownloadingContent1() { return ExportRun(Catalogue::FileName1); }
engine::Routine AddonExporter::BeginDownloadingContent2() { return ExportRun(Catalogue::FileName2); }
engine::Routine AddonExporter::BeginDownloadingContent3() { return ExportRun(Catalogue::FileName3); }
engine::Routine AddonExporter::BeginDownloadingContent4() { return ExportRun(Catalogue::FileName4); }

// The run is this component's own: it is resumed only while the component
// lives, and a destroy takes effect at the end of the frame, so `this` is
// valid in every step of it.
engine::Routine AddonExporter::ExportRun(std::string fileName) {
  ClearStatus();
  // The name comes from the catalogue, which scenes and scripts can set; it
  // names a file inside the assets and inside the data folder, nothing else.
  if (std::string problem = engine::files::FileNameProblem(fileName); !problem.empty()) {
    engine::log::Error("down: the package file name \"" + fileName + "\" is refused: " + problem);
    co_return;
  }
  const std::string source = engine::files::Combine(engine::files::StreamingAssetsPath(), fileName);

  // An empty, cut or broken package would reach the game as if it were an
  // add-on; the reader looks at it before anything is copied, so that a
  // refused package costs neither a copy nor a temporary file.
  auto check = engine::BackgroundJob<std::optional<packages::Contents>>::Start(
      engine::JobLane::Reads, [source](const engine::CancelToken&) -> std::optional<packages::Contents> {
        // A source that cannot be opened is left to the copy, which says
        // why in the words of a read.
        std::error_code error;
        if (!std::filesystem::is_regular_file(source, error) || !std::ifstream(source, std::ios::binary)) {
          return std::nullopt;
        }
        return packages::Instance().ReadFile(source);
      });
  co_await check->Wait();
  if (check->failed() || (check->value() && !check->value()->ok())) {
    const std::string detail = check->failed() ? "the check failed: " + check->error() : check->value()->detail;
    engine::log::Error("Package not handed on: " + source + ": " + detail);
    Say(exporting::NotHandedOnMessage(check->failed() ? packages::Problem::NotAnArchive : check->value()->problem));
    co_return;
  }

  // The copy streams the package off the main thread into a synced
  // temporary file beside the target, so a large package is never held in
  // memory and the app keeps drawing. It lives in this run's frame, so it
  // is released on every way out (the end of the run, an exception, the
  // component going away), and a copy never committed leaves the target as
  // it was.
  auto copy = engine::FileCopy::Get(source, engine::files::Combine(engine::files::PersistentDataPath(), fileName));
  co_await copy->Send();

  // Only a complete read is a package: a read that broke off part-way would
  // hand a truncated add-on to the game.
  if (copy->readResult() != engine::ReadRequest::Result::Success) {
    engine::log::Info(copy->error());
    Say(exporting::UnreadableMessage());
    co_return;
  }
  // A failed write ends the run before the hand-off and reaches the
  // engine's log; an earlier copy is still whole.
  if (copy->result() != engine::FileCopy::Result::Copied) {
    Say(exporting::NotSavedMessage());
    throw engine::files::IoError(copy->error());
  }

  // The rename over an earlier copy frees that copy's blocks, which for a
  // large package takes a while: it runs off the main thread too.
  co_await copy->Commit();
  if (!copy->committed()) {
    Say(exporting::NotSavedMessage());
    throw engine::files::IoError(copy->error());
  }
  // An install into the game's folders runs off the main thread; while it
  // waits for another install there to end, the screen says so.
  const std::unique_ptr<content_opener::PendingHandOff> handOff = content_opener::Instance().Start(copy->target());
  if (!handOff->done()) {
    co_await engine::WaitUntil{[pending = handOff.get()] { return pending->done() || pending->waiting(); }};
    if (!handOff->done()) {
      Say(exporting::WaitingForInstallMessage());
      co_await engine::WaitUntil{[pending = handOff.get()] { return pending->done(); }};
    }
  }
  Say(exporting::HandOffMessage(handOff->result(), copy->target()));
}

void AddonExporter::Say(const std::string& message) {
  if (!status) return;
  status->SetText(message);
  status->gameObject()->SetActive(true);
}

void AddonExporter::ClearStatus() {
  if (status) status->SetText(idleStatus_);
}

void AddonExporter::Describe(engine::TypeBuilder<AddonExporter>& type) {
  type.ref("status", &AddonExporter::status, "Text")
      .op("OpenFile1", &AddonExporter::OpenFile1)
      .op("OpenFile2", &AddonExporter::OpenFile2)
      .op("OpenFile3", &AddonExporter::OpenFile3);
}
