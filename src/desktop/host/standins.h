// The stand-in SDKs and plugins that a Host creates from its settings and
// installs behind the platform interfaces for as long as it lives.
#pragma once

namespace desktop {

struct StandIns {};

}  // namespace desktop
