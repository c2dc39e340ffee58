// Reading packages: the shipped ones are whole, and every kind of crafted
// bad archive is refused with the problem that names it.
#include "desktop/packages/package_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/packages/zip_package_reader.h"
#include "package_fixture.h"

namespace {

using namespace package_test;
using packages::PackKind;
using packages::Problem;

class PackageScanTest : public PackageFixture {};

int CountKind(const packages::Contents& contents, PackKind kind) {
  return static_cast<int>(std::count_if(contents.packs.begin(), contents.packs.end(),
                                        [&](const packages::PackInfo& pack) { return pack.kind == kind; }));
}

TEST_F(PackageScanTest, ShippedPackagesAreWholeWithTheirPacks) {
  struct Shipped {
    const char* file;
    int behavior, resources;
  };
  for (const Shipped& s : {Shipped{"1quellmarjavaPCGui.mcpack", 0, 1}, Shipped{"2quellmarjavaJavaCombatBP.mcpack", 1, 0},
                           Shipped{"3quellmarjavaJavaCombatRP.mcpack", 0, 1},
                           Shipped{"4quellmarjava3dcombat.mcaddon", 1, 1}, Shipped{"furn.mcpack", -1, -1}}) {
    SCOPED_TRACE(s.file);
    const auto contents = packages::ReadPackageFile(ShippedPackage(s.file).string());
    ASSERT_TRUE(contents.ok()) << contents.detail;
    ASSERT_FALSE(contents.packs.empty());
    if (s.behavior >= 0) {
      EXPECT_EQ(CountKind(contents, PackKind::Behavior), s.behavior);
      EXPECT_EQ(CountKind(contents, PackKind::Resources), s.resources);
    }
    for (const auto& pack : contents.packs) {
      EXPECT_FALSE(pack.uuid.empty());
      EXPECT_FALSE(pack.name.empty());
      EXPECT_NE(pack.name.rfind("pack.", 0), 0u) << "a text key is shown as its English text: " << pack.name;
      EXPECT_FALSE(pack.version.empty());
    }
  }
}

TEST_F(PackageScanTest, BytesInMemoryReadLikeTheFile) {
  const auto file = ShippedPackage("4quellmarjava3dcombat.mcaddon");
  const std::string bytes = ReadText(file);
  packages::ZipPackageReader reader;
  const auto fromBytes =
      reader.Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const auto fromFile = reader.ReadFile(file.string());
  ASSERT_TRUE(fromBytes.ok()) << fromBytes.detail;
  ASSERT_EQ(fromBytes.packs.size(), fromFile.packs.size());
  for (size_t i = 0; i < fromBytes.packs.size(); ++i) {
    EXPECT_EQ(fromBytes.packs[i].uuid, fromFile.packs[i].uuid);
    EXPECT_EQ(fromBytes.packs[i].folder, fromFile.packs[i].folder);
  }
  EXPECT_EQ(reader.Read({}).problem, Problem::NotAnArchive);
}

TEST_F(PackageScanTest, PacksAreTheOutermostFoldersWithAManifest) {
  ZipBuilder zip;
  zip.Manifest("", "Root", "u-root", "resources")
      .File("textures/a.png", "png")
      .Manifest("subpacks/low/", "Inner", "u-inner", "resources")  // part of the root pack
      .File("readme.txt", "hello");
  const auto contents = packages::ReadPackageFile(Make("root.mcpack", zip).string());
  ASSERT_TRUE(contents.ok()) << contents.detail;
  ASSERT_EQ(contents.packs.size(), 1u);
  EXPECT_EQ(contents.packs[0].folder, "");
  EXPECT_EQ(contents.packs[0].name, "Root");

  ZipBuilder addon;
  addon.Manifest("a/BP/", "Behaviour", "u-1", "data")
      .Manifest("b/", "Skins", "u-2", "skin_pack")
      .Manifest("c/", "Scripts", "u-3", "script");
  const auto three = packages::ReadPackageFile(Make("three.mcaddon", addon).string());
  ASSERT_TRUE(three.ok()) << three.detail;
  EXPECT_EQ(CountKind(three, PackKind::Behavior), 2);
  EXPECT_EQ(CountKind(three, PackKind::Skins), 1);
}

struct BadCase {
  const char* name;
  std::function<void(ZipBuilder&)> build;  // a valid pack is there already
  Problem problem;
  const char* detail;  // a part of the detail
};
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadPackageTest : public PackageFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPackageTest, IsRefusedWithTheProblemNamed) {
  const BadCase& c = GetParam();
  ZipBuilder zip;
  zip.Manifest("Pack/", "Pack", "u-pack", "resources").File("Pack/a.txt", "a");
  c.build(zip);
  const auto contents = packages::ReadPackageFile(Make("bad.mcpack", zip).string());
  EXPECT_EQ(contents.problem, c.problem) << contents.detail;
  EXPECT_NE(contents.detail.find(c.detail), std::string::npos) << contents.detail;
  EXPECT_TRUE(contents.packs.empty());
}

const std::string kZeros(20 << 20, '\0');

