// Turning packs on and off in a world and for the whole game: the lists in
// every state they may be found in, the packs' dependencies, the places a
// kind of pack does not belong, and what is left when a list cannot be
// written.
#include "desktop/game/pack_switch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

using game::ListPlace;
using game::PackSwitch;
using game_test::GameFixture;
using game_test::Manifest;
using game_test::ReadText;
using game_test::WriteText;
using Json = nlohmann::ordered_json;
using Status = PackSwitch::Status;

class PackSwitchTest : public GameFixture {
 protected:
  PackSwitchTest() {
    InstallPack("behavior_packs", "Combat", Manifest("Combat", "b1000000-0000-4000-8000-000000000001", "data", "[1, 1, 0]",
                                                     R"([{"uuid": "a1000000-0000-4000-8000-000000000001", "version": [1, 1, 0]},
                                                         {"module_name": "@minecraft/server", "version": "2.0.0"}])"));
    InstallPack("resource_packs", "Combat Looks", Manifest("Combat Looks", "a1000000-0000-4000-8000-000000000001", "resources", "[1, 1, 0]"));
    InstallPack("resource_packs", "Interface", Manifest("Interface", "c1000000-0000-4000-8000-000000000001", "resources", "[2, 0, 0]"));
    worldPath_ = MakeWorld("w1==", "My World", 1714570000);
  }

  ListPlace World() const { return ListPlace::InWorld(game::ListWorlds(gameFolder()).front()); }
  fs::path WorldFile(const std::string& name) const { return worldPath_ / name; }

  static std::vector<std::pair<std::string, Status>> Statuses(const game::SwitchReport& report) {
    std::vector<std::pair<std::string, Status>> statuses;
    for (const PackSwitch& pack : report.packs) statuses.emplace_back(pack.uuid, pack.status);
    return statuses;
  }

  fs::path worldPath_;
};

