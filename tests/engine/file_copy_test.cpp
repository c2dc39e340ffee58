// The streamed file copy: its outcomes in the words of a read and a write,
// what it leaves at the target on every path, and when the waiting run
// resumes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

namespace fs = std::filesystem;
using Result = engine::FileCopy::Result;
using ReadResult = engine::ReadRequest::Result;

class Carrier : public engine::Component {};

struct Outcome {
  Result result = Result::InProgress;
  ReadResult readResult = ReadResult::InProgress;
  std::string error;
  std::uint64_t resumedInFrame = 0;
};

// Copies, and commits what was copied whole.
engine::Routine Copy(std::string source, std::string target, std::optional<Outcome>& out) {
  auto copy = engine::FileCopy::Get(std::move(source), std::move(target));
  co_await copy->Send();
  Outcome outcome{copy->result(), copy->readResult(), copy->error(), engine::detail::FrameIndex()};
  if (outcome.result == Result::Copied) {
    co_await copy->Commit();
    outcome.result = copy->result();
    outcome.error = copy->error();
  }
  out = outcome;
}

// Bytes that repeat only every 251, so that a misplaced block shows.
std::string Content(std::size_t size, int seed) {
  std::string pattern(251, '\0');
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>(i * 131 + static_cast<std::size_t>(seed));
  std::string bytes;
  bytes.reserve(size + pattern.size());
  while (bytes.size() < size) bytes += pattern;
  bytes.resize(size);
  return bytes;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileCopyTest : public EngineFixture {
 protected:
  FileCopyTest() {
    carrier = Object("Carrier")->AddComponent<Carrier>();
    frames(1);
  }

  std::string Source(const std::string& name) { return (assetsDir() / name).string(); }
  std::string Target(const std::string& name) { return (dataDir() / name).string(); }

  // Sends the copy now, and runs frames until the run has its outcome.
  Outcome Run(const std::string& source, const std::string& target) {
    std::optional<Outcome> out;
    sentInFrame = runtime().frameIndex();
    carrier->StartCoroutine(Copy(source, target, out));
    for (int i = 0; i < 100 && !out; ++i) frames(1);
    EXPECT_TRUE(out.has_value()) << "the copy never completed";
    return out.value_or(Outcome{});
  }

  std::vector<std::string> DataFiles() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dataDir())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Carrier* carrier = nullptr;
  std::uint64_t sentInFrame = 0;
};

TEST_F(FileCopyTest, CopiesWholeReplacingAnEarlierCopyAndResumesOnTheNextFrame) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3u << 20}, std::size_t{(17u << 20) + 3}}) {
    SCOPED_TRACE(size);
    const std::string bytes = Content(size, static_cast<int>(size % 7));
    PutAsset("pack.mcpack", bytes);
    { std::ofstream(Target("pack.mcpack"), std::ios::binary) << Content(size + 5000, 1); }

    const Outcome out = Run(Source("pack.mcpack"), Target("pack.mcpack"));

    EXPECT_EQ(out.result, Result::Copied);
    EXPECT_EQ(out.readResult, ReadResult::Success);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.resumedInFrame, sentInFrame + 1) << "on the virtual clock, the frame after the send";
    EXPECT_TRUE(ReadWhole(Target("pack.mcpack")) == bytes) << "replaced whole, never appended to";
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"pack.mcpack"}) << "no temporary file is left";
  }
}

TEST_F(FileCopyTest, CopiesAcrossFileSystems) {
  // The kernel may refuse to copy between file systems; the buffer then
  // does the copy.
  const fs::path shm = "/dev/shm";
  if (!fs::is_directory(shm)) GTEST_SKIP() << "no /dev/shm here";
  const fs::path source = shm / ("file_copy_test_" + std::to_string(::getpid()));
  const std::string bytes = Content((5u << 20) + 11, 3);
  { std::ofstream(source, std::ios::binary) << bytes; }

  const Outcome out = Run(source.string(), Target("pack.mcpack"));
  fs::remove(source);

  EXPECT_EQ(out.result, Result::Copied);
  EXPECT_TRUE(ReadWhole(Target("pack.mcpack")) == bytes);
}

struct Paths {
  std::string source;
  std::string target;
};