INSTANTIATE_TEST_SUITE_P(
    Crafted, BadPackageTest,
    ::testing::Values(
        BadCase{"DotDot", [](ZipBuilder& z) { z.File("Pack/../../evil.txt", "x"); }, Problem::UnsafeEntry,
                "leaves the package's folder"},
        BadCase{"Absolute", [](ZipBuilder& z) { z.File("/etc/evil", "x"); }, Problem::UnsafeEntry, "is absolute"},
        BadCase{"Drive", [](ZipBuilder& z) { z.File("C:/evil", "x"); }, Problem::UnsafeEntry, "names a drive"},
        BadCase{"Backslash", [](ZipBuilder& z) { z.File("Pack\\..\\evil", "x"); }, Problem::UnsafeEntry,
                "backslash"},
        BadCase{"Link", [](ZipBuilder& z) { z.Special("Pack/link", "/etc/passwd", S_IFLNK | 0777); },
                Problem::UnsafeEntry, "is a link"},
        BadCase{"Device", [](ZipBuilder& z) { z.Special("Pack/fifo", "", S_IFIFO | 0644); }, Problem::UnsafeEntry,
                "is a device"},
        BadCase{"TooManyEntries",
                [](ZipBuilder& z) {
                  for (int i = 0; i < 20000; ++i) z.File("Pack/f" + std::to_string(i), "", false);
                },
                Problem::TooLarge, "entries, more than 20000"},
        BadCase{"Bomb", [](ZipBuilder& z) { z.File("Pack/zeros.bin", kZeros); }, Problem::TooLarge, "ratio"},
        BadCase{"BadJson", [](ZipBuilder& z) { z.File("Other/manifest.json", "{\"header\": "); },
                Problem::BadManifest, "Other/manifest.json is not valid JSON"},
        BadCase{"NoUuid", [](ZipBuilder& z) { z.File("Other/manifest.json", R"({"header": {"name": "x"}})"); },
                Problem::BadManifest, "no header uuid"},
        BadCase{"DeepJson",
                [](ZipBuilder& z) { z.File("Other/manifest.json", std::string(9000, '[') + std::string(9000, ']')); },
                Problem::BadManifest, "nested too deeply"},
        BadCase{"WorldTemplate",
                [](ZipBuilder& z) { z.Manifest("World/", "W", "u-w", "world_template"); }, Problem::BadManifest,
                "(world_template)"},
        BadCase{"SameUuidTwice", [](ZipBuilder& z) { z.Manifest("Copy/", "Copy", "u-pack", "resources"); },
                Problem::BadManifest, "two packs of the package have the uuid u-pack"}),
    [](const ::testing::TestParamInfo<BadCase>& test) { return test.param.name; });

TEST_F(PackageScanTest, FilesThatAreNoPackageAreRefused) {
  const std::string real = ReadText(ShippedPackage("4quellmarjava3dcombat.mcaddon"));
  ZipBuilder noManifest;
  noManifest.File("textures/a.png", "png");
  struct Case {
    const char* name;
    fs::path path;
    Problem problem;
  };
  fs::create_directory(root() / "folder.mcpack");
  for (const Case& c : {Case{"empty", MakeRaw("empty.mcpack", ""), Problem::NotAnArchive},
                        Case{"text", MakeRaw("text.mcpack", "not a zip at all"), Problem::NotAnArchive},
                        Case{"cut", MakeRaw("cut.mcaddon", real.substr(0, real.size() / 2)), Problem::NotAnArchive},
                        Case{"missing", root() / "missing.mcpack", Problem::NotAnArchive},
                        Case{"folder", root() / "folder.mcpack", Problem::NotAnArchive},
                        Case{"no manifest", Make("plain.mcpack", noManifest), Problem::NoManifest}}) {
    const auto contents = packages::ReadPackageFile(c.path.string());
    EXPECT_EQ(contents.problem, c.problem) << c.name << ": " << contents.detail;
    EXPECT_FALSE(contents.detail.empty()) << c.name;
  }
}

TEST_F(PackageScanTest, AnEntryNamedTwiceIsRefused) {
  // libzip will not write two entries of one name; the second is renamed
  // in the archive's bytes (both of its headers) instead.
  ZipBuilder zip;
  zip.Manifest("", "Pack", "u-pack", "resources").File("a.txt", "one").File("b.txt", "two");
  std::string bytes = ReadText(Make("twice.mcpack", zip));
  for (size_t at = bytes.find("b.txt"); at != std::string::npos; at = bytes.find("b.txt", at)) bytes[at] = 'a';
  const auto contents = packages::ReadPackageFile(MakeRaw("twice.mcpack", bytes).string());
  // libzip itself already refuses such an archive.
  EXPECT_FALSE(contents.ok());
  EXPECT_TRUE(contents.packs.empty());
}

TEST_F(PackageScanTest, AnEntryWhoseDataIsDamagedCannotBeRead) {
  ZipBuilder zip;
  zip.Manifest("", "Pack", "u-pack", "resources");
  std::string bytes = ReadText(Make("ok.mcpack", zip));
  // The manifest is stored deflated right after its local header; flipping
  // bytes in its data breaks the checksum or the stream.
  for (size_t i = 60; i < 90 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  const auto contents = packages::ReadPackageFile(MakeRaw("damaged.mcpack", bytes).string());
  EXPECT_FALSE(contents.ok());
  EXPECT_EQ(contents.problem, Problem::BadManifest) << contents.detail;
}

}  // namespace
