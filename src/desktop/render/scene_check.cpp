#include "desktop/render/scene_check.h"

#include <stdexcept>

#include "desktop/render/start_check.h"
#include "engine/scene_loader.h"

namespace render {

std::vector<std::string> SceneFileProblems(const engine::Runtime& runtime, const std::vector<std::string>& sceneFiles,
                                           PictureCache& pictures) {
  std::vector<std::string> problems;
  for (const std::string& file : sceneFiles) {
    std::vector<std::string> found = runtime.CheckSceneFile(file);
    if (found.empty()) {
      // Named as the loader names the file, so that every line of the
      // verdict reads alike.
      const std::string display = engine::detail::SceneDisplayName(runtime.options().sceneListPath, file);
      try {
        found = PictureProblemsIn(file, display, pictures);
      } catch (const std::runtime_error& error) {
        found.push_back(error.what());
      }
    }
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace render
