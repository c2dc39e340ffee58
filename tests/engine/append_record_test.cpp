// Appending whole records: a failed append leaves the file on its last
// whole line, and the file layer's fault switches apply.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/append_record.h"
#include "support/child_process.h"
#include "support/runtime_fixture.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppendRecordTest : public EngineFixture {
 protected:
  std::string Log() const { return (dataDir() / "events.jsonl").string(); }
  void SetDiskFree(std::uint64_t bytes) {
    auto faults = runtime().fileFaults();
    faults.diskFreeBytes = bytes;
    runtime().SetFileFaults(faults);
  }
};

TEST_F(AppendRecordTest, AppendsInOrderAndCreatesTheFile) {
  engine::files::AppendRecord(Log(), "{\"kind\":\"start\"}\n");
  engine::files::AppendRecord(Log(), "{\"kind\":\"event\"}\n");
  EXPECT_EQ(Read(Log()), "{\"kind\":\"start\"}\n{\"kind\":\"event\"}\n");
}

TEST_F(AppendRecordTest, AFullDiskKeepsOnlyWholeRecordsAndTheNextOneLandsWhole) {
  engine::files::AppendRecord(Log(), "{\"kind\":\"start\"}\n");
  SetDiskFree(10);  // half of the next record fits
  EXPECT_THROW(engine::files::AppendRecord(Log(), "{\"kind\":\"event\",\"name\":\"ad_impression\"}\n"),
               engine::files::IoError);
  EXPECT_EQ(Read(Log()), "{\"kind\":\"start\"}\n");

  SetDiskFree(1000);
  engine::files::AppendRecord(Log(), "{\"kind\":\"start\"}\n");
  EXPECT_EQ(Read(Log()), "{\"kind\":\"start\"}\n{\"kind\":\"start\"}\n");
  EXPECT_EQ(*runtime().fileFaults().diskFreeBytes, 1000u - 17u);
}

TEST_F(AppendRecordTest, AHalfLineLeftByAnEarlierWriterIsCutOff) {
  std::ofstream(Log(), std::ios::binary) << "{\"kind\":\"start\"}\n{\"kind\":\"event\",\"name\":\"ad_im";
  engine::files::AppendRecord(Log(), "{\"kind\":\"start\"}\n");
  EXPECT_EQ(Read(Log()), "{\"kind\":\"start\"}\n{\"kind\":\"start\"}\n");
}

TEST_F(AppendRecordTest, AReadOnlyDataFolderRefusesAndNamesThePath) {
  auto faults = runtime().fileFaults();
  faults.dataReadOnly = true;
  runtime().SetFileFaults(faults);
  try {
    engine::files::AppendRecord(Log(), "{}\n");
    FAIL() << "no error";
  } catch (const engine::files::IoError& failure) {
    EXPECT_NE(std::string(failure.what()).find("Read-only file system"), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find(Log()), std::string::npos) << failure.what();
  }
  EXPECT_FALSE(std::filesystem::exists(Log()));
}

TEST_F(AppendRecordTest, TwoProcessesAppendingAtOnceKeepEveryRecordWhole) {
  // Each writes "TAG N SIZE PADDING": records up to 256 KiB, so that one
  // process's write is still going on when the other looks at the end.
  constexpr int kRecords = 150;
  ChildProcess a({FILE_WRITER_PROGRAM, "append", Log(), "a", std::to_string(kRecords)});
  ChildProcess b({FILE_WRITER_PROGRAM, "append", Log(), "b", std::to_string(kRecords)});
  a.WriteLine("go");
  b.WriteLine("go");
  ASSERT_EQ(a.Wait(), 0);
  ASSERT_EQ(b.Wait(), 0);

  std::istringstream lines(Read(Log()));
  std::map<std::string, int> next;  // by tag: the number its next record must carry
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    std::istringstream fields(line);
    std::string tag, padding;
    int number = -1;
    std::size_t size = 0;
    fields >> tag >> number >> size;
    std::getline(fields, padding);
    ASSERT_TRUE(tag == "a" || tag == "b") << "line " << count << " starts with " << line.substr(0, 20);
    ASSERT_EQ(number, next[tag]) << "a record of " << tag << " is missing or out of order";
    ASSERT_EQ(padding, " " + std::string(size, tag.front())) << "record " << tag << " " << number << " is cut";
    ++next[tag];
  }
  EXPECT_EQ(count, 2 * kRecords);
  EXPECT_EQ(next["a"], kRecords);
  EXPECT_EQ(next["b"], kRecords);
}

}  // namespace
