// The packs' icons for the screens: read out of the package (a package
// inside it too), only when whole PNG pictures, kept as files that go
// with their keeper, and read afresh when the package changes.
#include "desktop/packages/pack_icons.h"

#include <gtest/gtest.h>

#include "desktop/packages/zip_archive.h"
#include "package_fixture.h"

namespace {

using package_test::PackageFixture;
using package_test::ReadText;
using package_test::ZipBuilder;

std::string ShippedIcon() {
  const auto archive =
      packages::ZipArchive::OpenFile(package_test::ShippedPackage("4quellmarjava3dcombat.mcaddon").string());
  for (const auto& entry : archive.entries()) {
    if (entry.name == "3dcombat_BP/pack_icon.png") {
      const auto bytes = archive.Read(entry, 1 << 20);
      return std::string(bytes.begin(), bytes.end());
    }
  }
  return "";
}

packages::PackInfo InFolder(const std::string& folder) {
  return {folder, "Pack", "u", "1.0.0", packages::PackKind::Resources};
}

class PackIconsTest : public PackageFixture {};

TEST_F(PackIconsTest, AWholeIconIsKeptAsAFileAndNothingElseIs) {
  const std::string icon = ShippedIcon();
  ASSERT_FALSE(icon.empty());
  std::string innerBytes;
  {
    const auto inner =
        Make("inner.mcpack", ZipBuilder().Manifest("", "Inner", "i-1", "resources").File("pack_icon.png", icon));
    innerBytes = ReadText(inner);
  }
  const auto package = Make("addon.mcaddon", ZipBuilder()
                                                 .Manifest("look/", "Look", "l-1", "resources")
                                                 .File("look/pack_icon.png", icon)
                                                 .Manifest("bare/", "Bare", "b-1", "resources")
                                                 .Manifest("bad/", "Bad", "d-1", "resources")
                                                 .File("bad/pack_icon.png", icon.substr(0, 40))
                                                 .File("inner.mcpack", innerBytes));
  std::string kept;
  {
    packages::PackIcons icons;
    kept = icons.IconOf(package.string(), InFolder("look"));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadText(kept), icon);
    EXPECT_EQ(icons.IconOf(package.string(), InFolder("look")), kept) << "read once";
    EXPECT_EQ(icons.IconOf(package.string(), InFolder("bare")), "");
    EXPECT_EQ(icons.IconOf(package.string(), InFolder("bad")), "") << "a cut picture is none";
    const std::string inner = icons.IconOf(package.string(), InFolder("inner.mcpack"));
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(ReadText(inner), icon);
    EXPECT_EQ(icons.IconOf((root() / "none.mcpack").string(), InFolder("look")), "");
    EXPECT_EQ(icons.IconOf(MakeRaw("junk.mcpack", "not a zip").string(), InFolder("look")), "");
  }
  EXPECT_FALSE(std::filesystem::exists(kept)) << "the files go with their keeper";
}

}  // namespace
