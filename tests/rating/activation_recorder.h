// Records when its screen object is shown and hidden, as "show NAME" and
// "hide NAME" lines in one shared list, so that a test sees the order in
// which a handler changed several objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace rating_test {

using ChangeLog = std::vector<std::string>;

class ActivationRecorder : public engine::Component {
 public:
  std::shared_ptr<ChangeLog> log;
  void OnEnable() override {
    if (log) log->push_back("show " + gameObject()->name());
  }
  void OnDisable() override {
    if (log) log->push_back("hide " + gameObject()->name());
  }
};

}  // namespace rating_test
