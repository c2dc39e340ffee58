// The hand-off card on screen: the list of worlds a page at a time, a row
// picked turning the packs on in its own world, the step gone once taken,
// and a list that cannot be read said on the card.
#include "export/HandOffCard.h"

#include <gtest/gtest.h>

#include "support/fake_content_opener.h"
#include "support/fake_game_link.h"
#include "support/runtime_fixture.h"

namespace {

class HandOffCardTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    engine::GameObject* holder = Object("HandOff");
    card = holder->AddComponent<HandOffCard>();
    card->card = Object("Card", holder);
    card->message = Object("Message", card->card)->AddComponent<engine::Text>();
    card->turnOn = Object("TurnOn", card->card);
    card->worldList = Object("Worlds", holder);
    for (int row = 0; row < 2; ++row) {
      engine::GameObject* object = Object("World" + std::to_string(row + 1), card->worldList);
      card->worldRows.push_back(object);
      card->worldNames.push_back(Object("Name", object)->AddComponent<engine::Text>());
    }
    card->moreWorlds = Object("More", card->worldList);
    for (const char* name : {"Five", "Four", "Three"}) {
      gameLink.worlds.push_back({name, std::string("id-") + name, 0, ""});
    }
    exporting::CardContent content;
    content.title = "Installed";
    content.next = exporting::NextStep::InWorld;
    content.uuids = {"bp-1", "rp-1"};
    card->Show(content);
  }

  std::vector<std::string> RowsShown() const {
    std::vector<std::string> names;
    for (std::size_t row = 0; row < card->worldRows.size(); ++row) {
      if (card->worldRows[row]->activeSelf()) names.push_back(card->worldNames[row]->text());
    }
    return names;
  }

  fakes::FakeGameLink gameLink;
  fakes::FakeContentOpener opener;
  HandOffCard* card = nullptr;
};

TEST_F(HandOffCardTest, APageAtATimeAndEachRowItsOwnWorld) {
  card->TurnOn();
  frames(1);
  ASSERT_TRUE(card->worldList->activeSelf());
  EXPECT_EQ(RowsShown(), (std::vector<std::string>{"Five", "Four"}));
  EXPECT_TRUE(card->moreWorlds->activeSelf());
  card->MoreWorlds();
  EXPECT_EQ(RowsShown(), std::vector<std::string>{"Three"});
  card->PickWorld(2);  // no world in that row on this page
  card->PickWorld(0);
  frames(1);
  EXPECT_TRUE(gameLink.turnOns.empty());
  card->PickWorld(1);
  frames(1);
  ASSERT_EQ(gameLink.turnOns.size(), 1u);
  EXPECT_EQ(gameLink.turnOns[0].world, "id-Three");
  EXPECT_EQ(gameLink.turnOns[0].uuids, (std::vector<std::string>{"bp-1", "rp-1"}));
  EXPECT_FALSE(card->worldList->activeSelf());
  EXPECT_FALSE(card->turnOn->activeSelf()) << "the step is taken";
  card->MoreWorlds();
  EXPECT_EQ(RowsShown(), (std::vector<std::string>{"Five", "Four"})) << "after the last page, the first";
}

TEST_F(HandOffCardTest, AStepNotTakenStaysOffered) {
  gameLink.turnOnAnswer.outcome = game_link::TurnOnResult::Outcome::ListUnusable;
  card->TurnOn();
  frames(1);
  card->PickWorld(1);
  card->PickWorld(1);  // a second tap while the first runs does nothing more
  frames(1);
  EXPECT_EQ(gameLink.turnOns.size(), 1u);
  EXPECT_TRUE(card->turnOn->activeSelf());
  EXPECT_EQ(card->message->text(), "The list of packs cannot be read, so nothing was changed.");
}

TEST_F(HandOffCardTest, WorldsThatCannotBeReadAreSaid) {
  gameLink.worldsFail = "the disk went away";
  card->TurnOn();
  frames(1);
  EXPECT_FALSE(card->worldList->activeSelf());
  EXPECT_EQ(card->message->text(), "Minecraft's worlds could not be read.");
  ASSERT_FALSE(logLines().empty());
  EXPECT_NE(logLines().back().find("the disk went away"), std::string::npos);
}

}  // namespace
