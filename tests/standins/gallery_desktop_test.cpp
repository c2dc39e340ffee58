// The desktop gallery: pictures land in <pictures>/<album>/<file> whole,
// permission can be refused, names cannot leave the pictures folder, and
// the pictures folder follows the desktop's XDG settings.
#include "desktop/standins/gallery_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/standins/gallery_folder.h"
#include "export/SaveSkin.h"
#include "startup/Controller.h"
#include "support/runtime_fixture.h"
#include "support/skin_png.h"

namespace {

namespace fs = std::filesystem;
using standins::DesktopGallery;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Everything below a folder, as relative paths.
std::vector<std::string> Tree(const fs::path& folder) {
  std::vector<std::string> out;
  if (!fs::exists(folder)) return out;
  for (auto& entry : fs::recursive_directory_iterator(folder))
    out.push_back(fs::relative(entry.path(), folder).string());
  std::sort(out.begin(), out.end());
  return out;
}

class DesktopGalleryTest : public RuntimeFixture {
 protected:
  DesktopGalleryTest() : pictures(dataDir().parent_path() / "pictures") {
    gallery = std::make_unique<DesktopGallery>(standins::GallerySettings{pictures.string(), true});
    gallery::Install(gallery.get());
  }
  ~DesktopGalleryTest() override { gallery::Install(nullptr); }

  // Saves and runs frames until the gallery answers.
  gallery::SaveResult Save(const std::vector<std::uint8_t>& bytes, const std::string& album, const std::string& file) {
    auto answer = std::make_shared<std::optional<gallery::SaveResult>>();
    gallery->SaveImage(bytes, album, file, [answer](gallery::SaveResult result) { *answer = result; });
    for (int i = 0; i < 10 && !answer->has_value(); ++i) frames(1);
    EXPECT_TRUE(answer->has_value()) << "the gallery never answered";
    return answer->value_or(gallery::SaveResult::Failed);
  }

  std::vector<std::string> traceWithout(const char* prefix) const {
    std::vector<std::string> out;
    for (auto& line : traceLines())
      if (line.rfind(prefix, 0) != 0) out.push_back(line);
    return out;
  }

