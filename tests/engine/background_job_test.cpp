// Background jobs: the outcome delivered at the job phase of the next frame,
// every exception at the thread boundary turned into the job's error, a job
// whose thread cannot start failing at once, cancellation, and what a
// dropped job leaves (no completion; its value released off the main
// thread).
#include <gtest/gtest.h>

#include <future>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

using engine::BackgroundJob;
using engine::CancelToken;
using engine::JobLane;

class Carrier : public engine::Component {};

// A value that reports the thread it is destroyed on.
struct Tracked {
  explicit Tracked(std::shared_ptr<std::promise<std::thread::id>> gone) : gone_(std::move(gone)) {}
  Tracked(Tracked&& other) noexcept = default;
  ~Tracked() {
    if (gone_) gone_->set_value(std::this_thread::get_id());
  }
  std::shared_ptr<std::promise<std::thread::id>> gone_;
};

class BackgroundJobTest : public EngineFixture {
 protected:
  BackgroundJobTest() {
    carrier = Object("Carrier")->AddComponent<Carrier>();
    frames(1);
  }
  void SetThreadsFail(bool fail) {
    auto faults = runtime().fileFaults();
    faults.workerThreadsFail = fail;
    runtime().SetFileFaults(faults);
  }
  Carrier* carrier = nullptr;
};

TEST_F(BackgroundJobTest, TheValueArrivesInTheNextFrameAndTheCompletionRunsBeforeTheWaitingRun) {
  std::vector<std::string> order;
  const std::uint64_t started = runtime().frameIndex();
  auto job = BackgroundJob<int>::Start(
      JobLane::Installs, [](const CancelToken&) { return 42; },
      [&order](BackgroundJob<int>& done) {
        order.push_back("completion " + std::to_string(done.value()) + " in frame " +
                        std::to_string(engine::detail::FrameIndex()));
      });
  auto wait = [](BackgroundJob<int>& j, std::vector<std::string>& out) -> engine::Routine {
    co_await j.Wait();
    out.push_back("run in frame " + std::to_string(engine::detail::FrameIndex()));
  };
  carrier->StartCoroutine(wait(*job, order));
  EXPECT_FALSE(job->isDone());

  frames(1);

  const std::string next = std::to_string(started + 1);
  EXPECT_EQ(order, (std::vector<std::string>{"completion 42 in frame " + next, "run in frame " + next}));
  EXPECT_TRUE(job->isDone());
  EXPECT_FALSE(job->failed());
  EXPECT_EQ(job->error(), "");
  EXPECT_EQ(job->value(), 42);
}

TEST_F(BackgroundJobTest, WhateverTheWorkThrowsBecomesTheJobsError) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"allocation", [] { throw std::bad_alloc(); }, "out of memory"},
      {"system", [] { throw std::system_error(EIO, std::generic_category(), "sync"); }, "sync: Input/output error"},
      {"file", [] { throw engine::files::IoError("Cannot write file: No space left on device: /x"); },
       "Cannot write file: No space left on device: /x"},
      {"logic", [] { throw std::out_of_range("index 9"); }, "index 9"},
      {"not an exception", [] { throw 7; }, "unknown exception"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto job = BackgroundJob<std::string>::Start(JobLane::Reads, [fail = c.fail](const CancelToken&) {
      fail();
      return std::string("never");
    });
    frames(1);
    ASSERT_TRUE(job->isDone());
    EXPECT_TRUE(job->failed());
    EXPECT_EQ(job->error(), c.error);
    EXPECT_THROW(job->value(), std::logic_error);
  }
  // The lane's thread lived through all of it.
  auto after = BackgroundJob<int>::Start(JobLane::Reads, [](const CancelToken&) { return 1; });
  frames(1);
  EXPECT_EQ(after->value(), 1);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(BackgroundJobTest, AJobWhoseThreadCannotStartFailsAtOnce) {
  SetThreadsFail(true);
  PutAsset("pack.mcpack", "bytes");
  const std::string source = (assetsDir() / "pack.mcpack").string();
  const std::string reason = "cannot start a worker thread: Resource temporarily unavailable";

  auto job = BackgroundJob<int>::Start(JobLane::Installs, [](const CancelToken&) { return 1; });
  std::optional<std::string> readError;
  std::optional<std::string> copyError;
  auto read = [](std::string path, std::optional<std::string>& out) -> engine::Routine {
    auto request = engine::ReadRequest::Get(std::move(path));
    co_await request->Send();
    out = request->error();
  };
  auto copy = [](std::string from, std::string to, std::optional<std::string>& out) -> engine::Routine {
    auto file = engine::FileCopy::Get(std::move(from), std::move(to));
    co_await file->Send();
    out = file->error();
  };
  carrier->StartCoroutine(read(source, readError));
  carrier->StartCoroutine(copy(source, (dataDir() / "pack.mcpack").string(), copyError));

  frames(1);  // on the virtual clock a wait that never ends would hang here

  EXPECT_EQ(job->error(), reason);
  EXPECT_EQ(readError, "Cannot read file: " + reason + ": " + source);
  EXPECT_EQ(copyError, "Cannot read file: " + reason + ": " + source);
  EXPECT_FALSE(runtime().hasPendingWork());

  SetThreadsFail(false);
  auto later = BackgroundJob<int>::Start(JobLane::Installs, [](const CancelToken&) { return 2; });
  frames(1);
  EXPECT_EQ(later->value(), 2) << "a later job starts the thread";
}

