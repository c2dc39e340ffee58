// The file layer: path joins, atomic whole-file writes and their faults.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

namespace fs = std::filesystem;

TEST(CombineTest, Table) {
  struct Case {
    const char* first;
    const char* second;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"/data", "file.bin", "/data/file.bin"},
      {"/data/", "file.bin", "/data/file.bin"},
      {"/data//", "file.bin", "/data/file.bin"},
      {"/data", "sub/file.bin", "/data/sub/file.bin"},
      {"/data", "/abs/file.bin", "/abs/file.bin"},
      {"", "file.bin", "file.bin"},
      {"/data", "", "/data"},
      {"", "", ""},
      {"/", "file.bin", "/file.bin"},
      {"relative", "file.bin", "relative/file.bin"},
      {"/data", "a/", "/data/a/"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(engine::files::Combine(c.first, c.second), c.expected) << '"' << c.first << "\" + \"" << c.second << '"';
  }
}

class FilesTest : public EngineFixture {
 protected:
  std::string Data(const std::string& name) { return (dataDir() / name).string(); }
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> DataFiles() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dataDir())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FilesTest, FoldersComeFromTheOptions) {
  EXPECT_EQ(engine::files::PersistentDataPath(), dataDir().string());
  EXPECT_EQ(engine::files::StreamingAssetsPath(), assetsDir().string());
}

TEST_F(FilesTest, WriteReplacesWholeAndExistsSeesOnlyFiles) {
  engine::files::WriteAllBytes(Data("a.bin"), Bytes("first"));
  engine::files::WriteAllBytes(Data("a.bin"), Bytes("second copy"));
  EXPECT_EQ(Read(Data("a.bin")), "second copy");
  EXPECT_TRUE(engine::files::Exists(Data("a.bin")));
  EXPECT_FALSE(engine::files::Exists(dataDir().string()));
  EXPECT_FALSE(engine::files::Exists(Data("none.bin")));
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"a.bin"});
}

TEST_F(FilesTest, FailuresThrowNamingPathAndReason) {
  struct Case {
    const char* name;
    std::function<void(engine::Runtime&)> setUp;
    std::string path;
    std::string message;
  };
  const std::string missingFolder = Data("no/such/folder/a.bin");
  const std::vector<Case> cases = {
      {"missing folder", [](engine::Runtime&) {}, missingFolder,
       "Cannot write file: No such file or directory: " + missingFolder},
      {"read-only data folder",
       [](engine::Runtime& r) {
         auto f = r.fileFaults();
         f.dataReadOnly = true;
         r.SetFileFaults(f);
       },
       Data("a.bin"), "Cannot write file: Read-only file system: " + Data("a.bin")},
      {"a folder in the way",
       [this](engine::Runtime&) { fs::create_directory(dataDir() / "dir"); }, Data("dir"),
       "Cannot write file: Is a directory: " + Data("dir")},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    c.setUp(runtime());
    try {
      engine::files::WriteAllBytes(c.path, Bytes("x"));
      ADD_FAILURE() << "no IoError";
    } catch (const engine::files::IoError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(FilesTest, AFullDiskLeavesTheEarlierCopyWholeAndNoTemporaryFile) {
  engine::files::WriteAllBytes(Data("skin.png"), Bytes("old picture"));
  auto faults = runtime().fileFaults();
  faults.diskFreeBytes = 4;
  runtime().SetFileFaults(faults);
  try {
    engine::files::WriteAllBytes(Data("skin.png"), Bytes("a much longer new picture"));
    ADD_FAILURE() << "no IoError";
  } catch (const engine::files::IoError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot write file: No space left on device: " + Data("skin.png"));
  }
  EXPECT_EQ(Read(Data("skin.png")), "old picture");
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"skin.png"});
}

TEST_F(FilesTest, AFolderThatCannotBeSyncedAfterTheRenameIsReported) {
  engine::files::WriteAllBytes(Data("answer.json"), Bytes("old"));
  auto faults = runtime().fileFaults();
  faults.folderSyncFails = true;
  runtime().SetFileFaults(faults);
  try {
    engine::files::WriteAllBytes(Data("answer.json"), Bytes("new"));
    ADD_FAILURE() << "no IoError";
  } catch (const engine::files::IoError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot write file: cannot sync its folder: Input/output error: " + Data("answer.json"));
  }
  EXPECT_EQ(Read(Data("answer.json")), "new") << "renamed, but its name may not last a crash";
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"answer.json"});
}

TEST_F(FilesTest, WritesUseUpTheFreeSpace) {
  auto faults = runtime().fileFaults();
  faults.diskFreeBytes = 10;
  runtime().SetFileFaults(faults);
  engine::files::WriteAllBytes(Data("a"), Bytes("123456"));  // 4 left
  EXPECT_EQ(runtime().fileFaults().diskFreeBytes, 4u);
  EXPECT_THROW(engine::files::WriteAllBytes(Data("b"), Bytes("12345")), engine::files::IoError);
  engine::files::WriteAllBytes(Data("a"), Bytes("12"));  // replacing gives 6 back
  EXPECT_EQ(runtime().fileFaults().diskFreeBytes, 8u);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"a"});
}

TEST_F(FilesTest, ReadOnlyDataDoesNotStopWritesElsewhere) {
  auto faults = runtime().fileFaults();
  faults.dataReadOnly = true;
  runtime().SetFileFaults(faults);
  const std::string elsewhere = (assetsDir() / "x.bin").string();
  engine::files::WriteAllBytes(elsewhere, Bytes("ok"));
  EXPECT_EQ(Read(elsewhere), "ok");
  // A sibling folder whose name starts like the data folder is elsewhere too.
  fs::create_directories(dataDir().string() + "2");
  engine::files::WriteAllBytes(dataDir().string() + "2/y", Bytes("ok"));
}

}  // namespace
