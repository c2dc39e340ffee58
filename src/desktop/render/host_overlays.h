// The overlay sources of a desktop host: its stand-in SDKs and plugins.
#pragma once

#include "desktop/render/overlays.h"

namespace desktop {
class Host;
}

namespace render {

OverlaySources OverlaySourcesOf(desktop::Host& host);

}  // namespace render
