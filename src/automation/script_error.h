// A script that is wrong: an unknown command, a bad argument, a NAME that
// resolves to nothing or to several things. The run stops with exit code 2
// and "FILE:LINE: what is wrong".
#pragma once

#include <stdexcept>

namespace automation {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace automation
