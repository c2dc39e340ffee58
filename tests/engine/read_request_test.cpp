// Local reads: every outcome, their texts, and the deterministic timing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/runtime_fixture.h"

namespace {

class Reader : public engine::Component {
 public:
  engine::Routine Read(std::string path) {
    auto request = engine::ReadRequest::Get(std::move(path));
    sentFrame = engine::detail::FrameIndex();
    co_await request->Send();
    resumedFrame = engine::detail::FrameIndex();
    result = request->result();
    error = request->error();
    data = request->data();
  }
  std::uint64_t sentFrame = 0;
  std::uint64_t resumedFrame = 0;
  engine::ReadRequest::Result result = engine::ReadRequest::Result::InProgress;
  std::string error;
  engine::Bytes data;
};

class ReadRequestTest : public EngineFixture {
 protected:
  ReadRequestTest() {
    reader = Object("Reader")->AddComponent<Reader>();
    frames(1);
  }
  Reader* reader;
};

TEST_F(ReadRequestTest, Outcomes) {
  using Result = engine::ReadRequest::Result;
  PutAsset("pack.mcpack", "PK\x03\x04 bytes");
  PutAsset("locked.png", "secret");
  PutAsset("broken.bin", std::string(5000, 'x'));
  std::filesystem::create_directories(assetsDir() / "folder");
  const std::string assets = assetsDir().string();
  auto faults = runtime().fileFaults();
  faults.unreadablePaths = {assets + "/locked.png"};
  faults.readBreaksAfter = {{assets + "/broken.bin", 1000}};
  runtime().SetFileFaults(faults);

  struct Case {
    std::string file;
    Result result;
    std::string error;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"pack.mcpack", Result::Success, "", "PK\x03\x04 bytes"},
      {"missing.png", Result::ConnectionError, "Cannot read file: No such file or directory: " + assets + "/missing.png", ""},
      {"folder", Result::ConnectionError, "Cannot read file: Is a directory: " + assets + "/folder", ""},
      {"locked.png", Result::ConnectionError, "Cannot read file: Permission denied: " + assets + "/locked.png", ""},
      {"broken.bin", Result::DataProcessingError,
       "Cannot read file: the read broke off after 1000 of 5000 bytes (Input/output error): " + assets + "/broken.bin", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.file);
    reader->StartCoroutine(reader->Read(assets + "/" + c.file));
    frames(1);
    EXPECT_EQ(reader->resumedFrame, reader->sentFrame + 1);
    EXPECT_EQ(reader->result, c.result);
    EXPECT_EQ(reader->error, c.error);
    EXPECT_EQ(std::string(reader->data.begin(), reader->data.end()), c.data);
  }
}

TEST_F(ReadRequestTest, ALargeFileIsReadWhole) {
  const std::size_t size = 64u << 20;
  {
    std::ofstream out(assetsDir() / "big.bin", std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < size; i += block.size()) {
      for (std::size_t j = 0; j < block.size(); ++j) block[j] = static_cast<char>((i + j) * 31 % 251);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  reader->StartCoroutine(reader->Read((assetsDir() / "big.bin").string()));
  frames(1);
  ASSERT_EQ(reader->result, engine::ReadRequest::Result::Success);
  ASSERT_EQ(reader->data.size(), size);
  for (std::size_t i = 0; i < size; i += 4099) ASSERT_EQ(reader->data[i], static_cast<std::uint8_t>(i * 31 % 251)) << i;
  EXPECT_EQ(reader->data.back(), static_cast<std::uint8_t>((size - 1) * 31 % 251));
}

TEST_F(ReadRequestTest, ARequestDroppedWhileRunningIsDiscarded) {
  PutAsset("a.txt", "abc");
  auto routine = [&]() -> engine::Routine {
    auto request = engine::ReadRequest::Get((assetsDir() / "a.txt").string());
    co_await request->Send();
    ADD_FAILURE() << "the run was ended before the read completed";
  };
  reader->StartCoroutine(routine());
  reader->gameObject()->SetActive(false);  // ends the run and drops the request
  frames(2);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(ReadRequestTest, StateBeforeCompletion) {
  PutAsset("a.txt", "abc");
  auto request = engine::ReadRequest::Get((assetsDir() / "a.txt").string());
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->result(), engine::ReadRequest::Result::InProgress);
  EXPECT_TRUE(request->data().empty());
  EXPECT_EQ(request->path(), (assetsDir() / "a.txt").string());
}

}  // namespace
