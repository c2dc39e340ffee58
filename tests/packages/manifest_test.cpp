// The manifest's name, version and kind as installing reads them, and its
// dependencies and scope as turning it on reads them.
#include "desktop/packages/manifest.h"

#include <gtest/gtest.h>

#include "zip_builder.h"

namespace {

using packages::DisplayName;

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ManifestTest, ANameThatIsATextKeyIsLookedUpInTheEnglishTexts) {
  const std::string texts = "## comment\r\npack.description=About\r\npack.name=VO VOD\t## the title\r\n";
  struct Case {
    const char* name;
    const char* shown;
  };
  for (const Case& c : {Case{"pack.name", "VO VOD"}, Case{"pack.description", "About"}, Case{"pack.other", "pack.other"},
                        Case{"Plain Name", "Plain Name"}, Case{"pack", "pack"}, Case{"", ""}}) {
    EXPECT_EQ(DisplayName(c.name, texts), c.shown) << c.name;
  }
  EXPECT_EQ(DisplayName("pack.name", ""), "pack.name");
}

TEST(ManifestTest, VersionsAreNumbersFromArraysOrText) {
  struct Case {
    const char* version;
    const char* text;  // empty: refused
  };
  for (const Case& c : {Case{"[1, 2, 3]", "1.2.3"}, Case{"\"2.0.0\"", "2.0.0"}, Case{"\"1.4.0-beta\"", "1.4.0"},
                        Case{"[1, -1, 0]", ""}, Case{"\"beta\"", ""}, Case{"7", ""}}) {
    const auto parsed = packages::ParseManifest(Bytes(package_test::ZipBuilder::ManifestText("P", package_test::U("p"), "data", c.version)));
    if (*c.text) {
      ASSERT_TRUE(std::holds_alternative<packages::Manifest>(parsed)) << c.version;
      EXPECT_EQ(packages::VersionText(std::get<packages::Manifest>(parsed).version), c.text);
    } else {
      EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << c.version;
    }
  }
  EXPECT_LT(packages::CompareVersions({1, 9}, {1, 10, 0}), 0);
  EXPECT_EQ(packages::CompareVersions({1, 0}, {1, 0, 0}), 0);
  EXPECT_GT(packages::CompareVersions({2}, {1, 99, 99}), 0);
}

TEST(ManifestTest, TheModulesSayWhereThePackGoes) {
  struct Case {
    const char* type;
    packages::PackKind kind;
  };
  for (const Case& c : {Case{"data", packages::PackKind::Behavior}, Case{"script", packages::PackKind::Behavior},
                        Case{"resources", packages::PackKind::Resources}, Case{"skin_pack", packages::PackKind::Skins}}) {
    const auto parsed = packages::ParseManifest(Bytes(package_test::ZipBuilder::ManifestText("P", package_test::U("p"), c.type)));
    ASSERT_TRUE(std::holds_alternative<packages::Manifest>(parsed)) << c.type;
    EXPECT_EQ(std::get<packages::Manifest>(parsed).kind, c.kind) << c.type;
  }
}

TEST(ManifestTest, DependenciesOnPacksAreReadAndScriptModulesLeftOut) {
  // Dependencies by a uuid that is none are left out, as script modules are.
  const std::string text = R"({"header": {"name": "P", "uuid": "00000000-0000-4000-8000-000000000001", "version": [1, 0, 0], "pack_scope": "world"},
    "modules": [{"type": "data"}],
    "dependencies": [{"uuid": "0000000A-0000-4000-8000-000000000002", "version": [1, 1, 0]}, {"module_name": "@minecraft/server", "version": "2.0.0"},
                     {"uuid": "00000000-0000-4000-8000-000000000003", "version": "2.3.4"}, {"uuid": ""}, 7, {"uuid": "../../x"},
                     {"uuid": "00000000-0000-4000-8000-000000000004"}]})";
  const auto parsed = packages::ParseManifest(Bytes(text));
  ASSERT_TRUE(std::holds_alternative<packages::Manifest>(parsed));
  const auto& manifest = std::get<packages::Manifest>(parsed);
  ASSERT_EQ(manifest.dependencies.size(), 3u);
  EXPECT_EQ(manifest.dependencies[0].uuid, "0000000a-0000-4000-8000-000000000002") << "in lower case, as uuids are matched";
  EXPECT_EQ(manifest.dependencies[0].version, (std::vector<long long>{1, 1, 0}));
  EXPECT_EQ(manifest.dependencies[1].version, (std::vector<long long>{2, 3, 4}));
  EXPECT_EQ(manifest.dependencies[2].uuid, "00000000-0000-4000-8000-000000000004");
  EXPECT_TRUE(manifest.dependencies[2].version.empty());
  EXPECT_EQ(manifest.scope, packages::PackScope::World);

  struct Case {
    const char* scope;
    packages::PackScope read;
  };
  for (const Case& c : {Case{"\"global\"", packages::PackScope::Global}, Case{"\"any\"", packages::PackScope::Any},
                        Case{"\"other\"", packages::PackScope::Any}, Case{"3", packages::PackScope::Any}}) {
    const std::string scoped = std::string(R"({"header": {"uuid": "00000000-0000-4000-8000-000000000001", "version": [1, 0, 0], "pack_scope": )") +
                               c.scope + R"(}, "modules": [{"type": "resources"}]})";
    const auto read = packages::ParseManifest(Bytes(scoped));
    ASSERT_TRUE(std::holds_alternative<packages::Manifest>(read)) << c.scope;
    EXPECT_EQ(std::get<packages::Manifest>(read).scope, c.read) << c.scope;
  }
}

}  // namespace
