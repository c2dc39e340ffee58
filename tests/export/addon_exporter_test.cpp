// The add-on exporter: which add-on each press exports, the copy in the
// data folder, the hand-off, and every way the copy can fail.
#include "export/AddonExporter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "export_fixture.h"
#include "platform/content_opener.h"

namespace {

using export_test::ExportFixture;
using export_test::FilesIn;
using export_test::ReadFile;

const std::string& FileNameOf(int addon) {
  switch (addon) {
    case 1: return Catalogue::FileName1;
    case 2: return Catalogue::FileName2;
    case 3: return Catalogue::FileName3;
    default: return Catalogue::FileName4;
  }
}

class AddonExporterTest : public ExportFixture {
 protected:
  void SetUp() override {
    // Each package differs in size and bytes, so a wrong choice shows.
    for (int addon = 1; addon <= 4; ++addon) {
      packages[addon] = PutPackage(FileNameOf(addon), 1000 + 137 * addon, addon);
    }
    exporter = Object("Export")->AddComponent<AddonExporter>();
    frames(1);
  }

  void Press(int button) {
    switch (button) {
      case 1: exporter->OpenFile1(); break;
      case 2: exporter->OpenFile2(); break;
      default: exporter->OpenFile3(); break;
    }
  }

  std::string packages[5];
  AddonExporter* exporter = nullptr;
};

struct PressCase {
  const char* name;
  int button;    // 1, 2, 3: OpenFile1, OpenFile2, OpenFile3
  int selected;  // SelectMod.MOD at the press
  int exported;  // the add-on that must arrive
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class AddonExporterPressTest : public AddonExporterTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(AddonExporterPressTest, CopiesTheAddOnByteForByteAndHandsTheCopyOff) {
  const PressCase& c = GetParam();
  SelectMod::MOD = c.selected;

  Press(c.button);
  Settle();

  const std::string& fileName = FileNameOf(c.exported);
  const auto target = DataFile(fileName);
  EXPECT_EQ(ReadFile(target), packages[c.exported]);
  EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{fileName}) << "only the chosen add-on is copied";
  ASSERT_EQ(opener.handOffs().size(), 1u);
  EXPECT_EQ(opener.handOffs()[0].path, target.string());
  EXPECT_EQ(opener.handOffs()[0].content, packages[c.exported]) << "the copy is complete when it is handed off";
  EXPECT_TRUE(logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Presses, AddonExporterPressTest,
                         ::testing::Values(PressCase{"OpenFile1_Mod1", 1, 1, 1}, PressCase{"OpenFile1_Mod2", 1, 2, 2},
                                           PressCase{"OpenFile1_Mod3", 1, 3, 3}, PressCase{"OpenFile1_Mod4", 1, 4, 4},
                                           PressCase{"OpenFile2_Mod4", 2, 4, 2}, PressCase{"OpenFile2_Mod0", 2, 0, 2},
                                           PressCase{"OpenFile3_Mod4", 3, 4, 3}, PressCase{"OpenFile3_Mod1", 3, 1, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AddonExporterTest, OpenFile1WithoutAChosenAddOnDoesNothing) {
  for (int selected : {0, 5, -1}) {
    SelectMod::MOD = selected;
    exporter->OpenFile1();
    Settle();
    EXPECT_TRUE(FilesIn(dataDir()).empty()) << selected;
    EXPECT_TRUE(opener.handOffs().empty()) << selected;
    EXPECT_TRUE(traceLines().empty()) << "no read, no log line for " << selected;
  }
}

TEST_F(AddonExporterTest, TheReadIsSentAtThePressAndTheCopyFollowsOnALaterFrame) {
  exporter->OpenFile2();
  EXPECT_FALSE(std::filesystem::exists(DataFile(Catalogue::FileName2))) << "the write waits for the read";
  Settle();
  EXPECT_EQ(ReadFile(DataFile(Catalogue::FileName2)), packages[2]);
}

TEST_F(AddonExporterTest, AnEarlierCopyIsReplacedWholeNeverAppendedTo) {
  const auto target = DataFile(Catalogue::FileName3);
  const std::string earlier = export_test::PackageBytes(packages[3].size() * 3, 99);
  { std::ofstream(target, std::ios::binary) << earlier; }

  exporter->OpenFile3();
  Settle();

  EXPECT_EQ(ReadFile(target), packages[3]);
  EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{Catalogue::FileName3}) << "no temporary file";
  EXPECT_EQ(opener.paths(), std::vector<std::string>{target.string()}) << "the hand-off still takes place";
  EXPECT_EQ(opener.handOffs()[0].content, packages[3]) << "only the new copy is handed off";
}

TEST_F(AddonExporterTest, TwoQuickPressesWriteTheSameFileTwiceAndHandItOffTwice) {
  exporter->OpenFile2();
  frames(1);
  exporter->OpenFile2();
  Settle();

  const auto target = DataFile(Catalogue::FileName2);
  EXPECT_EQ(ReadFile(target), packages[2]) << "the second write replaces the first";
  EXPECT_EQ(opener.paths(), (std::vector<std::string>{target.string(), target.string()}));
  for (const auto& handOff : opener.handOffs()) EXPECT_EQ(handOff.content, packages[2]);
}

TEST_F(AddonExporterTest, AMissingAssetIsOneInfoLineAndNoFileNorHandOff) {
  std::filesystem::remove(assetsDir() / Catalogue::FileName1);
  SelectMod::MOD = 1;

  exporter->OpenFile1();
  Settle();

  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("info ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(Catalogue::FileName1), std::string::npos) << "the request's error names the file";
  EXPECT_TRUE(FilesIn(dataDir()).empty());
  EXPECT_TRUE(opener.handOffs().empty());
}

// Catalogue names can be set by scenes and scripts; a package name that
// would leave the assets or the data folder is refused before anything is
// read, written or handed off.
TEST_F(AddonExporterTest, APackageNameThatLeavesItsFolderIsRefused) {
  struct Restore {
    std::string kept = Catalogue::FileName1;
    ~Restore() { Catalogue::FileName1 = kept; }
  } restore;
  const std::string outside = (dataDir().parent_path() / "outside.mcpack").string();
  for (const std::string& name : {outside, std::string("../outside.mcpack"), std::string(".."), std::string("")}) {
    SCOPED_TRACE(name);
    Catalogue::FileName1 = name;
    const std::size_t before = logLines().size();
    SelectMod::MOD = 1;
    Press(1);
    Settle();
    EXPECT_TRUE(opener.handOffs().empty());
    EXPECT_FALSE(std::filesystem::exists(outside));
    ASSERT_EQ(logLines().size(), before + 1);
    EXPECT_EQ(logLines().back().rfind("error down: the package file name \"" + name + "\" is refused: ", 0), 0u)
        << logLines().back();
  }
  EXPECT_TRUE(FilesIn(dataDir()).empty());
}

TEST_F(AddonExporterTest, AReadThatBreaksOffWritesNothing) {
  const auto source = (assetsDir() / Catalogue::FileName4).string();
  engine::FileFaults faults;
  faults.readBreaksAfter[source] = 100;
  runtime().SetFileFaults(faults);
  SelectMod::MOD = 4;

  exporter->OpenFile1();
  Settle();

  EXPECT_TRUE(FilesIn(dataDir()).empty()) << "a truncated package is never written";
  EXPECT_TRUE(opener.handOffs().empty());
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("info ", 0), 0u) << lines[0];
}

struct WriteFault {
  const char* name;
  bool readOnly;
  std::optional<std::uint64_t> diskFree;
  const char* reason;

  engine::FileFaults faults() const {
    engine::FileFaults out;
    out.dataReadOnly = readOnly;
    out.diskFreeBytes = diskFree;
    return out;
  }
};
void PrintTo(const WriteFault& c, std::ostream* out) { *out << c.name; }

class AddonExporterWriteFaultTest : public AddonExporterTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(AddonExporterWriteFaultTest, AFailedWriteLeavesNoFileAndNoHandOff) {
  runtime().SetFileFaults(GetParam().faults());

  exporter->OpenFile2();
  Settle();

  EXPECT_TRUE(FilesIn(dataDir()).empty()) << "no part-written file, no temporary file";
  EXPECT_TRUE(opener.handOffs().empty());
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("error ", 0), 0u) << "the exception reaches the engine's log: " << lines[0];
  EXPECT_NE(lines[0].find(GetParam().reason), std::string::npos) << lines[0];
}

TEST_P(AddonExporterWriteFaultTest, AFailedWriteKeepsTheEarlierCopyWhole) {
  const auto target = DataFile(Catalogue::FileName2);
  const std::string earlier = "an earlier, shorter copy";
  { std::ofstream(target, std::ios::binary) << earlier; }
  runtime().SetFileFaults(GetParam().faults());

  exporter->OpenFile2();
  Settle();

  EXPECT_EQ(ReadFile(target), earlier);
  EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{Catalogue::FileName2});
  EXPECT_TRUE(opener.handOffs().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, AddonExporterWriteFaultTest,
                         ::testing::Values(WriteFault{"ReadOnlyFolder", true, std::nullopt, "Read-only file system"},
                                           WriteFault{"DiskFull", false, 500, "No space left on device"},
                                           WriteFault{"NoSpaceAtAll", false, 0, "No space left on device"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AddonExporterTest, ALargePackageArrivesWhole) {
  const std::string big = PutPackage(Catalogue::FileName1, 24 * 1024 * 1024 + 7, 42);
  SelectMod::MOD = 1;

  exporter->OpenFile1();
  Settle();

  const auto copy = ReadFile(DataFile(Catalogue::FileName1));
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->size(), big.size());
  EXPECT_TRUE(*copy == big);
  EXPECT_EQ(opener.handOffs().size(), 1u);
}

TEST_F(AddonExporterTest, AnExporterDestroyedWhileReadingWritesNothing) {
  exporter->OpenFile3();
  engine::Destroy(exporter->gameObject());
  Settle();

  EXPECT_TRUE(FilesIn(dataDir()).empty());
  EXPECT_TRUE(opener.handOffs().empty());
}

TEST_F(AddonExporterTest, AHandOffThatThrowsReachesTheLogAfterTheCopyIsWritten) {
  opener.throwText = "opener broke";
  exporter->OpenFile2();
  Settle();

  EXPECT_EQ(ReadFile(DataFile(Catalogue::FileName2)), packages[2]);
  const auto lines = logLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("error ", 0), 0u);
  EXPECT_NE(lines[0].find("opener broke"), std::string::npos);
}

// ---- The package check before the hand-off, and what the screen says

class AddonExporterStatusTest : public AddonExporterTest {
 protected:
  void SetUp() override {
    AddonExporterTest::SetUp();
    status = Object("Status")->AddComponent<engine::Text>();
    status->gameObject()->SetActive(false);
    exporter->status = status;
  }
  engine::Text* status = nullptr;
};

TEST_F(AddonExporterStatusTest, APackageThatIsNoAddOnIsRefusedBeforeAnythingIsCopied) {
  reader.answer = fakes::FakePackageReader::Refusal(packages::Problem::NotAnArchive, "not a readable zip archive");
  runtime().SetLanguage("ru");
  const auto target = DataFile(Catalogue::FileName2);
  const std::string earlier = "an earlier copy of the package";
  for (const bool copyBefore : {false, true}) {
    SCOPED_TRACE(copyBefore ? "over an earlier copy" : "no earlier copy");
    if (copyBefore) std::ofstream(target, std::ios::binary) << earlier;

    exporter->OpenFile2();
    Settle();

    ASSERT_FALSE(reader.readFiles().empty());
    EXPECT_EQ(reader.readFiles().back(), (assetsDir() / Catalogue::FileName2).string())
        << "the package is looked at where it is shipped";
    EXPECT_EQ(reader.readFileContents().back(), packages[2]);
    if (copyBefore) {
      EXPECT_EQ(ReadFile(target), earlier) << "the earlier copy stays whole";
      EXPECT_EQ(FilesIn(dataDir()), std::vector<std::string>{Catalogue::FileName2}) << "no temporary file";
    } else {
      EXPECT_TRUE(FilesIn(dataDir()).empty());
    }
    EXPECT_TRUE(opener.handOffs().empty());
    const auto lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error Package not handed on: " + (assetsDir() / Catalogue::FileName2).string() +
                                ": not a readable zip archive");
    EXPECT_TRUE(status->gameObject()->activeSelf());
    EXPECT_EQ(status->text(), "Пакет аддона повреждён или не является архивом аддона. Он не передан в Minecraft.");
  }
  EXPECT_EQ(logLines().size(), 2u);
}

struct StatusCase {
  const char* name;
  content_opener::HandOff answer;
  const char* language;
  std::vector<std::string> says;  // parts of the status text
};
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class AddonExporterHandOffStatusTest : public AddonExporterStatusTest,
                                       public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AddonExporterHandOffStatusTest, TheScreenSaysWhatBecameOfTheHandOff) {
  const StatusCase& c = GetParam();
  opener.answer = c.answer;
  runtime().SetLanguage(c.language);

  exporter->OpenFile3();
  Settle();

  ASSERT_EQ(opener.handOffs().size(), 1u);
  EXPECT_TRUE(status->gameObject()->activeSelf());
  for (std::string part : c.says) {
    if (part == "PATH") part = DataFile(Catalogue::FileName3).string();
    EXPECT_NE(status->text().find(part), std::string::npos) << "\"" << part << "\" in \"" << status->text() << "\"";
  }
}

