// Adds every component type of the app to a registry.
#pragma once

#include "platform/engine.h"

namespace app {
void RegisterTypes(engine::Registry& registry);
}
