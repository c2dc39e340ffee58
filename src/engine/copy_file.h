// The copy of a FileCopy, on the Copies lane's thread.
#pragma once

#include <string>

#include "engine/file_faults.h"
#include "platform/engine/file_copy.h"

namespace engine::detail {

struct RuntimeState;

// Copies the source to a synced temporary file beside the target in a
// fixed amount of memory. `runtime` is the runtime whose write faults
// apply (it outlives the worker threads).
FileCopy::Outcome CopyToStaging(const std::string& source, const std::string& target, const ReadFault& fault,
                                RuntimeState* runtime, const CancelToken& cancel);

}  // namespace engine::detail
