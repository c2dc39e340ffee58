#include "desktop/render/scene_check.h"

#include <stdexcept>

#include "desktop/render/start_check.h"
#include "engine/scene_loader.h"

namespace render {

std::vector<std::string> SceneFileProblems(const engine::Runtime& runtime, const std::vector<std::string>& sceneFiles,
                                           PictureCache& pictures) {
  // Every picture of every file first, all at once, so that they decode
  // side by side; the cache keeps them for the drawing.
  std::vector<std::string> every;
  for (const std::string& file : sceneFiles) {
    try {
      const std::vector<std::string> names = PicturesNamedIn(file);
      every.insert(every.end(), names.begin(), names.end());
    } catch (const std::runtime_error&) {
      // Reported below, with the file's other problems.
    }
  }
  pictures.LoadAll(every);

  std::vector<std::string> problems;
  for (const std::string& file : sceneFiles) {
    std::vector<std::string> found = runtime.CheckSceneFile(file);
    if (found.empty()) {
      // Named as the loader names the file, so that every line of the
      // verdict reads alike.
      const std::string display = engine::detail::SceneDisplayName(runtime.options().sceneListPath, file);
      try {
        for (const std::string& name : PicturesNamedIn(file)) {
          const std::string problem = pictures.Problem(name);
          if (!problem.empty()) found.push_back(display + ": " + problem);
        }
      } catch (const std::runtime_error& error) {
        found.push_back(error.what());
      }
    }
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace render
