// Exports one add-on as the app does on a press of its install button,
// with the window's clock (frames on the real clock, reads and copies not
// waited for), and reports on standard output, one "name value" a line:
//   seconds        from the press to the hand-off of the copy (or, with
//                  --refused, to the end of the export, which must hand
//                  nothing off)
//   max_frame_ms   the longest frame while the export ran
//   peak_rss_mib   the process's peak resident memory
//
//   export_probe ASSETS_FOLDER DATA_FOLDER [--refused]
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "content/SelectMod.h"
#include "desktop/packages/zip_package_reader.h"
#include "desktop/standins/game_link_desktop.h"
#include "engine/runtime.h"
#include "export/AddonExporter.h"
#include "platform/content_opener.h"
#include "probe_common.h"

namespace {

class CountingOpener : public content_opener::ContentOpener {
 public:
  content_opener::HandOff Open(const std::string&) override {
    ++handOffs;
    return {};
  }
  bool ShowFolder(const std::string&) override { return false; }
  int handOffs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool refused = argc == 4 && std::string(argv[3]) == "--refused";
  if (argc != 3 && !refused) {
    std::cerr << "usage: export_probe ASSETS_FOLDER DATA_FOLDER [--refused]\n";
    return 2;
  }
  CountingOpener opener;
  content_opener::Install(&opener);
  // The exporter checks the package before it hands it on, as in the app.
  packages::ZipPackageReader reader;
  packages::Install(&reader);
  // A device without the game's folder, as a phone is.
  standins::DesktopGameLink gameLink;
  game_link::Install(&gameLink);
  engine::RuntimeOptions options;
  options.assetsPath = argv[1];
  options.dataPath = argv[2];
  options.deterministicReads = false;
  int code = 0;
  {
    engine::Runtime runtime(std::move(options));
    auto root = std::make_unique<engine::GameObject>("Export");
    auto* exporter = root->AddComponent<AddonExporter>();
    runtime.AddRoot(std::move(root));

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto micros = [&] { return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count(); };
    runtime.RunFrame(micros());
    SelectMod::MOD = 1;
    const auto pressed = Clock::now();
    exporter->OpenFile1();
    double longestFrame = 0;
    while (opener.handOffs == 0 && runtime.hasPendingWork()) {
      const auto frameStart = Clock::now();
      runtime.RunFrame(micros());
      longestFrame = std::max(longestFrame, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - pressed).count();
    if (!refused && opener.handOffs == 0) {
      std::cerr << "export_probe: the export ended without a hand-off\n";
      code = 1;
    }
    if (refused && opener.handOffs != 0) {
      std::cerr << "export_probe: a package that should be refused was handed off\n";
      code = 1;
    }
    std::cout << "seconds " << seconds << "\nmax_frame_ms " << longestFrame << "\n";
  }
  std::cout << "peak_rss_mib " << bench_probe::StatusMiB("VmHWM") << "\n";
  content_opener::Install(nullptr);
  packages::Install(nullptr);
  game_link::Install(nullptr);
  return code;
}
