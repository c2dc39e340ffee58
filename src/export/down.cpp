#include "export/down.h"

#include "content/SelectMod.h"
#include "content/quellmarcorporationjavaedition.h"
#include "platform/content_opener.h"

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

engine::Routine down::BeginDownloadingContent1() { return ExportRun(quellmarcorporationjavaedition::FileName1); }
engine::Routine down::BeginDownloadingContent2() { return ExportRun(quellmarcorporationjavaedition::FileName2); }
engine::Routine down::BeginDownloadingContent3() { return ExportRun(quellmarcorporationjavaedition::FileName3); }
engine::Routine down::BeginDownloadingContent4() { return ExportRun(quellmarcorporationjavaedition::FileName4); }

engine::Routine down::ExportRun(std::string fileName) {
  // The request lives in this run's frame, so it is released on every way
  // out: the end of the run, an exception, or the component going away.
  auto request = engine::ReadRequest::Get(engine::files::Combine(engine::files::StreamingAssetsPath(), fileName));
  co_await request->Send();

  // Only a complete read is a package: a read that broke off part-way would
  // hand a truncated add-on to the game.
  if (request->result() != engine::ReadRequest::Result::Success) {
    engine::log::Info(request->error());
    co_return;
  }

  const std::string target = engine::files::Combine(engine::files::PersistentDataPath(), fileName);
  // Written straight from the request's buffer, so a large package is not
  // held twice. A failed write throws: it ends the run before the hand-off
  // and reaches the engine's log.
  engine::files::WriteAllBytes(target, request->data());
  LoadContent(target);
}

void down::LoadContent(const std::string& path) { content_opener::Instance().Open(path); }

void down::Describe(engine::TypeBuilder<down>& type) {
  type.op("OpenFile1", &down::OpenFile1).op("OpenFile2", &down::OpenFile2).op("OpenFile3", &down::OpenFile3);
}