TEST_F(BackgroundJobTest, ADroppedJobRunsNoCompletionAndItsValueGoesOffTheMainThread) {
  std::promise<void> started;
  std::promise<void> release;
  auto destroyed = std::make_shared<std::promise<std::thread::id>>();
  auto destroyedOn = destroyed->get_future();
  bool completed = false;
  bool sawCancel = false;
  auto job = BackgroundJob<Tracked>::Start(
      JobLane::Copies,
      [&started, wait = release.get_future().share(), destroyed, &sawCancel](const CancelToken& cancel) {
        started.set_value();
        wait.wait();
        sawCancel = cancel.cancelled();
        return Tracked(destroyed);
      },
      [&completed](BackgroundJob<Tracked>&) { completed = true; });
  destroyed.reset();
  started.get_future().wait();
  job.reset();  // while the work runs
  release.set_value();
  frames(2);

  EXPECT_FALSE(completed);
  EXPECT_TRUE(sawCancel);
  EXPECT_NE(destroyedOn.get(), std::this_thread::get_id());

  // A value delivered and never taken goes off the main thread too.
  auto kept = std::make_shared<std::promise<std::thread::id>>();
  auto keptGone = kept->get_future();
  auto delivered = BackgroundJob<Tracked>::Start(JobLane::Reads, [kept](const CancelToken&) { return Tracked(kept); });
  frames(1);
  ASSERT_TRUE(delivered->isDone());
  delivered.reset();
  frames(1);
  EXPECT_NE(keptGone.get(), std::this_thread::get_id());
}

TEST_F(BackgroundJobTest, ACancelledJobIsStillDeliveredWithWhatItsWorkMade) {
  std::promise<void> started;
  std::promise<void> cancelled;
  auto running = BackgroundJob<std::string>::Start(
      JobLane::Installs, [&started, wait = cancelled.get_future().share()](const CancelToken& cancel) {
        started.set_value();
        wait.wait();
        return std::string(cancel.cancelled() ? "stopped early" : "ran to the end");
      });
  // Queued behind the running one on its lane, so it has not begun.
  auto queued =
      BackgroundJob<std::string>::Start(JobLane::Installs, [](const CancelToken&) { return std::string("ran"); });
  started.get_future().wait();
  running->Cancel();
  queued->Cancel();
  cancelled.set_value();
  frames(1);
  EXPECT_EQ(running->value(), "stopped early");
  EXPECT_EQ(queued->error(), "the job was cancelled");
}

TEST_F(BackgroundJobTest, TheLanesRunSideBySide) {
  // The copy waits for the read; on one thread both would wait for ever.
  std::promise<void> readRan;
  auto copy = BackgroundJob<int>::Start(JobLane::Copies, [wait = readRan.get_future().share()](const CancelToken&) {
    wait.wait();
    return 1;
  });
  auto read = BackgroundJob<int>::Start(JobLane::Reads, [&readRan](const CancelToken&) {
    readRan.set_value();
    return 2;
  });
  frames(1);
  EXPECT_EQ(copy->value() + read->value(), 3);
}

TEST_F(BackgroundJobTest, AJobNobodyHoldsRunsItsCompletionAndLogsAnUnseenFailure) {
  engine::Handle<Carrier> target(carrier);
  int seen = 0;
  engine::RunInBackground<int>(
      JobLane::Writes, [](const CancelToken&) { return 5; },
      [target, &seen](BackgroundJob<int>& done) {
        if (target) seen = done.value();
      });
  engine::RunInBackground<void>(
      JobLane::Writes, [](const CancelToken&) { throw engine::files::IoError("Cannot write file: full: /x"); });
  frames(1);
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(logLines(), std::vector<std::string>{"error A background job failed: Cannot write file: full: /x"});
  EXPECT_FALSE(runtime().hasPendingWork());
}

TEST_F(BackgroundJobTest, AJobNobodyHoldsStillRunsWhenTheRuntimeEnds) {
  const auto path = dataDir() / "answer.json";
  engine::RunInBackground<void>(JobLane::Writes, [path](const CancelToken&) {
    const std::string text = "{\"consent\":\"accepted\"}\n";
    engine::files::WriteAllBytes(path.string(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  });
  Restart();  // the runtime ends before any frame delivers the job
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(BackgroundJobTest, StartingWithoutWorkIsRefused) {
  EXPECT_THROW(BackgroundJob<int>::Start(JobLane::Reads, nullptr), std::invalid_argument);
}

}  // namespace
