#include "engine/trace.h"

namespace engine::trace {

namespace {
// The handler list locks itself, so lines from other threads (the ad SDK's
// impression thread) are delivered one at a time.
rx::Event<const std::string&>& Lines() {
  static rx::Event<const std::string&> lines;
  return lines;
}
}  // namespace

void Emit(const std::string& line) { Lines().Raise(line); }

rx::Subscription Subscribe(std::function<void(const std::string& line)> sink) {
  return Lines().Subscribe(std::move(sink));
}

}  // namespace engine::trace