struct FailureCase {
  const char* name;
  // Arranges the fault; the source is "pack.mcpack" of kSourceSize bytes
  // in the assets, the target the same name in the data folder.
  std::function<void(const Paths&, engine::FileFaults&)> arrange;
  Result result;
  ReadResult readResult;
  const char* error;  // with SOURCE and TARGET standing for the paths
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

constexpr std::size_t kSourceSize = 4000;

class FileCopyFailureTest : public FileCopyTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FileCopyFailureTest, LeavesTheEarlierCopyWholeAndNoTemporaryFile) {
  const FailureCase& c = GetParam();
  PutAsset("pack.mcpack", Content(kSourceSize, 5));
  const std::string earlier = "an earlier copy";
  { std::ofstream(Target("pack.mcpack"), std::ios::binary) << earlier; }
  engine::FileFaults faults;
  c.arrange(Paths{Source("pack.mcpack"), Target("pack.mcpack")}, faults);
  runtime().SetFileFaults(faults);

  const Outcome out = Run(Source("pack.mcpack"), Target("pack.mcpack"));

  std::string expected = c.error;
  for (auto [word, path] : {std::pair{std::string("SOURCE"), Source("pack.mcpack")},
                            std::pair{std::string("TARGET"), Target("pack.mcpack")}}) {
    if (auto at = expected.find(word); at != std::string::npos) expected.replace(at, word.size(), path);
  }
  EXPECT_EQ(out.result, c.result);
  EXPECT_EQ(out.readResult, c.readResult);
  EXPECT_EQ(out.error, expected);
  if (fs::is_regular_file(Target("pack.mcpack"))) {
    EXPECT_EQ(ReadWhole(Target("pack.mcpack")), earlier);
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"pack.mcpack"}) << "no temporary file is left";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FileCopyFailureTest,
    ::testing::Values(
        FailureCase{"NoSource", [](const Paths& p, engine::FileFaults&) { fs::remove(p.source); },
                    Result::ReadFailed, ReadResult::ConnectionError,
                    "Cannot read file: No such file or directory: SOURCE"},
        FailureCase{"SourceIsAFolder",
                    [](const Paths& p, engine::FileFaults&) {
                      fs::remove(p.source);
                      fs::create_directory(p.source);
                    },
                    Result::ReadFailed, ReadResult::ConnectionError, "Cannot read file: Is a directory: SOURCE"},
        FailureCase{"SourceUnreadable",
                    [](const Paths& p, engine::FileFaults& f) { f.unreadablePaths = {p.source}; },
                    Result::ReadFailed, ReadResult::ConnectionError, "Cannot read file: Permission denied: SOURCE"},
        FailureCase{"ReadBreaksOff",
                    [](const Paths& p, engine::FileFaults& f) { f.readBreaksAfter[p.source] = 1000; },
                    Result::ReadFailed, ReadResult::DataProcessingError,
                    "Cannot read file: the read broke off after 1000 of 4000 bytes (Input/output error): SOURCE"},
        FailureCase{"DataReadOnly", [](const Paths&, engine::FileFaults& f) { f.dataReadOnly = true; },
                    Result::WriteFailed, ReadResult::Success, "Cannot write file: Read-only file system: TARGET"},
        FailureCase{"DiskFull", [](const Paths&, engine::FileFaults& f) { f.diskFreeBytes = 1500; },
                    Result::WriteFailed, ReadResult::Success, "Cannot write file: No space left on device: TARGET"},
        // A read that does not complete is what is reported, whatever the
        // write did first, as when the read came before the write.
        FailureCase{"DiskFullAndTheReadBreaksOffLater",
                    [](const Paths& p, engine::FileFaults& f) {
                      f.diskFreeBytes = 100;
                      f.readBreaksAfter[p.source] = 3000;
                    },
                    Result::ReadFailed, ReadResult::DataProcessingError,
                    "Cannot read file: the read broke off after 3000 of 4000 bytes (Input/output error): SOURCE"},
        FailureCase{"TargetIsAFolder",
                    [](const Paths& p, engine::FileFaults&) {
                      fs::remove(p.target);
                      fs::create_directory(p.target);
                    },
                    Result::WriteFailed, ReadResult::Success, "Cannot write file: Is a directory: TARGET"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(FileCopyTest, ACommitWhoseFolderCannotBeSyncedIsAFailedWrite) {
  PutAsset("pack.mcpack", Content(kSourceSize, 3));
  engine::FileFaults faults;
  faults.folderSyncFails = true;
  runtime().SetFileFaults(faults);

  const Outcome out = Run(Source("pack.mcpack"), Target("pack.mcpack"));

  EXPECT_EQ(out.result, Result::WriteFailed);
  EXPECT_EQ(out.error, "Cannot write file: cannot sync its folder: Input/output error: " + Target("pack.mcpack"));
}

TEST_F(FileCopyTest, ACopyUsesUpTheFreeSpaceAndAReplacedCopyGivesItsBack) {
  PutAsset("pack.mcpack", Content(kSourceSize, 2));
  { std::ofstream(Target("pack.mcpack"), std::ios::binary) << Content(1000, 1); }
  engine::FileFaults faults;
  faults.diskFreeBytes = 10000;
  runtime().SetFileFaults(faults);

  EXPECT_EQ(Run(Source("pack.mcpack"), Target("pack.mcpack")).result, Result::Copied);
  EXPECT_EQ(runtime().fileFaults().diskFreeBytes, std::optional<std::uint64_t>(10000 - kSourceSize + 1000));
}

TEST_F(FileCopyTest, ACopyDroppedBeforeItsRunResumesLeavesTheTargetAsItWas) {
  PutAsset("pack.mcpack", Content(3u << 20, 4));
  const std::string earlier = "an earlier copy";
  { std::ofstream(Target("pack.mcpack"), std::ios::binary) << earlier; }
  std::optional<Outcome> out;
  carrier->StartCoroutine(Copy(Source("pack.mcpack"), Target("pack.mcpack"), out));
  engine::Destroy(carrier->gameObject());  // the run ends with its component at the end of the frame

  frames(5);

  EXPECT_FALSE(out.has_value());
  EXPECT_EQ(ReadWhole(Target("pack.mcpack")), earlier);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"pack.mcpack"}) << "no temporary file is left";
  EXPECT_FALSE(runtime().hasPendingWork());
}

