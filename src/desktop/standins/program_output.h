// Runs a short question to another program and reads its answer: the
// program is started without a shell, reads nothing (its standard input
// is /dev/null), and what it writes on standard output is the answer. A
// program that does not end within the time given is ended, and counts as
// no answer, as does one that ends with a status other than 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace standins {

// The program's standard output, at most `maxBytes` of it; none when it
// cannot be started, fails, or runs past `timeoutSeconds`.
std::optional<std::string> ProgramOutput(const std::vector<std::string>& argv, double timeoutSeconds,
                                         std::size_t maxBytes = 64 * 1024);

}  // namespace standins
