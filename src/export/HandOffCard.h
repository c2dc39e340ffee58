// The card that the hand-off screens show after a press of an install
// button, over the screen: each pack that went to the game with its icon,
// name, kind and version, what came with the add-on and what it still
// needs, and the next step for that kind of pack — "Turn on in a world"
// for a pack with behaviour, which opens the list of the game's worlds
// (picture, name, last played) to pick from, or "Turn on everywhere" for a
// resource pack — with what that came to. "Open Minecraft" starts the
// game where it can be started. When nothing was installed it says why,
// and the saved package's folder can be opened or its path copied.
//
// The card and the world list are objects of the scene (`card`,
// `worldList`), shown and hidden as a whole; the component sits beside
// them and keeps what the card shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "export/handoff_card.h"
#include "platform/engine.h"
#include "platform/game_link.h"

class HandOffCard : public engine::Component {
 public:
  engine::GameObject* card = nullptr;
  engine::Text* title = nullptr;
  // One row per pack, each with its picture, name and kind line.
  std::vector<engine::GameObject*> packRows;
  std::vector<engine::Image*> packIcons;
  std::vector<engine::Text*> packNames;
  std::vector<engine::Text*> packDetails;
  engine::Text* message = nullptr;
  // The buttons. The message goes under the last pack shown (under the
  // title when there is none), and the buttons offered under it, `gap`
  // apart; those not offered are left out.
  engine::GameObject* turnOn = nullptr;
  engine::Text* turnOnLabel = nullptr;
  engine::GameObject* openGame = nullptr;
  engine::GameObject* openFolder = nullptr;
  engine::GameObject* copyPath = nullptr;
  float gap = 10;
  // The picture of a pack without an icon of its own.
  std::string packPicture = "pictures/app_icon.png";

  engine::GameObject* worldList = nullptr;
  std::vector<engine::GameObject*> worldRows;
  std::vector<engine::Image*> worldIcons;
  std::vector<engine::Text*> worldNames;
  std::vector<engine::Text*> worldPlayed;
  engine::GameObject* noWorlds = nullptr;
  engine::GameObject* moreWorlds = nullptr;
  // The colour of a world without a picture of its own.
  engine::Color worldColor{0.24f, 0.45f, 0.22f, 1};

  void Show(exporting::CardContent content);
  void Hide();
  bool shown() const;

  // The buttons' operations.
  void TurnOn();
  // Turns the packs on in the world of that row of the list (1 to the
  // number of rows).
  void PickWorld(int row);
  void MoreWorlds();
  void CloseWorlds();
  void OpenGame();
  void OpenFolder();
  void CopyPath();
  void Close();

  static void Describe(engine::TypeBuilder<HandOffCard>& type);

 private:
  // Places the message and the buttons under what is shown above them.
  void LayOut();
  void ShowWorlds();
  void Say(std::string text);
  void Note(const std::string& note);
  void TookEffect(const game_link::TurnOnResult& result, const std::string& place);
  // The game's worlds, read off the main thread, then the list.
  engine::Routine WorldsRun();
  // Turning the packs on in a world (none: everywhere), off the main thread.
  engine::Routine TurnOnRun(std::optional<game_link::World> world);

  exporting::CardContent content_;
  std::string said_;  // the message without the note under it
  std::vector<game_link::World> worlds_;
  std::size_t firstWorld_ = 0;
  float messageHeight_ = 0;  // the message's height as the scene gives it
  bool busy_ = false;        // a step runs off the main thread
};
