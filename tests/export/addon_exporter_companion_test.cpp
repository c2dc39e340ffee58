// An add-on whose packs need another of the app's packages takes that
// package with it: copied and handed off first (deepest first along a
// chain), left out when the game has it already, and, when it cannot go,
// named on the card as still needed while the add-on itself still goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "export/AddonExporter.h"
#include "export/HandOffCard.h"
#include "export_fixture.h"

namespace {

using export_test::ExportFixture;

packages::Contents OnePack(const std::string& name, const std::string& uuid, packages::PackKind kind) {
  return {packages::Problem::None, {}, {{"", name, uuid, "1.0.0", kind}}};
}

game_link::NeededPack Need(const std::string& name, const std::string& uuid, const std::string& package,
                           bool installed = false) {
  game_link::NeededPack need;
  need.name = name;
  need.uuid = uuid;
  need.version = "1.0.0";
  need.package = package;
  need.installed = installed;
  return need;
}

class CompanionTest : public ExportFixture {
 protected:
  void SetUp() override {
    unsigned seed = 0;
    for (const std::string* name : {&Catalogue::FileName2, &Catalogue::FileName3, &Catalogue::FileName4}) {
      ++seed;
      bytes[*name] = PutPackage(*name, 900 + 31 * seed, seed);
    }
    reader.answersByBytes[bytes[Catalogue::FileName2]] = OnePack("Logic", "bp-2", packages::PackKind::Behavior);
    reader.answersByBytes[bytes[Catalogue::FileName3]] = OnePack("Looks", "rp-3", packages::PackKind::Resources);
    reader.answersByBytes[bytes[Catalogue::FileName4]] = OnePack("Base", "rp-4", packages::PackKind::Resources);
    gameLink.gameFolder = true;
    engine::GameObject* holder = Object("HandOff");
    card = holder->AddComponent<HandOffCard>();
    card->card = Object("Card", holder);
    card->message = Object("Message", card->card)->AddComponent<engine::Text>();
    exporter = Object("Export")->AddComponent<AddonExporter>();
    exporter->card = card;
    opener.answer = {content_opener::Result::Opened, {}, packages::Problem::None, ""};
    opener.answer.openedByGame = true;
    frames(1);
  }

  std::vector<std::string> HandedNames() const {
    std::vector<std::string> names;
    for (const std::string& path : opener.paths()) names.push_back(std::filesystem::path(path).filename().string());
    return names;
  }

  std::map<std::string, std::string> bytes;
  HandOffCard* card = nullptr;
  AddonExporter* exporter = nullptr;
};

TEST_F(CompanionTest, ThePackageItNeedsGoesFirstAndTheCardSaysBoth) {
  gameLink.needs = {{Catalogue::FileName2, {Need("Looks", "rp-3", Catalogue::FileName3)}}};
  exporter->OpenFile2();
  frames(6);

  EXPECT_EQ(HandedNames(), (std::vector<std::string>{Catalogue::FileName3, Catalogue::FileName2}));
  EXPECT_EQ(export_test::ReadFile(DataFile(Catalogue::FileName3)), bytes[Catalogue::FileName3]);
  ASSERT_TRUE(card->shown());
  EXPECT_NE(card->message->text().find("Logic needs Looks, so it was installed too."), std::string::npos)
      << card->message->text();
}

TEST_F(CompanionTest, AChainGoesDeepestFirstAndEachPackageOnce) {
  gameLink.needs = {
      {Catalogue::FileName2, {Need("Looks", "rp-3", Catalogue::FileName3), Need("Base", "rp-4", Catalogue::FileName4)}},
      {Catalogue::FileName3, {Need("Base", "rp-4", Catalogue::FileName4)}}};
  exporter->OpenFile2();
  frames(9);
  EXPECT_EQ(HandedNames(),
            (std::vector<std::string>{Catalogue::FileName4, Catalogue::FileName3, Catalogue::FileName2}));
}

TEST_F(CompanionTest, WhatTheGameHasAlreadyStaysAtHome) {
  gameLink.needs = {{Catalogue::FileName2, {Need("Looks", "rp-3", Catalogue::FileName3, true)}}};
  exporter->OpenFile2();
  frames(4);
  EXPECT_EQ(HandedNames(), std::vector<std::string>{Catalogue::FileName2});
  EXPECT_EQ(card->message->text().find("installed too"), std::string::npos);
}

TEST_F(CompanionTest, WhatCannotComeIsNamedAndTheAddOnStillGoes) {
  struct Case {
    const char* what;
    game_link::NeededPack need;
    bool removeAsset;
  };
  for (const Case& c : {Case{"the app has no package for it", Need("Far", "far-1", ""), false},
                        Case{"its package is not in the assets", Need("Looks", "rp-3", Catalogue::FileName3), true},
                        Case{"its package name would leave the folder", Need("Odd", "odd-1", "../x.mcpack"), false}}) {
    SCOPED_TRACE(c.what);
    opener.answer.result = content_opener::Result::InstalledInGame;
    opener.answer.packs = {{"Logic", "1.0.0", packages::PackKind::Behavior, "behavior_packs/Logic", false, "bp-2"}};
    if (c.removeAsset) std::filesystem::remove(assetsDir() / Catalogue::FileName3);
    gameLink.needs = {{Catalogue::FileName2, {c.need}}};
    const std::size_t before = opener.paths().size();
    exporter->OpenFile2();
    frames(6);
    ASSERT_EQ(opener.paths().size(), before + 1);
    EXPECT_EQ(std::filesystem::path(opener.paths().back()).filename(), Catalogue::FileName2);
    EXPECT_NE(card->message->text().find("Logic needs " + c.need.name + ": install it too."), std::string::npos)
        << card->message->text();
  }
}

}  // namespace
