// The stand-in ad SDK's own thread for impression data: the real SDK
// reports impressions off the main thread, so the stand-in does too, and
// the app's handler is exercised exactly as it would be on a phone.
//
// Report hands one impression to the thread and returns once every handler
// has returned, so that what the handlers write lands at a repeatable point
// of the run. An exception that escapes a handler is rethrown by Report.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ad_sdk.h"

namespace standins {

class ImpressionReporter {
 public:
  // `deliver` runs on the reporter's thread, once per impression.
  explicit ImpressionReporter(std::function<void(const ads::ImpressionData&)> deliver);
  // Delivers what is still queued, then ends the thread.
  ~ImpressionReporter();
  ImpressionReporter(const ImpressionReporter&) = delete;
  ImpressionReporter& operator=(const ImpressionReporter&) = delete;

  void Report(const ads::ImpressionData& data);

  // The thread the impressions are delivered on.
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  struct Job {
    ads::ImpressionData data;
    bool done = false;
    // What a handler threw; rethrown to the caller of Report.
    std::exception_ptr failure;
  };

  void Run();

  std::function<void(const ads::ImpressionData&)> deliver_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace standins
