#include "export/AddonExporter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

#include "content/Catalogue.h"
#include "content/SelectMod.h"
#include "export/handoff_card.h"
#include "export/handoff_message.h"
#include "platform/content_opener.h"
#include "platform/game_link.h"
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

namespace {

// A package looked at before it is copied: what the reader finds in it
// (none when the file cannot be opened: the copy then says why, in the
// words of a read), and its packs' icons.
struct Checked {
  std::optional<packages::Contents> contents;
  std::vector<std::string> icons;
};

Checked CheckOf(const std::string& source) {
  Checked checked;
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error) || !std::ifstream(source, std::ios::binary)) return checked;
  checked.contents = packages::Instance().ReadFile(source);
  if (checked.contents->ok()) {
    for (const packages::PackInfo& pack : checked.contents->packs) {
      checked.icons.push_back(packages::Instance().PackIcon(source, pack));
    }
  }
  return checked;
}

// What a press hands off: the app's own packages that the add-on's packs
// need and the game's folder does not have, each once, deepest first (a
// pack they need comes before them), then the add-on. Those it needs that
// the app has no package for are `missing`; `needsOf` says which needs each
// package answers. Each package is looked at on the way (`checks`, one per
// file), so that a refused one costs neither a copy nor a temporary file.
struct Plan {
  bool gameFolder = false;
  std::vector<std::string> files;
  std::vector<Checked> checks;
  std::vector<game_link::NeededPack> missing;
  std::map<std::string, std::vector<game_link::NeededPack>> needsOf;
};

