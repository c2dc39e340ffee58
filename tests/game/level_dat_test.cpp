// level.dat read leniently: the two tags the world list needs from a file
// as the game writes it, one cut short, one whose length field is wrong,
// and bytes that are not NBT at all.
#include "desktop/game/level_dat.h"

#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;

using game::ReadLevelDat;
using game_test::GameLevelDat;
using game_test::Nbt;

TEST(LevelDatTest, TheNameAndLastPlayedComeFromAmongTheOtherTags) {
  const auto level = ReadLevelDat(GameLevelDat("My World", 1714570000));
  EXPECT_EQ(level.levelName, "My World");
  ASSERT_TRUE(level.lastPlayed);
  EXPECT_EQ(*level.lastPlayed, 1714570000);
  EXPECT_EQ(level.problem, "");
}

TEST(LevelDatTest, TheLengthFieldIsNotTrusted) {
  Nbt nbt;
  nbt.Tag(10, "").Tag(8, "LevelName").Text("Off").Tag(4, "LastPlayed").Number(77, 8).End();
  for (long long length : {0LL, 3LL, 100000LL, 0xFFFFFFFFLL}) {
    const auto level = ReadLevelDat(nbt.WithHeader(length));
    EXPECT_EQ(level.levelName, "Off") << length;
    EXPECT_EQ(level.lastPlayed.value_or(0), 77) << length;
    EXPECT_EQ(level.problem, "") << length;
  }
}

TEST(LevelDatTest, AFileCutShortKeepsTheTagsBeforeTheCut) {
  const auto whole = GameLevelDat("Cut World", 1714570000);
  struct Case {
    std::size_t keep;
    const char* name;
    bool lastPlayed;
    const char* problem;
  };
  // After LastPlayed's value come 17 bytes: rainLevel (16) and the end.
  const std::size_t afterLastPlayed = whole.size() - 17;
  for (const Case& c : {Case{whole.size() - 1, "Cut World", true, "cut short"},
                        Case{afterLastPlayed - 4, "Cut World", false, "cut short"},
                        Case{12, "", false, "cut short"}, Case{9, "", false, "cut short before its tags"},
                        Case{5, "", false, "cut short before its header ends"}}) {
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep));
    const auto level = ReadLevelDat(cut);
    EXPECT_EQ(level.levelName, c.name) << c.keep;
    EXPECT_EQ(level.lastPlayed.has_value(), c.lastPlayed) << c.keep;
    EXPECT_EQ(level.problem, c.problem) << c.keep;
  }
}

TEST(LevelDatTest, BytesThatAreNotNbtAreAProblemNotACrash) {
  Nbt notCompound;
  notCompound.Tag(8, "").Text("x");
  Nbt unknownTag;
  unknownTag.Tag(10, "").Tag(8, "LevelName").Text("Kept").Tag(42, "what");
  Nbt negativeArray;
  negativeArray.Tag(10, "").Tag(7, "bytes").Number(0xFFFFFFFF, 4);
  Nbt hugeArray;  // a count far past the bytes there are is a cut, not an allocation
  hugeArray.Tag(10, "").Tag(12, "longs").Number(0x7FFFFFFF, 4);
  Nbt endList;  // elements of type End take no bytes: a count of them would never end
  endList.Tag(10, "").Tag(9, "list").Number(0, 1).Number(0x7FFFFFFF, 4);
  Nbt deep;
  deep.Tag(10, "");
  for (int i = 0; i < 200; ++i) deep.Tag(10, "c");
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* name;
    const char* problem;
  };
  for (const Case& c : {Case{"not a compound", notCompound.WithHeader(), "", "not NBT after its header"},
                        Case{"unknown tag", unknownTag.WithHeader(), "Kept", "not NBT past its first tags"},
                        Case{"negative count", negativeArray.WithHeader(), "", "not NBT past its first tags"},
                        Case{"huge count", hugeArray.WithHeader(), "", "cut short"},
                        Case{"list of End", endList.WithHeader(), "", "not NBT past its first tags"},
                        Case{"nested too deep", deep.WithHeader(), "", "not NBT past its first tags"}}) {
    const auto level = ReadLevelDat(c.bytes);
    EXPECT_EQ(level.levelName, c.name) << c.what;
    EXPECT_EQ(level.problem, c.problem) << c.what;
  }
}

TEST(LevelDatTest, WhatTheRunnerWritesReadsBack) {
  const auto level = ReadLevelDat(game::LevelDatBytes("Näme ✓", 1700000000));
  EXPECT_EQ(level.levelName, "Näme ✓");
  EXPECT_EQ(level.lastPlayed.value_or(0), 1700000000);
  EXPECT_EQ(level.problem, "");
}

}  // namespace
