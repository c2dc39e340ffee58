#include "export/handoff_card.h"

#include <ctime>
#include <set>

#include "content/language.h"
#include "export/handoff_card_texts.h"
#include "export/handoff_message.h"
#include "export/handoff_texts.h"

namespace exporting {

namespace {

std::string Text(const content::LocalizedText& text) { return std::string(content::Choose(text)); }

// A name or a list of them put into a sentence: in a right-to-left
// language it is isolated, so that a Latin name, its punctuation and the
// sentence around it each keep their own direction.
std::string Part(const std::string& text) {
  if (!content::IsRightToLeft(content::DeviceLanguage())) return text;
  return "\u2068" + text + "\u2069";
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
  return joined;
}

// Lines of a message, one under the other.
void AddLine(std::string& message, const std::string& line) {
  if (line.empty()) return;
  message += (message.empty() ? "" : "\n") + line;
}

const Delivery* AddOn(const PressOutcome& outcome) {
  for (const Delivery& delivery : outcome.deliveries) {
    if (!delivery.companion) return &delivery;
  }
  return nullptr;
}

// The name a user knows the add-on by: its packs' names.
std::string NameOf(const Delivery& delivery) {
  std::vector<std::string> names;
  for (const packages::PackInfo& pack : delivery.contents.packs) names.push_back(pack.name);
  return Joined(names);
}

std::string NeededName(const game_link::NeededPack& need) {
  return need.name.empty() ? content::Filled(kUnknownPackText, {need.uuid}) : need.name;
}

// The packs of a delivery as the card lists them: as installed (a newer
// one kept shows its own version), else as the package says.
void AddPacks(const Delivery& delivery, std::vector<CardPack>& packs, std::vector<std::string>& uuids,
              std::set<packages::PackKind>& kinds) {
  auto iconOf = [&](const std::string& uuid) {
    for (std::size_t i = 0; i < delivery.contents.packs.size() && i < delivery.icons.size(); ++i) {
      if (delivery.contents.packs[i].uuid == uuid) return delivery.icons[i];
    }
    return std::string();
  };
  if (delivery.handOff.result == content_opener::Result::InstalledInGame) {
    for (const content_opener::InstalledPack& pack : delivery.handOff.packs) {
      packs.push_back({pack.name, PackDetail(pack.kind, pack.version), iconOf(pack.uuid)});
      uuids.push_back(pack.uuid);
      kinds.insert(pack.kind);
    }
    return;
  }
  for (std::size_t i = 0; i < delivery.contents.packs.size(); ++i) {
    const packages::PackInfo& pack = delivery.contents.packs[i];
    packs.push_back(
        {pack.name, PackDetail(pack.kind, pack.version), i < delivery.icons.size() ? delivery.icons[i] : ""});
    uuids.push_back(pack.uuid);
    kinds.insert(pack.kind);
  }
}

bool Saved(content_opener::Result result) {
  using content_opener::Result;
  return result == Result::NoApp || result == Result::Refused || result == Result::Failed;
}

std::string StopMessage(const PressOutcome& outcome) {
  switch (outcome.stop) {
    case PressOutcome::Stop::Unreadable: return UnreadableMessage();
    case PressOutcome::Stop::NotSaved: return NotSavedMessage();
    case PressOutcome::Stop::NotHandedOn: return NotHandedOnMessage(outcome.problem);
    case PressOutcome::Stop::None: break;
  }
  return "";
}

}  // namespace

std::string PackDetail(packages::PackKind kind, const std::string& version) {
  const content::LocalizedText* word = &kResourcePackKind;
  if (kind == packages::PackKind::Behavior) word = &kBehaviorPackKind;
  if (kind == packages::PackKind::Skins) word = &kSkinPackKind;
  return Text(*word) + " · " + version;
}

CardContent CardOf(const PressOutcome& outcome) {
  using content_opener::Result;
  CardContent card;
  const Delivery* addOn = AddOn(outcome);
  if (outcome.stop != PressOutcome::Stop::None || !addOn) {
    card.failed = true;
    card.title = Text(kNotInstalledTitle);
    card.message = outcome.stop != PressOutcome::Stop::None ? StopMessage(outcome) : NotSavedMessage();
    return card;
  }
  const Result result = addOn->handOff.result;
  if (result != Result::InstalledInGame && result != Result::Opened) {
    card.failed = true;
    card.title = Text(kNotInstalledTitle);
    card.message = HandOffMessage(addOn->handOff, addOn->path);
    if (Saved(result)) card.savedPath = addOn->path;
    return card;
  }

  std::set<packages::PackKind> kinds;
  std::vector<std::string> companions;
  for (const Delivery& delivery : outcome.deliveries) {
    AddPacks(delivery, card.packs, card.uuids, kinds);
    if (delivery.companion) companions.push_back(NameOf(delivery));
  }
  const std::string name = NameOf(*addOn);
  if (result == Result::Opened) {
    const content_opener::HandOff& handOff = addOn->handOff;
    card.title = Text(handOff.openedByGame ? kHandedTitle : kOpenedElsewhereTitle);
    card.message = HandOffMessage(handOff, addOn->path);
    if (!handOff.openedByGame) card.savedPath = addOn->path;
  } else {
    card.title = Text(kInstalledTitle);
  }
  if (!companions.empty())
    AddLine(card.message, content::Filled(kCameWithText, {Part(name), Part(Joined(companions))}));
  std::vector<std::string> missing;
  for (const game_link::NeededPack& need : outcome.missing) missing.push_back(NeededName(need));
  if (!missing.empty()) AddLine(card.message, content::Filled(kStillNeedsText, {Part(name), Part(Joined(missing))}));
  for (const Delivery& delivery : outcome.deliveries) {
    for (const content_opener::InstalledPack& pack : delivery.handOff.packs) {
      if (pack.keptNewer)
        AddLine(card.message, content::Filled(kKeptNewerText, {Part(pack.name + " (" + pack.version + ")")}));
    }
  }
  if (result == Result::Opened && !addOn->handOff.openedByGame) {
    card.uuids.clear();  // nothing for this app to turn on
    return card;
  }

  const bool behavior = kinds.contains(packages::PackKind::Behavior);
  const bool resources = kinds.contains(packages::PackKind::Resources);
  if (result == Result::InstalledInGame && outcome.gameFolder) {
    if (addOn->handOff.gameRunning) AddLine(card.message, Text(kRestartToSeeText));
    if (behavior) card.next = NextStep::InWorld;
    else if (resources) card.next = NextStep::Everywhere;
    if (card.next == NextStep::InWorld) AddLine(card.message, Text(kNextInWorldText));
    if (card.next == NextStep::Everywhere) AddLine(card.message, Text(kNextEverywhereText));
  } else if (result == Result::InstalledInGame || !outcome.gameFolder) {
    // Only the game can turn them on: say where.
    if (behavior) AddLine(card.message, Text(kInGameWorldText));
    else if (resources) AddLine(card.message, Text(kInGameGlobalText));
  }
  if (card.next == NextStep::None) card.uuids.clear();
  return card;
}

std::string TurnOnMessage(const game_link::TurnOnResult& result, const std::string& place) {
  using Outcome = game_link::TurnOnResult::Outcome;
  using Pack = game_link::PackResult;
  switch (result.outcome) {
    case Outcome::GameRunning: return Text(kCloseGameFirstText);
    case Outcome::ListUnusable: return Text(kListUnusableText);
    case Outcome::NoSuchWorld: return Text(kNoSuchWorldText);
    case Outcome::NoGame: return Text(kNoGameFolderText);
    case Outcome::Failed: return Text(kListNotWrittenText);
    case Outcome::Done:
    case Outcome::NotAll: break;
  }
  std::string message;
  std::vector<std::string> on;
  for (const Pack& pack : result.packs) {
    if (pack.result == Pack::Result::TurnedOn || pack.result == Pack::Result::AlreadyOn) on.push_back(pack.name);
  }
  if (!on.empty()) {
    AddLine(message, place.empty() ? content::Filled(kOnEverywhereText, {Part(Joined(on))})
                                   : content::Filled(kOnInWorldText, {Part(place), Part(Joined(on))}));
  }
  for (const Pack& pack : result.packs) {
    const std::string name = pack.name.empty() ? pack.uuid : pack.name;
    switch (pack.result) {
      case Pack::Result::NeedsPacks: {
        std::vector<std::string> needs;
        for (const game_link::NeededPack& need : pack.needs) needs.push_back(NeededName(need));
        AddLine(message, content::Filled(kStillNeedsText, {Part(name), Part(Joined(needs))}));
        break;
      }
      case Pack::Result::NotForPlace: AddLine(message, content::Filled(kNotForPlaceText, {Part(name)})); break;
      case Pack::Result::NotInstalled: AddLine(message, content::Filled(kNotThereYetText, {Part(name)})); break;
      case Pack::Result::TurnedOn:
      case Pack::Result::AlreadyOn: break;
    }
  }
  return message;
}

std::string LastPlayedLine(long long unixSeconds) {
  if (unixSeconds <= 0) return Text(kNeverPlayedText);
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  char text[32] = {};
  if (const std::tm* local = std::localtime(&time)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return content::Filled(kLastPlayedText, {text});
}

}  // namespace exporting
