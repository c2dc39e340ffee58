#include "desktop/host/install_commands.h"

#include <ostream>

#include "desktop/packages/pack_installer.h"

namespace desktop {

namespace {

constexpr int kRefused = 1;
constexpr int kNoGame = 2;

std::string OutcomeText(const packages::PackOutcome& pack) {
  switch (pack.status) {
    case packages::PackOutcome::Status::Installed: return "installed in " + pack.place;
    case packages::PackOutcome::Status::Replaced: return "installed in " + pack.place + ", replacing the copy there";
    case packages::PackOutcome::Status::KeptNewer:
      return "not installed: the newer " + pack.version + " in " + pack.place + " is kept";
  }
  return "";
}

}  // namespace

bool FindGameFolderOrSay(const packages::GameFolderSearch& search, std::ostream& out, packages::GameFolder& folder) {
  folder = packages::FindGameFolder(search);
  if (folder.exists()) return true;
  out << "addons: " << folder.NotFoundText() << "\n"
      << "addons: name the game's folder with --game DIR or the setting game.folder\n";
  return false;
}

int InstallPackages(const std::vector<std::string>& files, const packages::GameFolderSearch& search,
                    std::ostream& out, std::vector<packages::PackOutcome>* installed) {
  packages::GameFolder game;
  if (!FindGameFolderOrSay(search, out, game)) return kNoGame;
  out << "Game folder: " << game.path << " (" << game.found << ")\n";
  int code = 0;
  for (const std::string& file : files) {
    const packages::InstallReport report = packages::InstallPackage(file, game.path);
    if (report.result != packages::InstallReport::Result::Installed) {
      const char* verb = report.result == packages::InstallReport::Result::Refused ? "refused" : "not installed";
      out << file << ": " << verb << ": " << report.detail << "; nothing was changed\n";
      code = kRefused;
      continue;
    }
    for (const packages::PackOutcome& pack : report.packs) {
      out << pack.name << " " << pack.offeredVersion << ": " << OutcomeText(pack) << "\n";
      if (installed) installed->push_back(pack);
    }
  }
  return code;
}

int ListInstalledPacks(const packages::GameFolderSearch& search, std::ostream& out) {
  packages::GameFolder game;
  if (!FindGameFolderOrSay(search, out, game)) return kNoGame;
  out << "Game folder: " << game.path << " (" << game.found << ")\n";
  const auto entries = packages::ListInstalled(game.path);
  if (entries.empty()) out << "No packs are installed.\n";
  for (const packages::InstalledEntry& entry : entries) {
    if (!entry.problem.empty()) {
      out << entry.place << ": not a pack the game can read (" << entry.problem << ")\n";
      continue;
    }
    out << entry.place << ": " << entry.name << " " << entry.version << " " << entry.uuid << "\n";
  }
  return 0;
}

}  // namespace desktop
