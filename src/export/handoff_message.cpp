#include "export/handoff_message.h"

#include "content/language.h"
#include "export/handoff_texts.h"

namespace exporting {

namespace {

std::string Filled(const content::LocalizedText& text, const std::string& part) {
  return content::Filled(text, {part});
}

std::string Text(const content::LocalizedText& text) { return std::string(content::Choose(text)); }

const content::LocalizedText& ProblemText(packages::Problem problem) {
  switch (problem) {
    case packages::Problem::UnsafeEntry: return kUnsafePackageText;
    case packages::Problem::TooLarge: return kOversizedPackageText;
    case packages::Problem::NoManifest:
    case packages::Problem::BadManifest: return kNoManifestText;
    default: return kDamagedPackageText;
  }
}

std::string PackNames(const std::vector<content_opener::InstalledPack>& packs) {
  std::string names;
  for (const auto& pack : packs) {
    if (pack.keptNewer) continue;
    names += (names.empty() ? "" : ", ") + pack.name + " " + pack.version;
  }
  return names;
}

std::string OpenedMessage(const content_opener::HandOff& handOff, const std::string& savedPath) {
  if (handOff.openedByGame) return Text(handOff.gameRunning ? kImportedByRunningGameText : kOpenedText);
  if (!handOff.openedWith.empty()) return content::Filled(kOpenedWithOtherAppText, {handOff.openedWith, savedPath});
  return Filled(kOpenedWithSomeAppText, savedPath);
}

}  // namespace

std::string HandOffMessage(const content_opener::HandOff& handOff, const std::string& savedPath) {
  using content_opener::Result;
  switch (handOff.result) {
    case Result::InstalledInGame: {
      std::string message;
      if (const std::string names = PackNames(handOff.packs); !names.empty()) {
        message = Filled(kInstalledInGameText, names);
      }
      for (const auto& pack : handOff.packs) {
        if (!pack.keptNewer) continue;
        message += (message.empty() ? "" : " ") + Filled(kKeptNewerText, pack.name + " (" + pack.version + ")");
      }
      return message;
    }
    case Result::Opened: return OpenedMessage(handOff, savedPath);
    case Result::NoApp: return Filled(kNoAppText, savedPath);
    case Result::Refused: return Text(ProblemText(handOff.problem)) + " " + Text(kNotInstalledText);
    case Result::Failed: return Text(handOff.leftChanged ? kFailedLeftChangedText : kFailedText);
    case Result::NoFile: return Text(kNoFileText);
  }
  return Text(kNoFileText);
}

std::string WaitingForInstallMessage() { return Text(kWaitingForInstallText); }

std::string NotHandedOnMessage(packages::Problem problem) {
  return Text(ProblemText(problem)) + " " + Text(kNotHandedOnText);
}

std::string UnreadableMessage() { return Text(kUnreadablePackageText) + " " + Text(kNotHandedOnText); }

std::string NotSavedMessage() { return Text(kNotSavedText); }

std::string CheckMessage(const packages::Contents& contents) {
  if (!contents.ok()) return Text(ProblemText(contents.problem));
  std::string names;
  for (const auto& pack : contents.packs) names += (names.empty() ? "" : ", ") + pack.name + " " + pack.version;
  return Filled(kPackageWholeText, names);
}

std::string NothingToCheckMessage() { return Text(kNothingToCheckText); }

}  // namespace exporting
