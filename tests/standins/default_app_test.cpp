// Which app the desktop opens a file with: the desktop entry's name in the
// device language, whether it is the game's launcher, and xdg-mime's
// answers followed to the entry (a fake xdg-mime here), with every way the
// answer can fail counting as not known.
#include "desktop/standins/default_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "desktop/standins/program_output.h"

namespace {

namespace fs = std::filesystem;
using standins::AppQuery;
using standins::DefaultApp;
using standins::DefaultAppFor;
using standins::ReadDesktopEntry;

struct EntryCase {
  const char* name;
  const char* text;
  const char* id;
  const char* language;
  const char* shown;  // null: no app
  bool isGame;
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class DesktopEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DesktopEntryTest, NameAndGame) {
  const EntryCase& c = GetParam();
  const auto app = ReadDesktopEntry(c.text, c.id, c.language);
  if (!c.shown) {
    EXPECT_FALSE(app.has_value());
    return;
  }
  ASSERT_TRUE(app.has_value());
  EXPECT_EQ(app->name, c.shown);
  EXPECT_EQ(app->isGame, c.isGame);
  EXPECT_EQ(app->desktopId, c.id);
}

constexpr const char* kRoller =
    "[Desktop Entry]\nName=Archive Manager\nName[ru]=Менеджер архивов\nName[pt_BR]=Gerenciador de arquivos\n"
    "Exec=file-roller %U\n[Desktop Action New]\nName=New Archive\n";

INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopEntryTest,
    ::testing::Values(
        EntryCase{"Plain", kRoller, "org.gnome.FileRoller.desktop", "en", "Archive Manager", false},
        EntryCase{"LocalisedName", kRoller, "org.gnome.FileRoller.desktop", "ru", "Менеджер архивов", false},
        EntryCase{"RegionalName", kRoller, "org.gnome.FileRoller.desktop", "pt-BR", "Gerenciador de arquivos", false},
        EntryCase{"RegionFallsToLanguage", kRoller, "org.gnome.FileRoller.desktop", "ru_UA.UTF-8", "Менеджер архивов",
                  false},
        EntryCase{"TheLaunchersEntry", "[Desktop Entry]\nName=Minecraft Bedrock Launcher\nExec=mcpelauncher-ui-qt\n",
                  "mcpelauncher-ui-qt.desktop", "en", "Minecraft Bedrock Launcher", true},
        EntryCase{"TheFlatpak",
                  "[Desktop Entry]\nName=Minecraft Launcher\nExec=/usr/bin/flatpak run io.mrarm.mcpelauncher\n",
                  "other.desktop", "en", "Minecraft Launcher", true},
        EntryCase{"OnlyAnActionHasAName", "[Desktop Entry]\nExec=x\n[Desktop Action A]\nName=Open\n", "x.desktop", "en",
                  nullptr, false},
        EntryCase{"NotAnEntry", "Name=Something\n", "x.desktop", "en", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

class DefaultAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("default_app_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "apps");
    query.applicationFolders = {(root / "none").string(), (root / "apps").string()};
    query.command = {(root / "xdg-mime").string()};
    Answer("application/x-mcpack", "mcpack-viewer.desktop");
  }
  void TearDown() override { fs::remove_all(root); }

  // The fake xdg-mime: the file's type and that type's default app.
  void Answer(const std::string& type, const std::string& app, int status = 0) {
    std::ofstream script(root / "xdg-mime");
    script << "#!/bin/sh\n"
           << "case \"$2\" in\n"
           << "  filetype) printf '%s\\n' '" << type << "' ;;\n"
           << "  default) [ \"$3\" = '" << type << "' ] && printf '%s\\n' '" << app << "' ;;\n"
           << "esac\nexit " << status << "\n";
    script.close();
    fs::permissions(root / "xdg-mime", fs::perms::owner_all);
  }
  void Entry(const fs::path& relative, const std::string& name) {
    fs::create_directories((root / "apps" / relative).parent_path());
    std::ofstream(root / "apps" / relative) << "[Desktop Entry]\nName=" << name << "\nExec=viewer %f\n";
  }

  fs::path root;
  AppQuery query;
};

TEST_F(DefaultAppTest, TheTypesDefaultAppIsFoundByItsEntry) {
  Entry("mcpack-viewer.desktop", "Pack Viewer");
  const auto app = DefaultAppFor("/tmp/a.mcpack", query, "en");
  ASSERT_TRUE(app.has_value());
  EXPECT_EQ(app->name, "Pack Viewer");
  EXPECT_FALSE(app->isGame);

  // An entry id with a dash may live in a prefix folder.
  fs::remove(root / "apps/mcpack-viewer.desktop");
  Entry("mcpack/viewer.desktop", "Pack Viewer in a folder");
  EXPECT_EQ(DefaultAppFor("/tmp/a.mcpack", query, "en")->name, "Pack Viewer in a folder");
}

TEST_F(DefaultAppTest, AnAnswerThatLeadsNowhereIsNotKnown) {
  Entry("mcpack-viewer.desktop", "Pack Viewer");
  struct Case {
    const char* what;
    std::string type, app;
    int status;
  };
  for (const Case& c : {Case{"no default app", "application/x-mcpack", "", 0},
                        Case{"an entry that is not there", "application/x-mcpack", "gone.desktop", 0},
                        Case{"an id that climbs out", "application/x-mcpack", "../apps/mcpack-viewer.desktop", 0},
                        Case{"not an entry id", "application/x-mcpack", "mcpack-viewer", 0},
                        Case{"not a type", "unknown", "mcpack-viewer.desktop", 0},
                        Case{"xdg-mime fails", "application/x-mcpack", "mcpack-viewer.desktop", 5}}) {
    Answer(c.type, c.app, c.status);
    EXPECT_FALSE(DefaultAppFor("/tmp/a.mcpack", query, "en").has_value()) << c.what;
  }
  query.command.clear();
  EXPECT_FALSE(DefaultAppFor("/tmp/a.mcpack", query, "en").has_value()) << "no command";
}

TEST(ProgramOutputTest, TheAnswerOfAProgramThatEndsWell) {
  EXPECT_EQ(standins::ProgramOutput({"/bin/sh", "-c", "printf 'a\\nb'"}, 5), "a\nb");
  EXPECT_FALSE(standins::ProgramOutput({"/bin/sh", "-c", "printf a; exit 2"}, 5).has_value());
  EXPECT_FALSE(standins::ProgramOutput({"addons-no-such-program"}, 5).has_value());
  EXPECT_FALSE(standins::ProgramOutput({"/bin/sh", "-c", "yes"}, 5, 1000).has_value()) << "past its size";
  // A program that never answers, or closes its output and goes on, is
  // ended once its time is up.
  EXPECT_FALSE(standins::ProgramOutput({"/bin/sh", "-c", "exec tail -f /dev/null"}, 0.05).has_value());
  EXPECT_FALSE(standins::ProgramOutput({"/bin/sh", "-c", "exec tail -f /dev/null > /dev/null"}, 0.05).has_value());
}

}  // namespace
