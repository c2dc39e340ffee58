#include "desktop/render/host_overlays.h"

#include "desktop/host/host.h"
#include "desktop/host/standins.h"

namespace render {

OverlaySources OverlaySourcesOf(desktop::Host& host) {
  OverlaySources sources;
  sources.ads = &host.standIns().ads();
  sources.consent = &host.standIns().consent();
  return sources;
}

}  // namespace render