TEST_F(FileCopyTest, TheCopyWaitsBesideTheTargetUntilItIsCommitted) {
  const std::string bytes = Content(70000, 6);
  PutAsset("pack.mcpack", bytes);
  const std::string earlier = "an earlier copy";
  { std::ofstream(Target("pack.mcpack"), std::ios::binary) << earlier; }
  auto copy = engine::FileCopy::Get(Source("pack.mcpack"), Target("pack.mcpack"));
  std::optional<std::string> staged;
  // Stands for a run that looks at the copy before it takes the target's place.
  auto look = [](engine::FileCopy& c, std::optional<std::string>& out) -> engine::Routine {
    co_await c.Send();
    out = c.stagedPath();
  };
  carrier->StartCoroutine(look(*copy, staged));
  frames(1);

  ASSERT_TRUE(staged.has_value());
  EXPECT_EQ(fs::path(*staged).parent_path(), dataDir()) << "beside the target";
  EXPECT_TRUE(ReadWhole(*staged) == bytes) << "whole before the commit";
  EXPECT_EQ(ReadWhole(Target("pack.mcpack")), earlier) << "the target is untouched until the commit";

  copy->Commit();
  EXPECT_EQ(copy->stagedPath(), "");
  EXPECT_FALSE(copy->committed()) << "committed off the main thread, delivered by a frame";
  frames(1);
  EXPECT_TRUE(copy->committed());
  EXPECT_TRUE(ReadWhole(Target("pack.mcpack")) == bytes);
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"pack.mcpack"});
  EXPECT_THROW(copy->Commit(), std::logic_error) << "a copy commits once";

  // A copy that is dropped uncommitted takes its temporary file with it.
  auto uncommitted = engine::FileCopy::Get(Source("pack.mcpack"), Target("other.mcpack"));
  std::optional<std::string> other;
  carrier->StartCoroutine(look(*uncommitted, other));
  frames(1);
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(fs::exists(*other));
  uncommitted.reset();
  frames(1);  // removed on the worker
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"pack.mcpack"});
}

TEST_F(FileCopyTest, BeforeItIsDoneACopyAnswersInProgress) {
  PutAsset("pack.mcpack", "bytes");
  auto copy = engine::FileCopy::Get(Source("pack.mcpack"), Target("pack.mcpack"));
  EXPECT_FALSE(copy->isDone());
  EXPECT_EQ(copy->result(), Result::InProgress);
  EXPECT_EQ(copy->readResult(), ReadResult::InProgress);
  EXPECT_EQ(copy->error(), "");
  EXPECT_EQ(copy->source(), Source("pack.mcpack"));
  EXPECT_EQ(copy->target(), Target("pack.mcpack"));
}

}  // namespace
