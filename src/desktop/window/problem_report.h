// Reports the renderer's drawing problems (a picture that cannot be read,
// a texture that is not a skin) once each: the renderer keeps every problem
// it has met, and the window prints only the ones it has not printed yet.
#pragma once

#include <ostream>
#include <set>
#include <string>

namespace window {

class ProblemReport {
 public:
  // Writes each problem of `problems` not written before, one a line.
  void WriteNew(const std::set<std::string>& problems, std::ostream& out) {
    for (const std::string& problem : problems) {
      if (written_.insert(problem).second) out << "cannot draw a picture: " << problem << std::endl;
    }
  }

 private:
  std::set<std::string> written_;
};

}  // namespace window
