#include "desktop/standins/gallery_desktop.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "desktop/standins/gallery_folder.h"
#include "engine/temporary_files.h"
#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

namespace fs = std::filesystem;

DesktopGallery::DesktopGallery(GallerySettings settings) : settings_(std::move(settings)) {
  if (settings_.picturesFolder.empty()) settings_.picturesFolder = DefaultPicturesFolder();
}

gallery::SaveResult DesktopGallery::SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                                              const std::string& fileName) {
  const std::string label = album + "/" + fileName;
  if (!settings_.permissionGranted) {
    engine::trace::Emit("gallery refused " + label);
    return gallery::SaveResult::PermissionDenied;
  }
  for (const std::string* name : {&album, &fileName}) {
    if (std::string problem = engine::files::FileNameProblem(*name); !problem.empty()) {
      engine::log::Error("Gallery: cannot save \"" + label + "\": " + problem);
      return gallery::SaveResult::Failed;
    }
  }

  const fs::path folder = fs::path(settings_.picturesFolder) / album;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    engine::log::Error("Gallery: cannot make the album folder " + folder.string() + ": " + error.message());
    return gallery::SaveResult::Failed;
  }
  if (cleanedAlbums_.insert(album).second) engine::files::RemoveStaleTemporaries(folder);
  try {
    // Written through a temporary file and renamed into place, so the album
    // never shows a half-written picture.
    engine::files::WriteAllBytes((folder / fileName).string(), bytes);
  } catch (const engine::files::IoError& failure) {
    engine::log::Error(std::string("Gallery: ") + failure.what());
    return gallery::SaveResult::Failed;
  }
  engine::trace::Emit("gallery save " + label + " " + std::to_string(bytes.size()));
  return gallery::SaveResult::Saved;
}

}  // namespace standins
