// Class-wide fields as they were when the process started. A phone starts
// the app in a new process, so every run of a script must begin with the
// class-wide state of a fresh process, also when one process runs several
// scripts (the runner's tests, the benchmarks). The first call records the
// values of every registered class-wide field; each later call puts them
// back.
#pragma once

#include "platform/engine.h"

namespace automation {

void RestoreProcessStartState(const engine::Registry& registry);

}  // namespace automation
