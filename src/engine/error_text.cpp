#include "engine/error_text.h"

#include <string.h>

#include <new>

namespace engine::detail {

namespace {

// strerror_r comes in two shapes: the XSI one returns a status and fills
// the buffer, the GNU one returns the text (which may not be the buffer).
[[maybe_unused]] const char* TextOf(int status, const char* buffer) { return status == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* TextOf(const char* text, const char*) { return text; }

}  // namespace

std::string ErrorText(int error) {
  char buffer[256] = {};
  const char* text = TextOf(::strerror_r(error, buffer, sizeof buffer), buffer);
  if (!text || !*text) return "error " + std::to_string(error);
  return text;
}

std::string ExceptionText(std::exception_ptr exception) noexcept {
  try {
    try {
      std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
      return "out of memory";
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown exception";
    }
  } catch (...) {
    // Not even the text could be made (memory is short): an empty one.
    return {};
  }
}

}  // namespace engine::detail