using content_opener::HandOff;
using content_opener::Result;
const HandOff kInstalled{Result::InstalledInGame,
                         {{"Look", "1.1.0", packages::PackKind::Resources, "resource_packs/Look", false},
                          {"Logic", "2.0.0", packages::PackKind::Behavior, "behavior_packs/Logic", true}},
                         packages::Problem::None,
                         ""};

HandOff OpenedBy(std::string app, bool game, bool running = false) {
  HandOff handOff{Result::Opened, {}, packages::Problem::None, ""};
  handOff.openedWith = std::move(app);
  handOff.openedByGame = game;
  handOff.gameRunning = running;
  return handOff;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AddonExporterHandOffStatusTest,
    ::testing::Values(
        StatusCase{"InstalledEn", kInstalled, "en",
                   {"Installed in Minecraft: Look 1.1.0.",
                    "A newer version of Logic (2.0.0) was installed already and was kept."}},
        StatusCase{"InstalledAr", kInstalled, "ar", {"تم التثبيت في Minecraft: Look 1.1.0", "Logic (2.0.0)"}},
        StatusCase{"OpenedByTheGameEn", OpenedBy("Minecraft", true), "en",
                   {"The add-on was handed to Minecraft, which imports it."}},
        StatusCase{"OpenedByTheGamePt", OpenedBy("Minecraft", true), "pt-BR",
                   {"O complemento foi enviado ao Minecraft"}},
        StatusCase{"ImportedByTheRunningGameEn", OpenedBy("Minecraft", true, true), "en",
                   {"Minecraft is running, so the add-on was handed to it"}},
        StatusCase{"OpenedByAnotherAppEn", OpenedBy("Archive Manager", false), "en",
                   {"opened with Archive Manager,", "Minecraft did not get it", "PATH"}},
        StatusCase{"OpenedByAnotherAppAr", OpenedBy("Archive Manager", false), "ar",
                   {"فُتحت الإضافة باستخدام Archive Manager", "PATH"}},
        StatusCase{"OpenedByAnUnknownAppRu", OpenedBy("", false), "ru",
                   {"Аддон передан приложению", "Если это не Minecraft", "PATH"}},
        StatusCase{"NoAppEs", {Result::NoApp, {}, packages::Problem::None, ""}, "es",
                   {"Ninguna aplicación pudo abrir el complemento", "PATH"}},
        StatusCase{"RefusedEn", {Result::Refused, {}, packages::Problem::UnsafeEntry, ""}, "en",
                   {"outside the game's folders", "Nothing was installed."}},
        StatusCase{"FailedRu", {Result::Failed, {}, packages::Problem::None, ""}, "ru",
                   {"Не удалось записать аддон в папку Minecraft"}},
        StatusCase{"NoFileUk", {Result::NoFile, {}, packages::Problem::None, ""}, "uk",
                   {"The add-on's package was not found"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AddonExporterStatusTest, AnInstallBehindAnotherSaysSoWhileItWaitsThenWhatBecameOfIt) {
  opener.holdInstalls = true;
  opener.answer = content_opener::HandOff{content_opener::Result::InstalledInGame,
                                          {{"Look", "1.1.0", packages::PackKind::Resources, "resource_packs/Look", false}},
                                          packages::Problem::None,
                                          ""};
  runtime().SetLanguage("es");
  exporter->OpenFile3();
  Settle();
  frames(1);
  ASSERT_EQ(opener.handOffs().size(), 1u);
  EXPECT_EQ(status->text(), "Hay otra instalación en curso en la carpeta de Minecraft; esperando a que termine…");
  frames(5);
  EXPECT_NE(status->text().find("esperando"), std::string::npos) << "it waits as long as the other install runs";

  opener.Release();
  frames(2);
  EXPECT_NE(status->text().find("Instalado en Minecraft: Look"), std::string::npos) << status->text();
}

TEST_F(AddonExporterStatusTest, AMissingAssetOrAFailedWriteIsSaidOnScreenToo) {
  std::filesystem::remove(assetsDir() / Catalogue::FileName1);
  SelectMod::MOD = 1;
  exporter->OpenFile1();
  Settle();
  EXPECT_EQ(status->text(), "The add-on's package could not be read. It was not handed on to Minecraft.");

  engine::FileFaults faults;
  faults.dataReadOnly = true;
  runtime().SetFileFaults(faults);
  exporter->OpenFile2();
  Settle();
  EXPECT_EQ(status->text(), "The add-on could not be saved on this device. Is the storage full?");
  EXPECT_TRUE(opener.handOffs().empty());
}

// The line speaks only of the press under way on the screen on show: a
// press starts it afresh, and a screen shown again gives back the line
// its scene has, whatever an earlier visit said.
TEST_F(AddonExporterStatusTest, TheLineStartsCleanForEachPressAndEachVisit) {
  // Built hidden, as a scene sets its fields before the screen is shown.
  engine::GameObject* screen = Object("Screen");
  screen->SetActive(false);
  auto* line = Object("Line", screen)->AddComponent<engine::Text>();
  line->SetText("Minecraft opens and imports the add-on");
  auto* second = Object("Install", screen)->AddComponent<AddonExporter>();
  second->status = line;
  screen->SetActive(true);
  frames(1);

  opener.answer = OpenedBy("Minecraft", true);
  second->OpenFile3();
  Settle();
  EXPECT_EQ(line->text(), "The add-on was handed to Minecraft, which imports it.");

  screen->SetActive(false);
  screen->SetActive(true);
  EXPECT_EQ(line->text(), "Minecraft opens and imports the add-on") << "a new visit starts clean";

  second->OpenFile3();
  EXPECT_EQ(line->text(), "Minecraft opens and imports the add-on") << "nothing of the last press while this one runs";
  Settle();
  EXPECT_EQ(line->text(), "The add-on was handed to Minecraft, which imports it.");
}

TEST_F(AddonExporterStatusTest, AStatusLineDestroyedDuringTheReadIsLeftAlone) {
  exporter->OpenFile2();
  engine::Destroy(status->gameObject());
  Settle();
  EXPECT_EQ(opener.handOffs().size(), 1u) << "the hand-off still happens";
}

}  // namespace
