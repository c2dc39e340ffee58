// Temporary names of whole-file writes and the clean-up of those that a
// killed writer left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/temporary_files.h"
#include "platform/engine/files.h"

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

TEST(TemporaryFileWriterTest, ReadsTheWriterOfTheNamesItMakes) {
  const std::string made = fs::path(engine::files::TemporaryNameFor("/data/pack.mcpack")).filename().string();
  EXPECT_EQ(engine::files::TemporaryFileWriter(made), static_cast<long>(::getpid()));

  struct Case {
    const char* name;
    long writer;  // 0: not a temporary name
  };
  const std::vector<Case> cases = {
      {".pack.mcpack.tmp-123-0", 123},
      {".a.tmp-1-99", 1},
      {".name.with.dots.tmp-77-3", 77},
      {"pack.mcpack.tmp-123-0", 0},  // no leading dot
      {"..tmp-123-0", 0},            // no name
      {".pack.tmp-123", 0},          // no counter
      {".pack.tmp--0", 0},
      {".pack.tmp-12a-0", 0},
      {".pack.tmp-0-0", 0},
      {".pack.mcpack", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    const auto writer = engine::files::TemporaryFileWriter(c.name);
    if (c.writer == 0) {
      EXPECT_FALSE(writer) << c.name;
    } else {
      EXPECT_EQ(writer, c.writer) << c.name;
    }
  }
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

TEST_F(StaleTemporariesTest, RemovesOnlyWhatEndedWritersLeft) {
  const long ended = EndedProcessId();
  const std::string stale = ".skin.png.tmp-" + std::to_string(ended) + "-0";
  const std::string ours = fs::path(engine::files::TemporaryNameFor(folder_ / "skin.png")).filename().string();
  const std::string running = ".skin.png.tmp-" + std::to_string(::getppid()) + "-4";
  for (const std::string& name : {stale, ours, running, std::string("skin.png"), std::string(".hidden")})
    Touch(folder_ / name);
  fs::create_directory(folder_ / (".dir.tmp-" + std::to_string(ended) + "-1"));

  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_), 1u);

  EXPECT_FALSE(fs::exists(folder_ / stale));
  for (const std::string& name : {ours, running, std::string("skin.png"), std::string(".hidden")})
    EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  EXPECT_TRUE(fs::exists(folder_ / (".dir.tmp-" + std::to_string(ended) + "-1")));
}

TEST_F(StaleTemporariesTest, AMissingFolderHasNone) {
  EXPECT_EQ(engine::files::RemoveStaleTemporaries(folder_ / "never-made"), 0u);
}

TEST(FileNameProblemTest, RefusesEveryNameThatLeavesItsFolder) {
  for (const char* good : {"furn.mcpack", ".png", "quellmarjavaskin1.png", "a b.mcaddon", "..x"})
    EXPECT_EQ(engine::files::FileNameProblem(good), "") << good;
  const std::vector<std::string> bad = {"", ".", "..", "/etc/passwd", "../x.mcpack", "sub/x.png",
                                        std::string("a\0b", 3)};
  for (const std::string& name : bad) EXPECT_NE(engine::files::FileNameProblem(name), "") << name;
}

}  // namespace
