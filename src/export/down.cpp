#include "export/down.h"

#include "content/SelectMod.h"
#include "content/quellmarcorporationjavaedition.h"
#include "export/handoff_message.h"
#include "platform/content_opener.h"
#include "platform/package_reader.h"

void down::OpenFile1() {
  switch (SelectMod::MOD) {
    case 1: StartCoroutine(BeginDownloadingContent1()); break;
    case 2: StartCoroutine(BeginDownloadingContent2()); break;
    case 3: StartCoroutine(BeginDownloadingContent3()); break;
    case 4: StartCoroutine(BeginDownloadingContent4()); break;
    default: break;  // no add-on chosen: nothing to export, nothing to say
  }
}

void down::OpenFile2() { StartCoroutine(BeginDownloadingContent2()); }

void down::OpenFile3() { StartCoroutine(BeginDownloadingContent3()); }

engine::Routine down::BeginDownloadingContent1() { return ExportRun(engine::Handle<down>(this), quellmarcorporationjavaedition::FileName1); }
engine::Routine down::BeginDownloadingContent2() { return ExportRun(engine::Handle<down>(this), quellmarcorporationjavaedition::FileName2); }
engine::Routine down::BeginDownloadingContent3() { return ExportRun(engine::Handle<down>(this), quellmarcorporationjavaedition::FileName3); }
engine::Routine down::BeginDownloadingContent4() { return ExportRun(engine::Handle<down>(this), quellmarcorporationjavaedition::FileName4); }

engine::Routine down::ExportRun(engine::Handle<down> self, std::string fileName) {
  // The name comes from the catalogue, which scenes and scripts can set; it
  // names a file inside the assets and inside the data folder, nothing else.
  if (std::string problem = engine::files::FileNameProblem(fileName); !problem.empty()) {
    engine::log::Error("down: the package file name \"" + fileName + "\" is refused: " + problem);
    co_return;
  }
  // The copy streams the package off the main thread into a synced
  // temporary file beside the target, so a large package is never held in
  // memory and the app keeps drawing. It lives in this run's frame, so it
  // is released on every way out (the end of the run, an exception, the
  // component going away), and a copy never committed leaves the target as
  // it was.
  const std::string source = engine::files::Combine(engine::files::StreamingAssetsPath(), fileName);
  auto copy = engine::FileCopy::Get(source, engine::files::Combine(engine::files::PersistentDataPath(), fileName));
  co_await copy->Send();

  // Only a complete read is a package: a read that broke off part-way would
  // hand a truncated add-on to the game.
  if (copy->readResult() != engine::ReadRequest::Result::Success) {
    engine::log::Info(copy->error());
    if (down* exporter = self.get()) exporter->Say(exporting::UnreadableMessage());
    co_return;
  }
  // A failed write ends the run before the hand-off and reaches the
  // engine's log; an earlier copy is still whole.
  if (copy->result() != engine::FileCopy::Result::Copied) {
    if (down* exporter = self.get()) exporter->Say(exporting::NotSavedMessage());
    throw engine::files::IoError(copy->error());
  }

  // An empty, cut or broken package would reach the game as if it were an
  // add-on; it is looked at in its temporary file and neither takes the
  // target's place nor is handed on.
  const packages::Contents contents = packages::Instance().ReadFile(copy->stagedPath());
  if (!contents.ok()) {
    engine::log::Error("Package not handed on: " + source + ": " + contents.detail);
    if (down* exporter = self.get()) exporter->Say(exporting::NotHandedOnMessage(contents.problem));
    co_return;
  }

  try {
    copy->Commit();
  } catch (...) {
    if (down* exporter = self.get()) exporter->Say(exporting::NotSavedMessage());
    throw;
  }
  const content_opener::HandOff handOff = LoadContent(copy->target());
  if (down* exporter = self.get()) exporter->Say(exporting::HandOffMessage(handOff, copy->target()));
}

content_opener::HandOff down::LoadContent(const std::string& path) { return content_opener::Instance().Open(path); }

void down::Say(const std::string& message) {
  if (!status) return;
  status->SetText(message);
  status->gameObject()->SetActive(true);
}

void down::Describe(engine::TypeBuilder<down>& type) {
  type.ref("status", &down::status, "Text")
      .op("OpenFile1", &down::OpenFile1).op("OpenFile2", &down::OpenFile2).op("OpenFile3", &down::OpenFile3);
}
