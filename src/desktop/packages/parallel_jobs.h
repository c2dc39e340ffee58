// Runs numbered jobs on a few threads, the caller's among them: the
// installer's file writes, its reading of installed manifests and its
// removal of old copies, which mostly wait on the disk and so go faster
// side by side. The first job that throws stops the others from starting;
// its exception is thrown again once every thread has ended.
#pragma once

#include <cstddef>
#include <functional>

namespace packages {

// `job(index, thread)` for every index below `count`; `thread` numbers the
// thread (0 is the caller's), for state a thread keeps of its own.
void RunJobs(size_t count, unsigned threads, const std::function<void(size_t index, unsigned thread)>& job);

}  // namespace packages