// Each state a list may be in, for the list that the change writes: the
// world's resource list (turning on the combat pack, whose resource pack
// comes with it) and the global list (turning on the interface pack).
TEST_F(PackSwitchTest, EveryStateOfAListIsKeptOrRefusedInAWorldAndGlobally) {
  const std::string other = R"({"pack_id": "other", "version": [3, 0, 0], "subpack": "low", "priority": 5})";
  struct Case {
    const char* what;
    const char* content;  // null: no file
    bool readable;
    const char* olderUuid;  // the list holds ours at [1, 0, 0] under this spelling
  };
  const std::string withOther = "[" + other + "]";
  for (bool global : {false, true}) {
    const std::string ours = global ? "c1000000-0000-4000-8000-000000000001" : "a1000000-0000-4000-8000-000000000001";
    const std::vector<long long> version = global ? std::vector<long long>{2, 0, 0} : std::vector<long long>{1, 1, 0};
    const std::string older = "[" + other + R"(, {"subpack": "s", "pack_id": ")" + (global ? "C1000000-0000-4000-8000-000000000001" : "A1000000-0000-4000-8000-000000000001") +
                              R"(", "version": [1, 0, 0]}])";
    for (const Case& c : {Case{"absent", nullptr, true, nullptr}, Case{"empty file", "", true, nullptr},
                          Case{"empty list", "[]", true, nullptr}, Case{"other packs", withOther.c_str(), true, nullptr},
                          Case{"older version of ours", older.c_str(), true, "x"},
                          Case{"malformed", R"([{"pack_id": )", false, nullptr},
                          Case{"not an array", R"({"pack_id": "a1000000-0000-4000-8000-000000000001"})", false, nullptr}}) {
      SCOPED_TRACE(std::string(c.what) + (global ? ", global" : ", world"));
      fs::remove_all(game() / "minecraftpe");
      for (const char* name : {"world_behavior_packs.json", "world_resource_packs.json",
                               "world_resource_packs.json.bak", "world_behavior_packs.json.bak"}) {
        fs::remove(WorldFile(name));
      }
      const fs::path list = global ? globalList() : WorldFile("world_resource_packs.json");
      if (c.content) WriteText(list, c.content);

      const auto report = global ? game::TurnOn(gameFolder(), ListPlace::Global(), {"c1000000-0000-4000-8000-000000000001"})
                                 : game::TurnOn(gameFolder(), World(), {"b1000000-0000-4000-8000-000000000001"});
      if (!c.readable) {
        EXPECT_NE(report.problem.find(list.string()), std::string::npos) << report.problem;
        EXPECT_FALSE(report.done());
        EXPECT_EQ(ReadText(list), c.content);
        EXPECT_FALSE(fs::exists(list.string() + ".bak"));
        EXPECT_FALSE(fs::exists(WorldFile("world_behavior_packs.json")));
        continue;
      }
      ASSERT_EQ(report.problem, "");
      EXPECT_TRUE(report.done());
      Json expected = Json::array();
      if (c.olderUuid) {
        expected.push_back(Json::parse(other));
        expected.push_back(Json{{"subpack", "s"}, {"pack_id", global ? "C1000000-0000-4000-8000-000000000001" : "A1000000-0000-4000-8000-000000000001"}, {"version", version}});
      } else {
        expected.push_back(Json{{"pack_id", ours}, {"version", version}});
        if (c.content && c.content == withOther) expected.push_back(Json::parse(other));
      }
      EXPECT_EQ(Json::parse(ReadText(list)), expected);
      // The list before the change is kept beside it, once.
      if (c.content) EXPECT_EQ(ReadText(list.string() + ".bak"), c.content);
      else EXPECT_FALSE(fs::exists(list.string() + ".bak"));
      const Status expectedStatus = c.olderUuid ? Status::Updated : Status::TurnedOn;
      if (global) {
        EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"c1000000-0000-4000-8000-000000000001", expectedStatus}}));
      } else {
        EXPECT_EQ(Statuses(report),
                  (std::vector<std::pair<std::string, Status>>{{"a1000000-0000-4000-8000-000000000001", expectedStatus}, {"b1000000-0000-4000-8000-000000000001", Status::TurnedOn}}));
        EXPECT_EQ(Json::parse(ReadText(WorldFile("world_behavior_packs.json"))),
                  (Json::array({Json{{"pack_id", "b1000000-0000-4000-8000-000000000001"}, {"version", {1, 1, 0}}}})));
      }
    }
  }
}

TEST_F(PackSwitchTest, TurningOnAgainChangesNothingAndListsEachPackOnce) {
  WriteText(WorldFile("world_resource_packs.json"),
            R"([{"pack_id": "a1000000-0000-4000-8000-000000000001", "version": [1, 1, 0]}, {"pack_id": "x"}, {"pack_id": "a1000000-0000-4000-8000-000000000001", "version": [1, 0, 0]}])");
  auto report = game::TurnOn(gameFolder(), World(), {"b1000000-0000-4000-8000-000000000001"});
  ASSERT_TRUE(report.done()) << report.problem;
  // The later duplicate goes; the first entry stays where it was.
  EXPECT_EQ(Json::parse(ReadText(WorldFile("world_resource_packs.json"))),
            Json::parse(R"([{"pack_id": "a1000000-0000-4000-8000-000000000001", "version": [1, 1, 0]}, {"pack_id": "x"}])"));
  const std::string behaviour = ReadText(WorldFile("world_behavior_packs.json"));
  const std::string resources = ReadText(WorldFile("world_resource_packs.json"));
  fs::remove(WorldFile("world_resource_packs.json.bak"));

  report = game::TurnOn(gameFolder(), World(), {"b1000000-0000-4000-8000-000000000001", "a1000000-0000-4000-8000-000000000001"});
  ASSERT_TRUE(report.done());
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"a1000000-0000-4000-8000-000000000001", Status::AlreadyOn},
                                                                          {"b1000000-0000-4000-8000-000000000001", Status::AlreadyOn}}));
  // Asked for itself, the resource pack is no companion.
  EXPECT_FALSE(report.packs[0].companion);
  EXPECT_EQ(ReadText(WorldFile("world_behavior_packs.json")), behaviour);
  EXPECT_EQ(ReadText(WorldFile("world_resource_packs.json")), resources);
  EXPECT_FALSE(fs::exists(WorldFile("world_resource_packs.json.bak")));
}

