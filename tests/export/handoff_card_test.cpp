// What the hand-off card says for each way a press can end, and what
// turning the packs on came to, in the device's language.
#include "export/handoff_card.h"

#include <gtest/gtest.h>

#include "support/runtime_fixture.h"

namespace {

using content_opener::HandOff;
using content_opener::Result;
using exporting::CardContent;
using exporting::Delivery;
using exporting::NextStep;
using exporting::PressOutcome;
using packages::PackKind;

Delivery Delivered(HandOff handOff, std::vector<packages::PackInfo> packs, bool companion = false) {
  Delivery delivery;
  delivery.path = "/data/addon.mcaddon";
  delivery.companion = companion;
  delivery.contents.packs = std::move(packs);
  for (const auto& pack : delivery.contents.packs) delivery.icons.push_back("/icons/" + pack.uuid + ".png");
  delivery.handOff = std::move(handOff);
  return delivery;
}

HandOff Installed(std::vector<content_opener::InstalledPack> packs, bool running = false) {
  HandOff handOff{Result::InstalledInGame, std::move(packs), packages::Problem::None, ""};
  handOff.gameRunning = running;
  return handOff;
}

HandOff Opened(std::string app, bool byGame) {
  HandOff handOff{Result::Opened, {}, packages::Problem::None, ""};
  handOff.openedWith = std::move(app);
  handOff.openedByGame = byGame;
  return handOff;
}

const packages::PackInfo kLogic{"", "Logic", "bp-1", "1.2.0", PackKind::Behavior};
const packages::PackInfo kLooks{"", "Looks", "rp-1", "1.1.0", PackKind::Resources};
const content_opener::InstalledPack kLogicThere{"Logic", "1.2.0", PackKind::Behavior, "behavior_packs/Logic",
                                                false,   "bp-1"};
const content_opener::InstalledPack kLooksThere{"Looks", "1.1.0", PackKind::Resources, "resource_packs/Looks",
                                                false,   "rp-1"};

struct CardCase {
  const char* name;
  PressOutcome outcome;
  const char* title;
  NextStep next;
  std::vector<std::string> uuids;
  std::vector<std::string> says;  // parts of the message
  bool offersPackage;             // the saved package's folder and path
};
void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }

PressOutcome With(std::vector<Delivery> deliveries, bool gameFolder = true,
                  std::vector<game_link::NeededPack> missing = {}) {
  PressOutcome outcome;
  outcome.deliveries = std::move(deliveries);
  outcome.gameFolder = gameFolder;
  outcome.missing = std::move(missing);
  return outcome;
}

PressOutcome Stopped(PressOutcome::Stop stop) {
  PressOutcome outcome;
  outcome.stop = stop;
  outcome.problem = packages::Problem::NotAnArchive;
  return outcome;
}

game_link::NeededPack Unnamed() {
  game_link::NeededPack need;
  need.uuid = "far-1";
  return need;
}

