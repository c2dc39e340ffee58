// What an add-on page's badge says of a package's packs in the game's
// folder, for each mix of their states, and the versions it names.
#include "content/installed_state.h"

#include <gtest/gtest.h>

#include "support/runtime_fixture.h"

namespace {

using content::InstalledBadge;
using State = game_link::PackState::State;

game_link::PackState Pack(State state, const char* offered, const char* installed) {
  game_link::PackState pack;
  pack.state = state;
  pack.packageVersion = offered;
  pack.installedVersion = installed;
  return pack;
}

struct BadgeCase {
  const char* name;
  bool known;
  std::vector<game_link::PackState> packs;
  InstalledBadge::Kind kind;
  const char* version;
  const char* english;
};
void PrintTo(const BadgeCase& c, std::ostream* out) { *out << c.name; }

class BadgeTest : public RuntimeFixture, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, SaysWhatTheGameHolds) {
  const BadgeCase& c = GetParam();
  game_link::PackageState state;
  state.known = c.known;
  state.packs = c.packs;
  const InstalledBadge badge = content::BadgeOf(state);
  EXPECT_EQ(badge.kind, c.kind);
  EXPECT_EQ(badge.version, c.version);
  runtime().SetLanguage("en");
  EXPECT_EQ(content::BadgeText(badge), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    States, BadgeTest,
    ::testing::Values(
        BadgeCase{
            "NoGameFolder", false, {Pack(State::SameVersion, "1.2.0", "1.2.0")}, InstalledBadge::Kind::Hidden, "", ""},
        BadgeCase{"NoPacks", true, {}, InstalledBadge::Kind::Hidden, "", ""},
        BadgeCase{"NoneThere",
                  true,
                  {Pack(State::NotInstalled, "1.2.0", ""), Pack(State::NotInstalled, "1.2.0", "")},
                  InstalledBadge::Kind::NotInstalled,
                  "",
                  "Not installed"},
        BadgeCase{"AllThere",
                  true,
                  {Pack(State::SameVersion, "1.2.0", "1.2.0"), Pack(State::SameVersion, "1.2.0", "1.2.0")},
                  InstalledBadge::Kind::Installed,
                  "1.2.0",
                  "Installed 1.2.0"},
        BadgeCase{"NewerThere",
                  true,
                  {Pack(State::NewerInstalled, "1.2.0", "1.10.0")},
                  InstalledBadge::Kind::Installed,
                  "1.10.0",
                  "Installed 1.10.0"},
        BadgeCase{"OneOlder",
                  true,
                  {Pack(State::OlderInstalled, "1.2.0", "1.1.0"), Pack(State::SameVersion, "1.2.0", "1.2.0")},
                  InstalledBadge::Kind::Update,
                  "1.2.0",
                  "Update to 1.2.0"},
        BadgeCase{"OneMissing",
                  true,
                  {Pack(State::SameVersion, "1.1.0", "1.1.0"), Pack(State::NotInstalled, "1.2.0", "")},
                  InstalledBadge::Kind::Update,
                  "1.2.0",
                  "Update to 1.2.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionOrderTest, NumbersNotLetters) {
  EXPECT_TRUE(content::VersionLess("1.2.0", "1.10.0"));
  EXPECT_FALSE(content::VersionLess("1.10.0", "1.2.0"));
  EXPECT_TRUE(content::VersionLess("1.2", "1.2.1"));
  EXPECT_FALSE(content::VersionLess("1.2.0", "1.2"));
  EXPECT_TRUE(content::VersionLess("", "0.0.1"));
}

}  // namespace
