// Temporary names of whole-file writes and the clean-up of those that a
// killed writer left behind: a file goes when no writer holds its lock,
// whatever process id its name carries.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_replacement.h"
#include "engine/temporary_files.h"
#include "platform/engine/files.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: a child that exits at once and is
// reaped, so nothing runs under that id until the system reuses it.
long EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

void Touch(const fs::path& path) { std::ofstream(path) << "part of a picture"; }

TEST(TemporaryNameTest, KnowsTheNamesItMakes) {
  EXPECT_TRUE(engine::files::IsTemporaryName(
      fs::path(engine::files::TemporaryNameFor("/data/pack.mcpack")).filename().string()));

  struct Case {
    const char* name;
    bool temporary;
  };
  const std::vector<Case> cases = {
      {".pack.mcpack.tmp-123-0", true},
      {".a.tmp-1-99", true},
      {".name.with.dots.tmp-77-3", true},
      {"pack.mcpack.tmp-123-0", false},  // no leading dot
      {"..tmp-123-0", false},            // no name
      {".pack.tmp-123", false},          // no counter
      {".pack.tmp--0", false},
      {".pack.tmp-12a-0", false},
      {".pack.mcpack", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::files::IsTemporaryName(c.name), c.temporary) << c.name;
}

class StaleTemporariesTest : public ::testing::Test {
 protected:
  StaleTemporariesTest() : folder_(fs::temp_directory_path() / ("addons-stale-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~StaleTemporariesTest() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(StaleTemporariesTest, RemovesWhatNoWriterHolds) {
  // A write of this process that is under way.
  engine::detail::FileReplacement live((folder_ / "skin.png").string(), nullptr);
  // Left by writers that were killed: one of another process, and one of
  // an earlier run that had this process's id.
  const std::string ended = ".skin.png.tmp-" + std::to_string(EndedProcessId()) + "-0";
  const std::string samePid = ".skin.png.tmp-" + std::to_string(::getpid()) + "-999999";
  for (const std::string& name : {ended, samePid, std::string("skin.png"), std::string(".hidden")})
    Touch(folder_ / name);
  fs::create_directory(folder_ / ".dir.tmp-1-1");
  fs::create_symlink(folder_ / "skin.png", folder_ / ".link.tmp-1-2");

  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_), 2u);

  EXPECT_FALSE(fs::exists(folder_ / ended));
  EXPECT_FALSE(fs::exists(folder_ / samePid));
  EXPECT_TRUE(fs::exists(live.temporaryPath()));
  for (const char* name : {"skin.png", ".hidden", ".dir.tmp-1-1", ".link.tmp-1-2"})
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder_ / name))) << name;
}

TEST_F(StaleTemporariesTest, AWriterInAnotherPidNamespaceKeepsItsFileUntilItEnds) {
  std::vector<std::string> argv = PidNamespaceLauncher();
  if (argv.empty()) GTEST_SKIP() << "unshare cannot make a pid namespace here";
  argv.insert(argv.end(), {FILE_WRITER_PROGRAM, "hold", (folder_ / "skin.png").string()});
  ChildProcess writer(argv);
  const std::string temporary = writer.ReadLine();
  ASSERT_FALSE(temporary.empty()) << "the writer did not start";
  ASSERT_TRUE(fs::exists(temporary));

  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_), 0u) << "its process id means nothing here";
  EXPECT_TRUE(fs::exists(temporary));

  writer.CloseInput();  // it ends as if killed, leaving the file
  EXPECT_EQ(writer.Wait(), 0);
  ASSERT_TRUE(fs::exists(temporary));
  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_), 1u);
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(StaleTemporariesTest, AWriterWhoseFileWasTakenAsItWasMadeMakesAnother) {
  const fs::path path = folder_ / ".skin.png.tmp-1-0";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_), 1u) << "not locked yet";
  EXPECT_FALSE(engine::files::LockNewTemporary(fd)) << "the writer sees its file has no name";
  ::close(fd);
}

TEST_F(StaleTemporariesTest, AMissingFolderHasNone) {
  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_ / "never-made"), 0u);
}

TEST(FileNameProblemTest, RefusesEveryNameThatLeavesItsFolder) {
  for (const char* good : {"furn.mcpack", ".png", "quellmarjavaskin1.png", "a b.mcaddon", "..x"})
    EXPECT_EQ(engine::files::FileNameProblem(good), "") << good;
  const std::vector<std::string> bad = {
      "", ".", "..", "/etc/passwd", "../x.mcpack", "sub/x.png", std::string("a\0b", 3)};
  for (const std::string& name : bad) EXPECT_NE(engine::files::FileNameProblem(name), "") << name;
}

}  // namespace
