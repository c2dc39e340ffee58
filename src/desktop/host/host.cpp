#include "desktop/host/host.h"

#include <filesystem>

#include "app/register_types.h"
#include "desktop/host/standins.h"
#include "engine/temporary_files.h"

namespace desktop {

namespace {
namespace fs = std::filesystem;

std::string MadeFolder(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) throw std::runtime_error("cannot make the folder " + path + ": " + error.message());
  return path;
}
}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {
  dataPath_ = MadeFolder(!options_.dataDir.empty()                  ? options_.dataDir
                         : !options_.settings.dataFolder.empty() ? options_.settings.dataFolder
                                                                 : DefaultDataFolder());
  picturesPath_ = !options_.picturesDir.empty() ? options_.picturesDir : options_.settings.gallery.picturesFolder;

  app::RegisterTypes(engine::TypeRegistry());

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataPath = dataPath_;
  runtimeOptions.assetsPath = options_.assetsDir;
  runtimeOptions.sceneListPath = (fs::path(options_.scenesDir) / "scenes.json").string();
  runtimeOptions.language = options_.language;
  runtimeOptions.platform = options_.platform;
  runtimeOptions.packageIdentifier = options_.settings.packageIdentifier;
  runtimeOptions.settings = options_.settings.app.AsMap();
  runtimeOptions.deterministicReads = options_.deterministicReads;
  runtime_ = std::make_unique<engine::Runtime>(std::move(runtimeOptions));

  standIns_ = std::make_unique<StandIns>(options_.settings, picturesPath_, options_.launchPrograms, options_.game);
  picturesPath_ = standIns_->gallery().picturesFolder();

  // A write killed part-way leaves its temporary file beside the target;
  // the targets themselves are whole, so the leftovers are only clutter
  // that would pile up across starts. The gallery clears its album itself.
  engine::files::RemoveStaleTemporaries(dataPath_);
}

Host::~Host() {
  // The runtime goes first: destroying the world runs the components'
  // OnDestroy, which still talks to the installed stand-ins.
  runtime_.reset();
  standIns_.reset();
}

void Host::Start() { runtime_->LoadFirstScene(0); }

}  // namespace desktop