TEST_F(PackSwitchTest, DependenciesInstalledMissingAndInAChain) {
  // A chain of two: top needs middle, middle needs bottom.
  InstallPack("behavior_packs", "Top", Manifest("Top", "d1000000-0000-4000-8000-000000000001", "data", "[1, 0, 0]", R"([{"uuid": "d2000000-0000-4000-8000-000000000002", "version": [1, 0, 0]}])"));
  InstallPack("behavior_packs", "Middle", Manifest("Middle", "d2000000-0000-4000-8000-000000000002", "data", "[1, 0, 0]", R"([{"uuid": "d3000000-0000-4000-8000-000000000003", "version": [1, 0, 0]}])"));
  InstallPack("resource_packs", "Bottom", Manifest("Bottom", "d3000000-0000-4000-8000-000000000003", "resources", "[1, 0, 0]"));
  // Needs a pack that is not installed, and one installed at an older version.
  InstallPack("behavior_packs", "Lonely", Manifest("Lonely", "d4000000-0000-4000-8000-000000000004", "data", "[1, 0, 0]",
                                                   R"([{"uuid": "d5000000-0000-4000-8000-000000000005", "version": [1, 1, 0]}, {"uuid": "d3000000-0000-4000-8000-000000000003", "version": [2, 0, 0]}])"));
  // Two packs that need each other, as an add-on's pair does.
  InstallPack("behavior_packs", "Pair BP", Manifest("Pair BP", "e1000000-0000-4000-8000-000000000001", "data", "[1, 0, 0]", R"([{"uuid": "e2000000-0000-4000-8000-000000000002", "version": [1, 0, 0]}])"));
  InstallPack("resource_packs", "Pair RP", Manifest("Pair RP", "e2000000-0000-4000-8000-000000000002", "resources", "[1, 0, 0]", R"([{"uuid": "e1000000-0000-4000-8000-000000000001", "version": [1, 0, 0]}])"));
  const game::KnownPacks known{{"d5000000-0000-4000-8000-000000000005", {"Away Pack", "/assets/away.mcpack"}}};

  auto report = game::TurnOn(gameFolder(), World(), {"d1000000-0000-4000-8000-000000000001"});
  ASSERT_TRUE(report.done()) << report.problem;
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{
                                  {"d3000000-0000-4000-8000-000000000003", Status::TurnedOn}, {"d2000000-0000-4000-8000-000000000002", Status::TurnedOn}, {"d1000000-0000-4000-8000-000000000001", Status::TurnedOn}}));
  EXPECT_TRUE(report.packs[0].companion);
  EXPECT_TRUE(report.packs[1].companion);
  EXPECT_FALSE(report.packs[2].companion);
  EXPECT_EQ(Json::parse(ReadText(WorldFile("world_behavior_packs.json"))),
            Json::parse(R"([{"pack_id": "d1000000-0000-4000-8000-000000000001", "version": [1, 0, 0]}, {"pack_id": "d2000000-0000-4000-8000-000000000002", "version": [1, 0, 0]}])"));

  const std::string behaviour = ReadText(WorldFile("world_behavior_packs.json"));
  report = game::TurnOn(gameFolder(), World(), {"d4000000-0000-4000-8000-000000000004"}, known);
  EXPECT_FALSE(report.done());
  ASSERT_EQ(report.packs.size(), 1u);
  EXPECT_EQ(report.packs[0].status, Status::NeedsPacks);
  ASSERT_EQ(report.packs[0].needs.size(), 2u);
  EXPECT_EQ(report.packs[0].needs[0].name, "Away Pack");
  EXPECT_EQ(report.packs[0].needs[0].package, "/assets/away.mcpack");
  EXPECT_EQ(report.packs[0].needs[0].version, "1.1.0");
  EXPECT_EQ(report.packs[0].needs[1].name, "Bottom");
  EXPECT_EQ(report.packs[0].needs[1].installedVersion, "1.0.0");
  EXPECT_EQ(ReadText(WorldFile("world_behavior_packs.json")), behaviour);

  // The chain with its bottom gone: the top names what is missing below
  // the middle, and the middle is not turned on for it.
  fs::remove_all(game() / "resource_packs" / "Bottom");
  fs::remove(WorldFile("world_behavior_packs.json"));
  report = game::TurnOn(gameFolder(), World(), {"d1000000-0000-4000-8000-000000000001"});
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"d1000000-0000-4000-8000-000000000001", Status::NeedsPacks}}));
  EXPECT_EQ(report.packs[0].needs.at(0).uuid, "d3000000-0000-4000-8000-000000000003");
  EXPECT_EQ(report.packs[0].needs.at(0).name, "");
  EXPECT_FALSE(fs::exists(WorldFile("world_behavior_packs.json")));

  report = game::TurnOn(gameFolder(), World(), {"e1000000-0000-4000-8000-000000000001", "e2000000-0000-4000-8000-000000000002"});
  ASSERT_TRUE(report.done()) << report.problem;
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"e2000000-0000-4000-8000-000000000002", Status::TurnedOn},
                                                                          {"e1000000-0000-4000-8000-000000000001", Status::TurnedOn}}));
}