class CardTest : public RuntimeFixture, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardTest, SaysWhatThePressCameTo) {
  const CardCase& c = GetParam();
  runtime().SetLanguage("en");
  const CardContent card = exporting::CardOf(c.outcome);
  EXPECT_EQ(card.title, c.title);
  EXPECT_EQ(card.next, c.next);
  EXPECT_EQ(card.uuids, c.uuids);
  for (const std::string& part : c.says) {
    EXPECT_NE(card.message.find(part), std::string::npos) << "\"" << part << "\" in \"" << card.message << "\"";
  }
  EXPECT_EQ(!card.savedPath.empty(), c.offersPackage);
  EXPECT_EQ(card.failed, std::string(c.title) == "Not installed");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CardTest,
    ::testing::Values(CardCase{"BehaviourAndResources",
                               With({Delivered(Installed({kLogicThere, kLooksThere}), {kLogic, kLooks})}),
                               "Installed in Minecraft",
                               NextStep::InWorld,
                               {"bp-1", "rp-1"},
                               {"Next: turn the packs on in a world."},
                               false},
                      CardCase{"ResourcesAlone",
                               With({Delivered(Installed({kLooksThere}), {kLooks})}),
                               "Installed in Minecraft",
                               NextStep::Everywhere,
                               {"rp-1"},
                               {"Next: turn it on for the whole game."},
                               false},
                      CardCase{"WithItsCompanion",
                               With({Delivered(Installed({kLooksThere}), {kLooks}, true),
                                     Delivered(Installed({kLogicThere}), {kLogic})}),
                               "Installed in Minecraft",
                               NextStep::InWorld,
                               {"rp-1", "bp-1"},
                               {"Logic needs Looks, so it was installed too."},
                               false},
                      CardCase{"StillNeedsAPackNobodyHas",
                               With({Delivered(Installed({kLogicThere}), {kLogic})}, true, {Unnamed()}),
                               "Installed in Minecraft",
                               NextStep::InWorld,
                               {"bp-1"},
                               {"Logic needs a pack with the id far-1: install it too."},
                               false},
                      CardCase{"ANewerOneKept",
                               With({Delivered(Installed({{"Looks", "3.0.0", PackKind::Resources,
                                                           "resource_packs/Looks", true, "rp-1"}}),
                                               {kLooks})}),
                               "Installed in Minecraft",
                               NextStep::Everywhere,
                               {"rp-1"},
                               {"A newer version of Looks (3.0.0) was installed already and was kept."},
                               false},
                      CardCase{"WhileTheGameRuns",
                               With({Delivered(Installed({kLogicThere}, true), {kLogic})}),
                               "Installed in Minecraft",
                               NextStep::InWorld,
                               {"bp-1"},
                               {"the packs appear in it after it restarts."},
                               false},
                      CardCase{"HandedToTheGameOnAPhone",
                               With({Delivered(Opened("Minecraft", true), {kLogic})}, false),
                               "Handed to Minecraft",
                               NextStep::None,
                               {},
                               {"The add-on was handed to Minecraft, which imports it.", "under Behavior Packs"},
                               false},
                      CardCase{"OpenedByAnotherApp",
                               With({Delivered(Opened("Archive Manager", false), {kLooks})}, false),
                               "Opened in another app",
                               NextStep::None,
                               {},
                               {"opened with Archive Manager"},
                               true},
                      CardCase{"NoApp",
                               With({Delivered({Result::NoApp, {}, packages::Problem::None, ""}, {kLooks})}, false),
                               "Not installed",
                               NextStep::None,
                               {},
                               {"No app could open the add-on."},
                               true},
                      CardCase{"Refused",
                               With({Delivered({Result::Refused, {}, packages::Problem::UnsafeEntry, ""}, {kLooks})}),
                               "Not installed",
                               NextStep::None,
                               {},
                               {"outside the game's folders", "Nothing was installed."},
                               true},
                      CardCase{"NotAnAddOn",
                               Stopped(PressOutcome::Stop::NotHandedOn),
                               "Not installed",
                               NextStep::None,
                               {},
                               {"damaged or is not an add-on archive", "It was not handed on to Minecraft."},
                               false},
                      CardCase{"NotSaved",
                               Stopped(PressOutcome::Stop::NotSaved),
                               "Not installed",
                               NextStep::None,
                               {},
                               {"could not be saved on this device"},
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

class CardPacksTest : public RuntimeFixture {};

TEST_F(CardPacksTest, EachPackWithItsIconKindAndVersionInTheDeviceLanguage) {
  runtime().SetLanguage("ru");
  const CardContent card = exporting::CardOf(
      With({Delivered(Installed({kLooksThere}), {kLooks}, true), Delivered(Installed({kLogicThere}), {kLogic})}));
  ASSERT_EQ(card.packs.size(), 2u);
  EXPECT_EQ(card.packs[0].name, "Looks");
  EXPECT_EQ(card.packs[0].detail, "Набор ресурсов · 1.1.0");
  EXPECT_EQ(card.packs[0].icon, "/icons/rp-1.png");
  EXPECT_EQ(card.packs[1].detail, "Набор поведения · 1.2.0");
  EXPECT_EQ(card.title, "Установлено в Minecraft");
  runtime().SetLanguage("ar");
  const CardContent arabic = exporting::CardOf(
      With({Delivered(Installed({kLooksThere}), {kLooks}, true), Delivered(Installed({kLogicThere}), {kLogic})}));
  // Names inside an Arabic sentence are isolated, so that they keep their
  // own direction.
  EXPECT_NE(arabic.message.find("يحتاج \u2068Logic\u2069 إلى \u2068Looks\u2069"), std::string::npos) << arabic.message;
}

game_link::PackResult Pack(const char* name, game_link::PackResult::Result result) {
  game_link::PackResult pack;
  pack.name = name;
  pack.uuid = std::string(name) + "-id";
  pack.result = result;
  return pack;
}

struct TurnOnCase {
  const char* name;
  game_link::TurnOnResult result;
  const char* place;
  const char* says;
};
void PrintTo(const TurnOnCase& c, std::ostream* out) { *out << c.name; }

class TurnOnTest : public RuntimeFixture, public ::testing::WithParamInterface<TurnOnCase> {};

TEST_P(TurnOnTest, SaysWhatTurningOnCameTo) {
  runtime().SetLanguage("en");
  EXPECT_EQ(exporting::TurnOnMessage(GetParam().result, GetParam().place), GetParam().says);
}

using Outcome = game_link::TurnOnResult::Outcome;
using PackResult = game_link::PackResult::Result;

game_link::TurnOnResult Result(Outcome outcome, std::vector<game_link::PackResult> packs = {}) {
  return {outcome, "", std::move(packs)};
}

game_link::PackResult Needing(const char* name) {
  game_link::PackResult pack = Pack(name, PackResult::NeedsPacks);
  game_link::NeededPack need;
  need.name = "Looks";
  pack.needs = {need};
  return pack;
}

INSTANTIATE_TEST_SUITE_P(
    Results, TurnOnTest,
    ::testing::Values(
        TurnOnCase{"InAWorld",
                   Result(Outcome::Done, {Pack("Looks", PackResult::TurnedOn), Pack("Logic", PackResult::AlreadyOn)}),
                   "My World", "On in “My World”: Looks, Logic."},
        TurnOnCase{"Everywhere", Result(Outcome::Done, {Pack("Looks", PackResult::TurnedOn)}), "",
                   "On for the whole game: Looks."},
        TurnOnCase{
            "NotAll",
            Result(Outcome::NotAll, {Pack("Looks", PackResult::TurnedOn), Needing("Logic"),
                                     Pack("Skin", PackResult::NotForPlace), Pack("Gone", PackResult::NotInstalled)}),
            "My World",
            "On in “My World”: Looks.\nLogic needs Looks: install it too.\nSkin cannot be turned on there.\nGone "
            "is not in Minecraft's folder yet."},
        TurnOnCase{"GameRunning", Result(Outcome::GameRunning), "My World",
                   "Close Minecraft first: it keeps its lists of packs open while it runs."},
        TurnOnCase{"ListUnusable", Result(Outcome::ListUnusable), "My World",
                   "The list of packs cannot be read, so nothing was changed."},
        TurnOnCase{"NoSuchWorld", Result(Outcome::NoSuchWorld), "My World", "That world is no longer there."},
        TurnOnCase{"NoGame", Result(Outcome::NoGame), "", "Minecraft's folder is not on this device."},
        TurnOnCase{"Failed", Result(Outcome::Failed), "",
                   "The list of packs could not be written; nothing was changed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardPacksTest, AWorldNeverPlayedSaysSo) {
  runtime().SetLanguage("es");
  EXPECT_EQ(exporting::LastPlayedLine(0), "Sin jugar todavía");
  EXPECT_EQ(exporting::LastPlayedLine(1700000000).rfind("Última partida: 2023-11-1", 0), 0u);
}

}  // namespace