  fs::path pictures;
  std::unique_ptr<DesktopGallery> gallery;
};

struct NameCase {
  const char* name;
  const char* file;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class GalleryNameTest : public DesktopGalleryTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(GalleryNameTest, SavesThePictureWholeUnderItsName) {
  const std::string name = GetParam().file;
  const std::string picture("\x89PNG\r\n\x1a\n\0\0 picture bytes", 24);

  EXPECT_EQ(Save(Bytes(picture), "Skins Minecraft", name), gallery::SaveResult::Saved);

  EXPECT_EQ(ReadFile(pictures / "Skins Minecraft" / name), picture);
  EXPECT_EQ(Tree(pictures), (std::vector<std::string>{"Skins Minecraft", "Skins Minecraft/" + name}))
      << "no temporary file stays behind";
  EXPECT_EQ(traceLines(), std::vector<std::string>{"gallery save Skins Minecraft/" + name + " 24"});
}

INSTANTIATE_TEST_SUITE_P(Names, GalleryNameTest,
                         ::testing::Values(NameCase{"Plain", "quellmarjavaskin1.png"},
                                           NameCase{"OnlyExtension", ".png"}, NameCase{"TwoDots", "..png"},
                                           NameCase{"Spaces", "skin with spaces.png"},
                                           NameCase{"Cyrillic", "скин.png"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DesktopGalleryTest, TheWriteIsToldInTheNextFrame) {
  std::optional<gallery::SaveResult> answer;
  gallery->SaveImage(Bytes("picture"), "Skins Minecraft", "s.png",
                     [&answer](gallery::SaveResult result) { answer = result; });
  EXPECT_FALSE(answer.has_value()) << "written off the main thread";
  frames(1);
  EXPECT_EQ(answer, gallery::SaveResult::Saved);
  EXPECT_EQ(ReadFile(pictures / "Skins Minecraft" / "s.png"), "picture");
}

TEST_F(DesktopGalleryTest, ASecondSaveReplacesThePictureWhole) {
  ASSERT_EQ(Save(Bytes(std::string(500, 'a')), "Skins Minecraft", "s.png"), gallery::SaveResult::Saved);
  ASSERT_EQ(Save(Bytes("short"), "Skins Minecraft", "s.png"), gallery::SaveResult::Saved);
  EXPECT_EQ(ReadFile(pictures / "Skins Minecraft" / "s.png"), "short");
}

TEST_F(DesktopGalleryTest, ARefusedPermissionStoresNothing) {
  gallery->settings().permissionGranted = false;
  EXPECT_EQ(Save(Bytes("x"), "Skins Minecraft", "s.png"), gallery::SaveResult::PermissionDenied);
  EXPECT_TRUE(Tree(pictures).empty());
  EXPECT_EQ(traceLines(), std::vector<std::string>{"gallery refused Skins Minecraft/s.png"});

  gallery->settings().permissionGranted = true;
  EXPECT_EQ(Save(Bytes("x"), "Skins Minecraft", "s.png"), gallery::SaveResult::Saved)
      << "the setting applies to the next save";
}

struct EscapeCase {
  const char* name;
  const char* album;
  const char* file;
};
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class GalleryEscapeTest : public DesktopGalleryTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(GalleryEscapeTest, ANameThatWouldLeaveThePicturesFolderIsRefused) {
  const EscapeCase& c = GetParam();
  const fs::path root = dataDir().parent_path();
  const auto before = Tree(root);

  EXPECT_EQ(Save(Bytes("x"), c.album, c.file), gallery::SaveResult::Failed);

  EXPECT_EQ(Tree(root), before) << "nothing is written anywhere";
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("error Gallery: ", 0), 0u) << lines[0];
  EXPECT_TRUE(traceWithout("log ").empty()) << "no gallery save line";
}

INSTANTIATE_TEST_SUITE_P(Names, GalleryEscapeTest,
                         ::testing::Values(EscapeCase{"ParentFile", "Skins Minecraft", ".."},
                                           EscapeCase{"DotFile", "Skins Minecraft", "."},
                                           EscapeCase{"EmptyFile", "Skins Minecraft", ""},
                                           EscapeCase{"FileWithFolder", "Skins Minecraft", "../../data/x.png"},
                                           EscapeCase{"AbsoluteFile", "Skins Minecraft", "/tmp/x.png"},
                                           EscapeCase{"ParentAlbum", "..", "x.png"},
                                           EscapeCase{"AlbumWithFolder", "../escape", "x.png"},
                                           EscapeCase{"EmptyAlbum", "", "x.png"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DesktopGalleryTest, AWriteThatFailsIsFailedWithNoPartFile) {
  engine::FileFaults faults;
  faults.diskFreeBytes = 10;
  runtime().SetFileFaults(faults);

  EXPECT_EQ(Save(Bytes(std::string(100, 'p')), "Skins Minecraft", "s.png"), gallery::SaveResult::Failed);

  EXPECT_EQ(Tree(pictures), std::vector<std::string>{"Skins Minecraft"});
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("No space left on device"), std::string::npos) << lines[0];
}

TEST_F(DesktopGalleryTest, ASaveClearsLeftoversOfKilledSavesFromItsAlbumOnly) {
  // Temporary names no writer holds: what saves killed part-way left.
  const std::string leftover = ".s.png.tmp-1-0";
  for (const char* album : {"Skins Minecraft", "Holiday"}) {
    fs::create_directories(pictures / album);
    std::ofstream(pictures / album / leftover) << "part";
  }
  std::ofstream(pictures / leftover) << "part";

  EXPECT_EQ(Save(Bytes("x"), "Skins Minecraft", "s.png"), gallery::SaveResult::Saved);

  EXPECT_FALSE(fs::exists(pictures / "Skins Minecraft" / leftover));
  EXPECT_TRUE(fs::exists(pictures / "Holiday" / leftover)) << "an album the app does not write";
  EXPECT_TRUE(fs::exists(pictures / leftover));
}

TEST_F(DesktopGalleryTest, AnAlbumThatCannotBeMadeIsFailed) {
  fs::create_directories(pictures);
  std::ofstream(pictures / "Skins Minecraft") << "a file where the album should be";
  EXPECT_EQ(Save(Bytes("x"), "Skins Minecraft", "s.png"), gallery::SaveResult::Failed);
  EXPECT_EQ(logLines().size(), 1u);
}

TEST_F(DesktopGalleryTest, ADirectSkinSaveLandsInTheAlbumByteForByte) {
  const std::string skin = support::SkinPng();
  PutAsset("quellmarjavaskin3.png", skin);
  auto* controller = Object("Controller")->AddComponent<Controller>();
  auto* exporter = Object("SaveSkin")->AddComponent<SaveSkin>();
  exporter->_Controller = controller;
  frames(1);

  exporter->SaveSkinToGallery3();
  frames(3);

  EXPECT_EQ(ReadFile(pictures / "Skins Minecraft" / "quellmarjavaskin3.png"), skin);
  EXPECT_TRUE(HasTrace("gallery save Skins Minecraft/quellmarjavaskin3.png " + std::to_string(skin.size())));
}

// The pictures folder.

struct UserDirsCase {
  const char* name;
  const char* text;
  std::optional<std::string> folder;
};
void PrintTo(const UserDirsCase& c, std::ostream* out) { *out << c.name; }

class UserDirsTest : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsTest, ReadsThePicturesEntry) {
  EXPECT_EQ(standins::PicturesFolderFromUserDirs(GetParam().text, "/home/ana"), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UserDirsTest,
    ::testing::Values(UserDirsCase{"HomeRelative", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
                      UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
                      UserDirsCase{"AmongOthers",
                                   "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                   "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n",
                                   "/home/ana/Images"},
                      UserDirsCase{"LastWins", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
                                   "/home/ana/B"},
                      UserDirsCase{"Escaped", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ana/My \"Pics\""},
                      UserDirsCase{"HomeItself", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
                      UserDirsCase{"CommentedOut", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt},
                      UserDirsCase{"Relative", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
                      UserDirsCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
                      UserDirsCase{"Missing", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

// Sets environment variables for one test and puts them back after.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class PicturesFolderTest : public RuntimeFixture {
 protected:
  fs::path home() const { return dataDir().parent_path() / "home"; }
  ScopedEnvironment environment;
};

TEST_F(PicturesFolderTest, FollowsTheEnvironmentThenTheUserDirsThenHome) {
  const fs::path config = home() / "config";
  fs::create_directories(config);
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  environment.Set("HOME", home().string());
  environment.Set("XDG_CONFIG_HOME", config.string());

  environment.Set("XDG_PICTURES_DIR", "/media/pictures");
  EXPECT_EQ(standins::DefaultPicturesFolder(), "/media/pictures");

  environment.Set("XDG_PICTURES_DIR", std::nullopt);
  EXPECT_EQ(standins::DefaultPicturesFolder(), (home() / "Fotos").string());

  environment.Set("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(standins::DefaultPicturesFolder(), (home() / "Pictures").string()) << "no ~/.config/user-dirs.dirs";

  fs::create_directories(home() / ".config");
  std::ofstream(home() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Obrazy\"\n";
  EXPECT_EQ(standins::DefaultPicturesFolder(), (home() / "Obrazy").string());
}

TEST_F(PicturesFolderTest, AnEmptySettingMeansTheDesktopsFolder) {
  environment.Set("XDG_PICTURES_DIR", (home() / "P").string());
  DesktopGallery defaulted;
  EXPECT_EQ(defaulted.picturesFolder(), (home() / "P").string());
}

}  // namespace
