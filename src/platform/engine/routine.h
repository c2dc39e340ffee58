// Step functions: C++20 coroutines that wait between their steps.
//
// A function returning Routine is a step function. Calling it creates a run
// that has not started; Component::StartCoroutine starts it on a component,
// runs it at once up to its first wait, and resumes it after the updates of
// the frames that follow. The run ends when it returns, when its component's
// object is deactivated or destroyed, or when an exception escapes it (the
// exception is written to the log at error level and ends this run only).
//
//   co_await engine::WaitSeconds{0.5f};
//   co_await engine::WaitUntil{[] { return ready; }};
//   co_await request->Send();
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Time of the current frame in microseconds, and its number.
std::int64_t FrameTimeMicros();
std::uint64_t FrameIndex();
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    // What the suspended run waits for: it may resume on a frame numbered
    // notBeforeFrame or later on which ready() is true.
    std::function<bool()> ready;
    std::uint64_t notBeforeFrame = 0;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

namespace detail {
// Common part of the waits: record the condition on the suspended run.
inline void SuspendUntil(Routine::Handle handle, std::function<bool()> ready) {
  handle.promise().ready = std::move(ready);
  handle.promise().notBeforeFrame = FrameIndex() + 1;
}
}  // namespace detail

// Resumes on the first frame whose time is at least the current frame's
// time plus the given seconds.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const {
    const std::int64_t micros = static_cast<std::int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
    const std::int64_t resumeAt = detail::FrameTimeMicros() + micros;
    detail::SuspendUntil(handle, [resumeAt] { return detail::FrameTimeMicros() >= resumeAt; });
  }
  void await_resume() const noexcept {}
};

// Tests the condition once a frame, after the updates, from the next frame.
// The run keeps its own copy of the condition, which may capture what it
// needs, an engine::Handle to an object the run does not own included.
//
// GCC 12 destroys the temporaries of a co_await expression a second time
// when a run is ended while it waits there (GCC bugs 100611, 101367,
// 107288), which would free whatever a capture owned twice. The build runs
// that case with its compiler and defines ADDONS_COAWAIT_TEMPORARIES_SOUND
// where it passes (CMakeLists.txt); with any other compiler a condition may
// capture only what needs no destructor (pointers, `this`, numbers,
// references).
template <class Condition>
struct WaitUntil {
#ifndef ADDONS_COAWAIT_TEMPORARIES_SOUND
  static_assert(std::is_trivially_copyable_v<Condition> && std::is_trivially_destructible_v<Condition>,
                "this compiler destroys co_await temporaries twice (GCC bugs 100611, 101367, 107288): a WaitUntil "
                "condition may capture only pointers, references and plain values; build with clang (make test)");
#endif
  Condition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const { detail::SuspendUntil(handle, condition); }
  void await_resume() const noexcept {}
};
template <class Condition>
WaitUntil(Condition) -> WaitUntil<Condition>;

}  // namespace engine
