// The cost of drawing one frame as the window does: the app's home screen
// and its add-on page (pictures, wrapped and shaped text) in English and in
// Arabic, with a renderer whose picture cache is warm, as it is in the
// window after the first frame.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "temporary_folder.h"
#include "content/SelectMod.h"
#include "desktop/host/host.h"
#include "desktop/render/cairo_handles.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/render/host_overlays.h"

namespace {

namespace fs = std::filesystem;

using bench_support::TemporaryFolder;

// Starts the app in `language` and brings it to `panel` (after the splashes
// and the loading screen).
void DrawPanel(benchmark::State& state, const std::string& language, const std::string& panel) {
  TemporaryFolder folder("addons-render-bench-");
  desktop::HostOptions options;
  options.assetsDir = std::string(ADDONS_SOURCE_DIR) + "/assets";
  options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/scenes";
  options.dataDir = folder.sub("data");
  options.picturesDir = folder.sub("pictures");
  options.language = language;
  options.launchPrograms = false;
  options.settings.consent.formRequired = false;  // a device that needs no consent form
  desktop::Host host(std::move(options));
  // Each case starts the app as a new process would.
  engine::TypeRegistry().ResetClassWideValues();
  host.Start();
  host.runtime().Advance(26);
  SelectMod::MOD = 1;
  auto* home = host.runtime().FindByPath("Canvas/s2");
  auto* target = host.runtime().FindByPath("Canvas/" + panel);
  if (!home || !target) {
    state.SkipWithError("the main scene has no such panel");
    return;
  }
  home->SetActive(false);
  target->SetActive(true);
  host.runtime().Advance(0.1);

  render::FrameRenderer renderer(host.runtime().options().assetsPath);
  render::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 540, 960));
  render::ContextPtr cr(cairo_create(surface.get()));
  const auto roots = host.runtime().roots();
  for (auto _ : state) {
    renderer.Draw(cr.get(), roots, render::ComposeOverlays(render::OverlaySourcesOf(host)), {});
    cairo_surface_flush(surface.get());
  }
}

void DrawHomeEnglish(benchmark::State& state) { DrawPanel(state, "en", "s2"); }
void DrawHomeArabic(benchmark::State& state) { DrawPanel(state, "ar", "s2"); }
void DrawAddonPageEnglish(benchmark::State& state) { DrawPanel(state, "en", "s10"); }
void DrawAddonPageArabic(benchmark::State& state) { DrawPanel(state, "ar", "s10"); }

BENCHMARK(DrawHomeEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawHomeArabic)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAddonPageEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAddonPageArabic)->Unit(benchmark::kMillisecond);

}  // namespace
