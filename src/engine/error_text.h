// Texts for errors that may be made on any thread. `strerror` shares one
// buffer between threads, so the file layer and the background jobs name a
// system error through ErrorText, and an exception through ExceptionText.
#pragma once

#include <exception>
#include <string>

namespace engine::detail {

// The system's text for an errno value ("No such file or directory").
std::string ErrorText(int error);

// What an exception says: its what() for a std::exception, "out of memory"
// for a failed allocation, "unknown exception" for anything else. Never
// throws.
std::string ExceptionText(std::exception_ptr exception) noexcept;

}  // namespace engine::detail
