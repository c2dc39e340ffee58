#include "desktop/host/install_commands.h"

#include <algorithm>
#include <ostream>

#include "desktop/host/world_commands.h"
#include "desktop/packages/pack_installer.h"
#include "desktop/packages/printable_text.h"

namespace desktop {

namespace {

// One line, made safe to print.
void Say(std::ostream& out, const std::string& line) { out << packages::Printable(line) << "\n" << std::flush; }

packages::InstallOptions SayingWhenWaiting(std::ostream& out) {
  packages::InstallOptions options;
  options.progress = [&out](const packages::InstallProgress& progress) {
    if (progress.stage == packages::InstallProgress::Stage::WaitingForLock) {
      Say(out, "another install into this game folder is running; waiting\u2026");
    }
  };
  return options;
}

std::string OutcomeText(const packages::PackOutcome& pack) {
  switch (pack.status) {
    case packages::PackOutcome::Status::Installed: return "installed in " + pack.place;
    case packages::PackOutcome::Status::Replaced: return "installed in " + pack.place + ", replacing the copy there";
    case packages::PackOutcome::Status::KeptNewer:
      return "not installed: the newer " + pack.version + " in " + pack.place + " is kept";
  }
  return "";
}

std::string FailureText(const std::string& file, const packages::InstallReport& report) {
  using Result = packages::InstallReport::Result;
  switch (report.result) {
    case Result::Refused: return file + ": refused: " + report.detail + "; nothing was changed";
    case Result::Cancelled: return file + ": cancelled; nothing was changed";
    case Result::Failed:
      if (report.leftChanged) {
        return file + ": not installed: " + report.detail +
               "; the game folder is left part changed, and the next install or listing puts it back";
      }
      return file + ": not installed: " + report.detail + "; nothing was changed";
    case Result::Installed: break;
  }
  return file + ": installed";
}

int Install(const std::vector<std::string>& files, const packages::GameFolder& game, std::ostream& out,
            std::vector<packages::PackOutcome>* installed) {
  packages::Installer installer(game.path, SayingWhenWaiting(out));
  int code = kExitDone;
  for (const std::string& file : files) {
    const packages::InstallReport report = installer.Install(file);
    for (const std::string& note : report.notes) Say(out, "addons: " + note);
    if (report.result != packages::InstallReport::Result::Installed) {
      Say(out, FailureText(file, report));
      code = kExitRefused;
      continue;
    }
    for (const packages::PackOutcome& pack : report.packs) {
      Say(out, pack.name + " " + pack.offeredVersion + ": " + OutcomeText(pack));
      for (const std::string& copy : pack.removedCopies) {
        Say(out, pack.name + ": removed the second copy of its uuid in " + copy);
      }
      if (installed) installed->push_back(pack);
    }
  }
  return code;
}

int List(const packages::GameFolder& game, std::ostream& out) {
  packages::Installer installer(game.path, SayingWhenWaiting(out));
  const packages::InstalledIndex* index = nullptr;
  try {
    index = &installer.Index();
  } catch (const std::exception& error) {
    Say(out, std::string("addons: the packs cannot be listed: ") + error.what());
    return kExitRefused;
  }
  for (const std::string& note : installer.openingNotes()) Say(out, "addons: " + note);
  // Packs and unusable folders together, by kind and folder name.
  std::vector<std::pair<std::pair<packages::PackKind, std::string>, std::string>> lines;
  int code = kExitDone;
  for (const packages::InstalledPack* pack : index->packs()) {
    lines.push_back({{pack->kind, pack->folder},
                     pack->place() + ": " + pack->manifest.name + " " + packages::VersionText(pack->manifest.version) +
                         " " + pack->manifest.uuid});
  }
  for (const packages::UnusableFolder& folder : index->unusable()) {
    if (folder.folder.empty()) {
      code = kExitRefused;
      lines.push_back({{folder.kind, ""}, folder.place() + ": " + folder.problem + "; its packs are not listed"});
    } else {
      lines.push_back({{folder.kind, folder.folder}, folder.place() + ": not a pack the game can read (" + folder.problem + ")"});
    }
  }
  std::sort(lines.begin(), lines.end());
  if (lines.empty()) Say(out, "No packs are installed.");
  for (const auto& [key, line] : lines) Say(out, line);
  return code;
}

}  // namespace

bool FindGameFolderOrSay(const packages::GameFolderSearch& search, std::ostream& out, packages::GameFolder& folder) {
  folder = packages::FindGameFolder(search);
  if (folder.exists()) return true;
  Say(out, "addons: " + folder.NotFoundText());
  Say(out, "addons: name the game's folder with --game DIR or the setting game.folder");
  return false;
}

int InstallPackages(const std::vector<std::string>& files, const packages::GameFolderSearch& search,
                    std::ostream& out, std::vector<packages::PackOutcome>* installed) {
  try {
    packages::GameFolder game;
    if (!FindGameFolderOrSay(search, out, game)) return kExitNoGame;
    Say(out, "Game folder: " + game.path + " (" + game.found + ")");
    return Install(files, game, out, installed);
  } catch (const std::exception& error) {
    Say(out, std::string("addons: install: ") + error.what());
    return kExitRefused;
  }
}

int ListInstalledPacks(const packages::GameFolderSearch& search, std::ostream& out) {
  try {
    packages::GameFolder game;
    if (!FindGameFolderOrSay(search, out, game)) return kExitNoGame;
    Say(out, "Game folder: " + game.path + " (" + game.found + ")");
    return List(game, out);
  } catch (const std::exception& error) {
    Say(out, std::string("addons: installed: ") + error.what());
    return kExitRefused;
  }
}

}  // namespace desktop
