#include "desktop/render/host_overlays.h"

#include "desktop/host/host.h"
#include "desktop/host/standins.h"

namespace render {

OverlaySources OverlaySourcesOf(desktop::Host& host) {
  OverlaySources sources;
  sources.ads = &host.standIns().ads();
  sources.consent = &host.standIns().consent();
  standins::DesktopAndroidBridge* bridge = &host.standIns().android();
  sources.shareSheet = [bridge] {
    ShareSheetState state;
    if (const auto& share = bridge->pendingShare()) {
      state.shown = true;
      state.title = share->title;
      state.text = share->text;
    }
    return state;
  };
  sources.dismissShareSheet = [bridge] { bridge->Dismiss(); };
  return sources;
}

}  // namespace render
