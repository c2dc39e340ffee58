#include "export/HandOffCard.h"

#include <optional>

#include "content/language.h"
#include "export/handoff_card_texts.h"
#include "platform/clipboard.h"
#include "platform/content_opener.h"

namespace {

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
T* At(const std::vector<T*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void HandOffCard::Show(exporting::CardContent content) {
  // A step of an earlier card still under way is given up with it.
  StopAllCoroutines();
  busy_ = false;
  content_ = std::move(content);
  worlds_.clear();
  if (title) title->SetText(content_.title);
  std::string text = content_.message;
  for (std::size_t i = 0; i < packRows.size(); ++i) {
    const bool used = i < content_.packs.size();
    SetShown(packRows[i], used);
    if (!used) continue;
    const exporting::CardPack& pack = content_.packs[i];
    if (auto* icon = At(packIcons, i)) icon->SetSprite(pack.icon.empty() ? packPicture : pack.icon);
    if (auto* name = At(packNames, i)) name->SetText(pack.name);
    if (auto* detail = At(packDetails, i)) detail->SetText(pack.detail);
  }
  if (content_.packs.size() > packRows.size()) {
    text +=
        "\n" + content::Filled(exporting::kMorePacksText, {std::to_string(content_.packs.size() - packRows.size())});
  }
  Say(text);
  if (turnOnLabel) {
    turnOnLabel->SetText(std::string(content::Choose(content_.next == exporting::NextStep::Everywhere
                                                         ? exporting::kTurnOnEverywhereLabel
                                                         : exporting::kTurnOnInWorldLabel)));
  }
  SetShown(turnOn, content_.next != exporting::NextStep::None);
  SetShown(openGame, game_link::Instance().CanOpenGame());
  SetShown(openFolder, !content_.savedPath.empty());
  SetShown(copyPath, !content_.savedPath.empty());
  LayOut();
  SetShown(worldList, false);
  SetShown(card, true);
}

void HandOffCard::Hide() {
  StopAllCoroutines();
  busy_ = false;
  SetShown(worldList, false);
  SetShown(card, false);
  worlds_.clear();
}

bool HandOffCard::shown() const { return card && card->activeSelf(); }

void HandOffCard::LayOut() {
  // The bottom of what is above the message, in the card's own units.
  auto bottomOf = [](const engine::GameObject* object) {
    return object->localPosition().y - object->rect().size.y / 2;
  };
  float bottom = title ? bottomOf(title->gameObject()) : 0;
  const float top = bottom;
  bool anyRow = false;
  for (const engine::GameObject* row : packRows) {
    if (row && row->activeSelf()) {
      bottom = bottomOf(row);
      anyRow = true;
    }
  }
  if (message) {
    engine::GameObject* box = message->gameObject();
    engine::RectTransform rect = box->rect();
    if (messageHeight_ == 0) messageHeight_ = rect.size.y;
    // Without packs to show, the message has their place too, so that a
    // long one (a failure with a path) keeps the size of the rest.
    rect.size.y = messageHeight_;
    if (!anyRow && !packRows.empty() && packRows.back()) {
      rect.size.y += top - bottomOf(packRows.back()) - gap;
    }
    rect.localPosition.y = bottom - gap - rect.size.y / 2;
    box->SetRect(rect);
    bottom = bottomOf(box);
  }
  for (engine::GameObject* button : {turnOn, openGame, openFolder, copyPath}) {
    if (!button || !button->activeSelf()) continue;
    engine::Vector3 place = button->localPosition();
    place.y = bottom - gap - button->rect().size.y / 2;
    button->SetLocalPosition(place);
    bottom = bottomOf(button);
  }
}

void HandOffCard::Say(std::string text) {
  said_ = std::move(text);
  if (message) message->SetText(said_);
}

void HandOffCard::Note(const std::string& note) {
  if (message) message->SetText(said_.empty() ? note : said_ + "\n" + note);
}

void HandOffCard::TookEffect(const game_link::TurnOnResult& result, const std::string& place) {
  Say(exporting::TurnOnMessage(result, place));
  // Done: the step is taken; anything else may be tried again (once the
  // game is closed, say).
  if (result.outcome == game_link::TurnOnResult::Outcome::Done) {
    content_.next = exporting::NextStep::None;
    SetShown(turnOn, false);
    LayOut();
  }
}

void HandOffCard::TurnOn() {
  if (busy_) return;
  switch (content_.next) {
    case exporting::NextStep::None: return;
    case exporting::NextStep::Everywhere: StartCoroutine(TurnOnRun(std::nullopt)); return;
    case exporting::NextStep::InWorld: StartCoroutine(WorldsRun()); return;
  }
}

// The game's folder is read and written off the main thread, so that no
// frame waits on it; one step at a time, and a tap meanwhile does nothing.
engine::Routine HandOffCard::WorldsRun() {
  busy_ = true;
  struct Found {
    bool running = false;
    std::vector<game_link::World> worlds;
  };
  auto finding = engine::BackgroundJob<Found>::Start(engine::JobLane::Reads, [](const engine::CancelToken&) {
    // The game keeps its lists open while it runs: it is closed first,
    // and no list is offered that could not be written.
    Found found;
    found.running = game_link::Instance().GameRunning();
    if (!found.running) found.worlds = game_link::Instance().Worlds();
    return found;
  });
  co_await finding->Wait();
  busy_ = false;
  if (finding->failed()) {
    engine::log::Error("The game's worlds could not be read: " + finding->error());
    Say(std::string(content::Choose(exporting::kWorldsUnreadableText)));
    co_return;
  }
  if (finding->value().running) {
    Say(std::string(content::Choose(exporting::kCloseGameFirstText)));
    co_return;
  }
  worlds_ = std::move(finding->value().worlds);
  firstWorld_ = 0;
  ShowWorlds();
}

engine::Routine HandOffCard::TurnOnRun(std::optional<game_link::World> world) {
  busy_ = true;
  const std::vector<std::string> uuids = content_.uuids;
  auto turning = engine::BackgroundJob<game_link::TurnOnResult>::Start(
      engine::JobLane::Installs, [world, uuids](const engine::CancelToken&) {
        return world ? game_link::Instance().TurnOnInWorld(world->id, uuids)
                     : game_link::Instance().TurnOnEverywhere(uuids);
      });
  co_await turning->Wait();
  busy_ = false;
  if (turning->failed()) {
    engine::log::Error("The packs could not be turned on: " + turning->error());
    Say(std::string(content::Choose(exporting::kListNotWrittenText)));
    co_return;
  }
  TookEffect(turning->value(), world ? world->name : "");
}

void HandOffCard::ShowWorlds() {
  for (std::size_t row = 0; row < worldRows.size(); ++row) {
    const std::size_t index = firstWorld_ + row;
    const bool used = index < worlds_.size();
    SetShown(worldRows[row], used);
    if (!used) continue;
    const game_link::World& world = worlds_[index];
    if (auto* icon = At(worldIcons, row)) {
      icon->SetSprite(world.picturePath);
      icon->SetColor(world.picturePath.empty() ? worldColor : engine::Color{1, 1, 1, 1});
    }
    if (auto* name = At(worldNames, row)) name->SetText(world.name);
    if (auto* played = At(worldPlayed, row)) played->SetText(exporting::LastPlayedLine(world.lastPlayedSeconds));
  }
  SetShown(noWorlds, worlds_.empty());
  SetShown(moreWorlds, worlds_.size() > worldRows.size());
  SetShown(worldList, true);
}

void HandOffCard::PickWorld(int row) {
  if (row < 1 || worldList == nullptr || !worldList->activeSelf()) return;
  const std::size_t index = firstWorld_ + static_cast<std::size_t>(row - 1);
  if (index >= worlds_.size() || static_cast<std::size_t>(row) > worldRows.size()) return;
  if (busy_) return;
  SetShown(worldList, false);
  StartCoroutine(TurnOnRun(worlds_[index]));
}

void HandOffCard::MoreWorlds() {
  if (worldRows.empty()) return;
  firstWorld_ += worldRows.size();
  if (firstWorld_ >= worlds_.size()) firstWorld_ = 0;
  ShowWorlds();
}

void HandOffCard::CloseWorlds() { SetShown(worldList, false); }

void HandOffCard::OpenGame() {
  if (!game_link::Instance().OpenGame()) Note(std::string(content::Choose(exporting::kGameNotStartedText)));
}

void HandOffCard::OpenFolder() {
  if (content_.savedPath.empty()) return;
  if (!content_opener::Instance().ShowFolder(content_.savedPath)) {
    Note(content::Filled(exporting::kFolderNotShownText, {content_.savedPath}));
  }
}

void HandOffCard::CopyPath() {
  if (content_.savedPath.empty()) return;
  const bool copied = clipboard::Instance().SetText(content_.savedPath);
  Note(copied ? std::string(content::Choose(exporting::kPathCopiedText))
              : content::Filled(exporting::kPathNotCopiedText, {content_.savedPath}));
}

void HandOffCard::Close() { Hide(); }

void HandOffCard::Describe(engine::TypeBuilder<HandOffCard>& type) {
  type.ref("card", &HandOffCard::card)
      .ref("title", &HandOffCard::title, "Text")
      .refList("packRows", &HandOffCard::packRows)
      .refList("packIcons", &HandOffCard::packIcons, "Image")
      .refList("packNames", &HandOffCard::packNames, "Text")
      .refList("packDetails", &HandOffCard::packDetails, "Text")
      .ref("message", &HandOffCard::message, "Text")
      .ref("turnOn", &HandOffCard::turnOn)
      .ref("turnOnLabel", &HandOffCard::turnOnLabel, "Text")
      .ref("openGame", &HandOffCard::openGame)
      .ref("openFolder", &HandOffCard::openFolder)
      .ref("copyPath", &HandOffCard::copyPath)
      .value("gap", &HandOffCard::gap)
      .value("packPicture", &HandOffCard::packPicture)
      .ref("worldList", &HandOffCard::worldList)
      .refList("worldRows", &HandOffCard::worldRows)
      .refList("worldIcons", &HandOffCard::worldIcons, "Image")
      .refList("worldNames", &HandOffCard::worldNames, "Text")
      .refList("worldPlayed", &HandOffCard::worldPlayed, "Text")
      .ref("noWorlds", &HandOffCard::noWorlds)
      .ref("moreWorlds", &HandOffCard::moreWorlds)
      .value("worldColor", &HandOffCard::worldColor)
      .op("TurnOn", &HandOffCard::TurnOn)
      .op("PickWorld", &HandOffCard::PickWorld)
      .op("MoreWorlds", &HandOffCard::MoreWorlds)
      .op("CloseWorlds", &HandOffCard::CloseWorlds)
      .op("OpenGame", &HandOffCard::OpenGame)
      .op("OpenFolder", &HandOffCard::OpenFolder)
      .op("CopyPath", &HandOffCard::CopyPath)
      .op("Close", &HandOffCard::Close);
}
