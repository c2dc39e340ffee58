// Reading packages: the shipped ones are whole, and every kind of crafted
// bad archive is refused with the problem that names it.
#include "desktop/packages/package_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/packages/package_rules.h"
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
  zip.Manifest("", "Root", U("root"), "resources")
      .File("textures/a.png", "png")
      .Manifest("subpacks/low/", "Inner", U("inner"), "resources")  // part of the root pack
      .File("readme.txt", "hello");
  const auto contents = packages::ReadPackageFile(Make("root.mcpack", zip).string());
  ASSERT_TRUE(contents.ok()) << contents.detail;
  ASSERT_EQ(contents.packs.size(), 1u);
  EXPECT_EQ(contents.packs[0].folder, "");
  EXPECT_EQ(contents.packs[0].name, "Root");

  ZipBuilder addon;
  addon.Manifest("a/BP/", "Behaviour", U("1"), "data")
      .Manifest("b/", "Skins", U("2"), "skin_pack")
      .Manifest("c/", "Scripts", U("3"), "script");
  const auto three = packages::ReadPackageFile(Make("three.mcaddon", addon).string());
  ASSERT_TRUE(three.ok()) << three.detail;
  EXPECT_EQ(CountKind(three, PackKind::Behavior), 2);
  EXPECT_EQ(CountKind(three, PackKind::Skins), 1);
}

struct BadCase {
  const char* name;
  std::function<void(ZipBuilder&)> build;  // a valid pack is there already
  Problem problem;
  std::string detail;  // a part of the detail
};
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadPackageTest : public PackageFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPackageTest, IsRefusedWithTheProblemNamed) {
  const BadCase& c = GetParam();
  ZipBuilder zip;
  zip.Manifest("Pack/", "Pack", U("pack"), "resources").File("Pack/a.txt", "a");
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
                [](ZipBuilder& z) { z.Manifest("World/", "W", U("w"), "world_template"); }, Problem::BadManifest,
                "(world_template)"},
        BadCase{"UuidThatNamesARelativePath",
                [](ZipBuilder& z) { z.Manifest("Other/", "Evil", "../../../.config/autostart", "resources"); },
                Problem::BadManifest, "not a uuid"},
        BadCase{"UuidThatNamesAnAbsolutePath",
                [](ZipBuilder& z) { z.Manifest("Other/", "Evil", "/home/user/.config/autostart", "resources"); },
                Problem::BadManifest, "not a uuid"},
        BadCase{"NestingBombBehindAComment",
                [](ZipBuilder& z) {
                  z.File("Other/manifest.json",
                         "{\"header\": /*\"*/ " + std::string(9000, '[') + std::string(9000, ']') + "}");
                },
                Problem::BadManifest, "nested too deeply"},
        BadCase{"DeepFolders",
                [](ZipBuilder& z) {
                  std::string name = "Pack/";
                  for (int i = 0; i < 70; ++i) name += "d/";
                  z.File(name + "f.txt", "x");
                },
                Problem::UnsafeEntry, "deeper than 64 folders"},
        BadCase{"NestedPackageWithoutManifest", [](ZipBuilder& z) { z.File("inner.mcpack", "not a zip"); },
                Problem::NotAnArchive, "inner.mcpack inside the package"},
        BadCase{"SameUuidTwice", [](ZipBuilder& z) { z.Manifest("Copy/", "Copy", U("pack"), "resources"); },
                Problem::BadManifest, "two packs of the package have the uuid " + U("pack")}),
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
  zip.Manifest("", "Pack", U("pack"), "resources").File("a.txt", "one").File("b.txt", "two");
  std::string bytes = ReadText(Make("twice.mcpack", zip));
  for (size_t at = bytes.find("b.txt"); at != std::string::npos; at = bytes.find("b.txt", at)) bytes[at] = 'a';
  const auto contents = packages::ReadPackageFile(MakeRaw("twice.mcpack", bytes).string());
  // libzip itself already refuses such an archive.
  EXPECT_FALSE(contents.ok());
  EXPECT_TRUE(contents.packs.empty());
}