TEST_F(PackSwitchTest, PacksGoOnlyWhereTheirKindAndScopeBelong) {
  InstallPack("resource_packs", "World Only", Manifest("World Only", "f1000000-0000-4000-8000-000000000001", "resources", "[1, 0, 0]", "[]", "world"));
  InstallPack("resource_packs", "Global Only", Manifest("Global Only", "f2000000-0000-4000-8000-000000000002", "resources", "[1, 0, 0]", "[]", "global"));
  InstallPack("skin_packs", "Skins", Manifest("Skins", "f3000000-0000-4000-8000-000000000003", "skin_pack"));
  struct Case {
    bool global;
    const char* uuid;
    const char* reason;
  };
  for (const Case& c : {Case{true, "b1000000-0000-4000-8000-000000000001", "a behaviour pack works only in a world, not for the whole game"},
                        Case{true, "f1000000-0000-4000-8000-000000000001", "the pack is made to be turned on in worlds only"},
                        Case{false, "f2000000-0000-4000-8000-000000000002", "the pack is made to be turned on for the whole game only"},
                        Case{false, "f3000000-0000-4000-8000-000000000003", "a skin pack is not turned on: its skins are chosen in the game's dressing room"},
                        Case{true, "f3000000-0000-4000-8000-000000000003", "a skin pack is not turned on: its skins are chosen in the game's dressing room"}}) {
    const auto report = game::TurnOn(gameFolder(), c.global ? ListPlace::Global() : World(), {c.uuid});
    ASSERT_EQ(report.packs.size(), 1u) << c.uuid;
    EXPECT_EQ(report.packs[0].status, Status::NotForPlace) << c.uuid;
    EXPECT_EQ(report.packs[0].reason, c.reason) << c.uuid;
    EXPECT_FALSE(report.done());
  }
  // The behaviour pack's resource pack did not go global on its behalf.
  EXPECT_FALSE(fs::exists(globalList()));
  EXPECT_FALSE(fs::exists(WorldFile("world_resource_packs.json")));

  const auto missing = game::TurnOn(gameFolder(), World(), {"nowhere"});
  EXPECT_EQ(Statuses(missing), (std::vector<std::pair<std::string, Status>>{{"nowhere", Status::NotInstalled}}));
}