Plan PlanOf(const std::string& fileName) {
  Plan plan;
  plan.gameFolder = game_link::Instance().HasGameFolder();
  std::vector<std::string> found;
  std::set<std::string> seen{fileName};
  for (std::size_t next = 0; next <= found.size(); ++next) {
    const std::string asking = next == 0 ? fileName : found[next - 1];
    const std::string package = engine::files::Combine(engine::files::StreamingAssetsPath(), asking);
    for (game_link::NeededPack& need : game_link::Instance().PackageNeeds(package)) {
      if (need.installed) continue;
      if (need.package.empty() || !engine::files::FileNameProblem(need.package).empty()) {
        plan.missing.push_back(std::move(need));
        continue;
      }
      const std::string holder = need.package;
      plan.needsOf[holder].push_back(std::move(need));
      if (seen.insert(holder).second) found.push_back(holder);
    }
  }
  plan.files.assign(found.rbegin(), found.rend());
  plan.files.push_back(fileName);
  for (const std::string& file : plan.files) {
    plan.checks.push_back(CheckOf(engine::files::Combine(engine::files::StreamingAssetsPath(), file)));
  }
  return plan;
}

}  // namespace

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
  // An add-on whose packs need another of the app's packages gets it with
  // it, handed off first, so that its packs find what they need. Finding
  // that out and looking at each package reads packages and the game's
  // folder: off the main thread.
  auto planning = engine::BackgroundJob<Plan>::Start(
      engine::JobLane::Reads, [fileName](const engine::CancelToken&) { return PlanOf(fileName); });
  co_await planning->Wait();
  if (planning->failed()) {
    const std::string source = engine::files::Combine(engine::files::StreamingAssetsPath(), fileName);
    engine::log::Error("Package not handed on: " + source + ": the check failed: " + planning->error());
    exporting::PressOutcome outcome;
    outcome.stop = exporting::PressOutcome::Stop::NotHandedOn;
    outcome.problem = packages::Problem::NotAnArchive;
    Tell(outcome, exporting::NotHandedOnMessage(outcome.problem));
    co_return;
  }
  const Plan plan = std::move(planning->value());
  exporting::PressOutcome outcome;
  outcome.gameFolder = plan.gameFolder;
  outcome.missing = plan.missing;

  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const std::string& file = plan.files[i];
    const Checked& checked = plan.checks[i];
    const bool companion = file != fileName;
    // A companion that cannot be delivered leaves its packs missing; the
    // add-on itself still goes.
    auto companionLost = [&](const std::string& why) {
      engine::log::Error("The package " + file + " that " + fileName + " needs is not handed on: " + why);
      if (const auto needs = plan.needsOf.find(file); needs != plan.needsOf.end()) {
        outcome.missing.insert(outcome.missing.end(), needs->second.begin(), needs->second.end());
      }
    };
    const std::string source = engine::files::Combine(engine::files::StreamingAssetsPath(), file);

    // An empty, cut or broken package would reach the game as if it were an
    // add-on: it is neither copied nor handed on.
    if (checked.contents && !checked.contents->ok()) {
      engine::log::Error("Package not handed on: " + source + ": " + checked.contents->detail);
      if (companion) {
        companionLost(checked.contents->detail);
        continue;
      }
      outcome.stop = exporting::PressOutcome::Stop::NotHandedOn;
      outcome.problem = checked.contents->problem;
      Tell(outcome, exporting::NotHandedOnMessage(outcome.problem));
      co_return;
    }

    // The copy streams the package off the main thread into a synced
    // temporary file beside the target, so a large package is never held in
    // memory and the app keeps drawing. It lives in this run's frame, so it
    // is released on every way out (the end of the run, an exception, the
    // component going away), and a copy never committed leaves the target as
    // it was.
    auto copy = engine::FileCopy::Get(source, engine::files::Combine(engine::files::PersistentDataPath(), file));
    co_await copy->Send();

    // Only a complete read is a package: a read that broke off part-way would
    // hand a truncated add-on to the game.
    if (copy->readResult() != engine::ReadRequest::Result::Success) {
      engine::log::Info(copy->error());
      if (companion) {
        companionLost(copy->error());
        continue;
      }
      outcome.stop = exporting::PressOutcome::Stop::Unreadable;
      Tell(outcome, exporting::UnreadableMessage());
      co_return;
    }
    // The rename over an earlier copy frees that copy's blocks, which for a
    // large package takes a while: it runs off the main thread too. A
    // failed write or rename ends the run before the hand-off and reaches
    // the engine's log; an earlier copy is still whole.
    if (copy->result() == engine::FileCopy::Result::Copied) co_await copy->Commit();
    if (!copy->committed()) {
      if (companion) {
        companionLost(copy->error());
        continue;
      }
      outcome.stop = exporting::PressOutcome::Stop::NotSaved;
      Tell(outcome, exporting::NotSavedMessage());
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
    exporting::Delivery delivery;
    delivery.path = copy->target();
    delivery.companion = companion;
    if (checked.contents) delivery.contents = *checked.contents;
    delivery.icons = checked.icons;
    delivery.handOff = handOff->result();
    outcome.deliveries.push_back(std::move(delivery));
  }
  const exporting::Delivery& addOn = outcome.deliveries.back();
  Tell(outcome, exporting::HandOffMessage(addOn.handOff, addOn.path));
}

void AddonExporter::Tell(const exporting::PressOutcome& outcome, const std::string& line) {
  Say(line);
  if (card) card->Show(exporting::CardOf(outcome));
}

void AddonExporter::Say(const std::string& message) {
  if (!status) return;
  status->SetText(message);
  status->gameObject()->SetActive(true);
}

void AddonExporter::ClearStatus() {
  if (status) status->SetText(idleStatus_);
  if (card) card->Hide();
}

void AddonExporter::Describe(engine::TypeBuilder<AddonExporter>& type) {
  type.ref("status", &AddonExporter::status, "Text")
      .ref("card", &AddonExporter::card, "HandOffCard")
      .op("OpenFile1", &AddonExporter::OpenFile1)
      .op("OpenFile2", &AddonExporter::OpenFile2)
      .op("OpenFile3", &AddonExporter::OpenFile3);
}