TEST_F(PackageScanTest, AnEntryWhoseDataIsDamagedCannotBeRead) {
  ZipBuilder zip;
  zip.Manifest("", "Pack", U("pack"), "resources");
  std::string bytes = ReadText(Make("ok.mcpack", zip));
  // The manifest is stored deflated right after its local header; flipping
  // bytes in its data breaks the checksum or the stream.
  for (size_t i = 60; i < 90 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  const auto contents = packages::ReadPackageFile(MakeRaw("damaged.mcpack", bytes).string());
  EXPECT_FALSE(contents.ok());
  EXPECT_EQ(contents.problem, Problem::BadManifest) << contents.detail;
}

// Bytes that look random to the compressor, so they stay their size.
std::string Noise(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  std::uint32_t state = seed * 2654435761u + 1;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

TEST_F(PackageScanTest, PackagesInsideAnAddOnAreReadUnderTheSameRules) {
  ZipBuilder look, logic;
  look.Manifest("", "Look", U("look"), "resources").File("textures/a.txt", "a");
  logic.Manifest("", "Logic", U("logic"), "data");
  ZipBuilder addon;
  addon.File("Look.mcpack", ReadText(Make("look.mcpack", look)), false)
      .File("Logic.MCPACK", ReadText(Make("logic.mcpack", logic)))
      .Manifest("Plain/", "Plain", U("plain"), "skin_pack");
  const auto contents = packages::ReadPackageFile(Make("set.mcaddon", addon).string());
  ASSERT_TRUE(contents.ok()) << contents.detail;
  std::vector<std::string> found;
  for (const auto& pack : contents.packs) found.push_back(pack.folder + " " + pack.name);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"Logic.MCPACK Logic", "Look.mcpack Look", "Plain Plain"}));

  // The same rules inside: a link in a package inside refuses the whole.
  ZipBuilder linked;
  linked.Manifest("", "Linked", U("linked"), "resources").Special("up", "../../..", S_IFLNK | 0777);
  ZipBuilder carrier;
  carrier.File("linked.mcpack", ReadText(Make("linked.mcpack", linked)));
  const auto refused = packages::ReadPackageFile(Make("carrier.mcaddon", carrier).string());
  EXPECT_EQ(refused.problem, Problem::UnsafeEntry) << refused.detail;
  EXPECT_NE(refused.detail.find("linked.mcpack"), std::string::npos) << refused.detail;

  // One uuid in two packages inside is one uuid twice.
  ZipBuilder twice;
  twice.File("a.mcpack", ReadText(Make("look.mcpack", look))).File("b.mcpack", ReadText(Make("look.mcpack", look)));
  EXPECT_EQ(packages::ReadPackageFile(Make("twice.mcaddon", twice).string()).problem, Problem::BadManifest);
}

TEST_F(PackageScanTest, ManyEntriesJustUnderTheRatioFloorCountAsOneWhole) {
  packages::PackageLimits limits;
  limits.ratioFloorBytes = 64 << 10;
  const std::string zeros((64 << 10) - 1, '\0');
  ZipBuilder bomb;
  bomb.Manifest("", "Pack", U("pack"), "resources");
  for (int i = 0; i < 40; ++i) bomb.File("z/" + std::to_string(i), zeros);
  const auto refused = packages::ReadPackageFile(Make("bomb.mcpack", bomb).string(), limits);
  EXPECT_EQ(refused.problem, Problem::TooLarge) << refused.detail;
  EXPECT_NE(refused.detail.find("the package unpacks from"), std::string::npos) << refused.detail;

  // As much that does not pack down is a package like any other.
  ZipBuilder noise;
  noise.Manifest("", "Pack", U("pack"), "resources");
  for (unsigned i = 0; i < 40; ++i) noise.File("n/" + std::to_string(i), Noise(zeros.size(), i));
  const auto taken = packages::ReadPackageFile(Make("noise.mcpack", noise).string(), limits);
  EXPECT_TRUE(taken.ok()) << taken.detail;
}

TEST(PackageRulesTest, SizesThatWouldWrapTheSumAroundAreTooLarge) {
  packages::PackageTotals totals;
  std::vector<packages::ZipEntry> entries(2);
  entries[0].name = "a";
  entries[0].size = entries[0].compressedSize = 600;
  entries[1].name = "b";
  entries[1].size = entries[1].compressedSize = UINT64_MAX - 500;
  const auto breach = packages::CheckEntries(entries, {}, totals);
  ASSERT_TRUE(breach.has_value());
  EXPECT_EQ(breach->problem, Problem::TooLarge);
}

TEST_F(PackageScanTest, ArchivesWithSizesAfterTheirDataAreRead) {
  RawZip zip;
  zip.WithDescriptors()
      .File("manifest.json", ZipBuilder::ManifestText("Streamed", U("streamed"), "resources"))
      .File("textures/a.txt", "streamed bytes");
  const fs::path path = MakeRaw("streamed.mcpack", zip.Bytes());
  const auto contents = packages::ReadPackageFile(path.string());
  ASSERT_TRUE(contents.ok()) << contents.detail;
  ASSERT_EQ(contents.packs.size(), 1u);
  EXPECT_EQ(contents.packs[0].name, "Streamed");
  const auto archive = packages::ZipArchive::OpenFile(path.string());
  const auto bytes = archive.Read(archive.entries()[1], 100);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "streamed bytes");
}

TEST_F(PackageScanTest, ArchivesThatLieInTheirHeadersAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    Problem problem;
    const char* detail;
  };
  ZipBuilder plain;
  plain.Manifest("", "Pack", U("pack"), "resources").File("secret.txt", "not really secret", false);
  std::string encryptedLocally = ReadText(Make("plain.mcpack", plain));
  SetLocalFlags(encryptedLocally, "secret.txt", 1);
  RawZip overlapping;
  overlapping.WithDescriptors()
      .FirstCoveringSecond()
      .File("textures/a.txt", "a")
      .File("manifest.json", ZipBuilder::ManifestText("Pack", U("pack"), "resources"));
  for (const Case& c : {Case{"encrypted in its local header only", encryptedLocally, Problem::UnsafeEntry, "is encrypted"},
                        Case{"an entry running over the next", overlapping.Bytes(), Problem::NotAnArchive, "overlaps"}}) {
    const auto contents = packages::ReadPackageFile(MakeRaw("lying.mcpack", c.bytes).string());
    EXPECT_EQ(contents.problem, c.problem) << c.name << ": " << contents.detail;
    EXPECT_NE(contents.detail.find(c.detail), std::string::npos) << c.name << ": " << contents.detail;
  }
}

}  // namespace
