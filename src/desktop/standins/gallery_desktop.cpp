#include "desktop/standins/gallery_desktop.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "desktop/standins/gallery_folder.h"
#include "engine/error_text.h"
#include "engine/temporary_files.h"
#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

namespace fs = std::filesystem;
using engine::detail::ErrorText;

DesktopGallery::DesktopGallery(GallerySettings settings) : settings_(std::move(settings)) {
  if (settings_.picturesFolder.empty()) settings_.picturesFolder = DefaultPicturesFolder();
}

void DesktopGallery::SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                               const std::string& fileName, gallery::SaveCompletion done) {
  const std::string label = album + "/" + fileName;
  if (!settings_.permissionGranted) {
    engine::trace::Emit("gallery refused " + label);
    return done(gallery::SaveResult::PermissionDenied);
  }
  for (const std::string* name : {&album, &fileName}) {
    if (std::string problem = engine::files::FileNameProblem(*name); !problem.empty()) {
      engine::log::Error("Gallery: cannot save \"" + label + "\": " + problem);
      return done(gallery::SaveResult::Failed);
    }
  }

  const fs::path folder = fs::path(settings_.picturesFolder) / album;
  const bool firstInAlbum = cleanedAlbums_.insert(album).second;
  const std::size_t size = bytes.size();
  // The album is made, cleared and written on the Writes lane: a save waits
  // on the disk (the file and its folder are synced), a frame must not.
  engine::RunInBackground<std::string>(
      engine::JobLane::Writes,
      [folder, target = (folder / fileName).string(), picture = engine::Bytes(bytes.begin(), bytes.end()),
       firstInAlbum](const engine::CancelToken&) -> std::string {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return "cannot make the album folder " + folder.string() + ": " + ErrorText(error.value());
        if (firstInAlbum) engine::files::RemoveStaleTemporaries(folder);
        try {
          // Written through a temporary file and renamed into place, so the
          // album never shows a half-written picture.
          engine::files::WriteAllBytes(target, picture);
        } catch (const engine::files::IoError& failure) {
          return failure.what();
        }
        return {};
      },
      [label, size, done = std::move(done)](engine::BackgroundJob<std::string>& job) {
        const std::string problem = job.failed() ? job.error() : job.value();
        if (!problem.empty()) {
          engine::log::Error("Gallery: " + problem);
          return done(gallery::SaveResult::Failed);
        }
        engine::trace::Emit("gallery save " + label + " " + std::to_string(size));
        done(gallery::SaveResult::Saved);
      });
}

}  // namespace standins