TEST_F(PackSwitchTest, TurningOffKeepsTheRestAndSaysWhoStillNeedsThePack) {
  ASSERT_TRUE(game::TurnOn(gameFolder(), World(), {"b1000000-0000-4000-8000-000000000001"}).done());
  WriteText(WorldFile("world_resource_packs.json"),
            R"([{"pack_id": "a1000000-0000-4000-8000-000000000001", "version": [1, 1, 0]}, {"pack_id": "gone", "version": [1, 0, 0], "subpack": "a"}])");

  auto report = game::TurnOff(gameFolder(), World(), {"a1000000-0000-4000-8000-000000000001", "c1000000-0000-4000-8000-000000000001"});
  ASSERT_TRUE(report.done()) << report.problem;
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"a1000000-0000-4000-8000-000000000001", Status::TurnedOff},
                                                                          {"c1000000-0000-4000-8000-000000000001", Status::WasOff}}));
  EXPECT_EQ(report.packs[0].neededBy, std::vector<std::string>{"Combat"});
  EXPECT_EQ(Json::parse(ReadText(WorldFile("world_resource_packs.json"))),
            Json::parse(R"([{"pack_id": "gone", "version": [1, 0, 0], "subpack": "a"}])"));

  // A pack no longer installed is still taken off, by its uuid.
  report = game::TurnOff(gameFolder(), World(), {"gone"});
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"gone", Status::TurnedOff}}));
  EXPECT_EQ(ReadText(WorldFile("world_resource_packs.json")), "[]\n");
  report = game::TurnOff(gameFolder(), World(), {"gone"});
  EXPECT_EQ(Statuses(report), (std::vector<std::pair<std::string, Status>>{{"gone", Status::NotInstalled}}));
  EXPECT_FALSE(report.done());

  WriteText(WorldFile("world_behavior_packs.json"), "[");
  report = game::TurnOff(gameFolder(), World(), {"b1000000-0000-4000-8000-000000000001"});
  EXPECT_NE(report.problem.find("world_behavior_packs.json is not valid JSON"), std::string::npos);
  EXPECT_EQ(ReadText(WorldFile("world_behavior_packs.json")), "[");
}

TEST_F(PackSwitchTest, AListThatCannotBeWrittenPutsTheOthersBack) {
  const std::string resources = R"([{"pack_id": "x", "version": [1, 0, 0]}])";
  WriteText(WorldFile("world_resource_packs.json"), resources);
  WriteText(WorldFile("world_behavior_packs.json"), "[]");
  // The behaviour list's backup cannot be written: a folder is in its place.
  fs::create_directories(WorldFile("world_behavior_packs.json.bak"));

  const auto report = game::TurnOn(gameFolder(), World(), {"b1000000-0000-4000-8000-000000000001"});
  EXPECT_FALSE(report.done());
  EXPECT_NE(report.problem.find("world_behavior_packs.json.bak"), std::string::npos) << report.problem;
  EXPECT_EQ(ReadText(WorldFile("world_resource_packs.json")), resources);
  EXPECT_EQ(ReadText(WorldFile("world_behavior_packs.json")), "[]");
}

TEST_F(PackSwitchTest, WhereAPackIsListed) {
  MakeWorld("w2==", "Second", 1);
  ASSERT_TRUE(game::TurnOn(gameFolder(), World(), {"a1000000-0000-4000-8000-000000000001"}).done());
  WriteText(globalList(), R"([{"pack_id": "a1000000-0000-4000-8000-000000000001", "version": [1, 1, 0]}])");
  WriteText(game() / "minecraftWorlds" / "w2==" / "world_behavior_packs.json", "{");

  const auto listings = game::PlacesListing(gameFolder(), "A1000000-0000-4000-8000-000000000001");
  EXPECT_EQ(listings.places, (std::vector<std::string>{"\"My World\"", "the whole game"}));
  ASSERT_EQ(listings.unreadable.size(), 1u);
  EXPECT_NE(listings.unreadable[0].find("w2==/world_behavior_packs.json"), std::string::npos);

  EXPECT_EQ(game::ListsProblem(gameFolder(), World(), {packages::PackKind::Behavior}), "");
  WriteText(WorldFile("world_behavior_packs.json"), "7");
  EXPECT_EQ(game::ListsProblem(gameFolder(), World(), {packages::PackKind::Resources}), "");
  EXPECT_NE(game::ListsProblem(gameFolder(), World(), {packages::PackKind::Resources, packages::PackKind::Behavior}), "");
}

}  // namespace
