// Ends a coroutine while it waits on a co_await whose operand holds a
// lambda with an owning capture, as `co_await engine::WaitUntil{[h] {...}}`
// does, and exits 0 only when every copy of the capture that was made was
// destroyed exactly once. GCC 12 destroys some of them twice.
#include <coroutine>
#include <cstdio>

namespace {

int made = 0;
int destroyed = 0;

struct Counted {
  Counted() { ++made; }
  Counted(const Counted&) { ++made; }
  Counted(Counted&&) noexcept { ++made; }
  ~Counted() { ++destroyed; }
};

struct Run {
  struct promise_type {
    Run get_return_object() { return Run{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

template <class Condition>
struct Wait {
  Condition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};
template <class Condition>
Wait(Condition) -> Wait<Condition>;

Run Waiting() {
  Counted owned;
  co_await Wait{[owned] {
    (void)owned;
    return true;
  }};
}

}  // namespace

int main() {
  Run run = Waiting();
  run.handle.resume();   // up to the wait
  run.handle.destroy();  // ended while it waits there
  std::printf("made %d, destroyed %d\n", made, destroyed);
  return made == destroyed ? 0 : 1;
}
