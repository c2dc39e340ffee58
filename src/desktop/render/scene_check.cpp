#include "desktop/render/scene_check.h"

#include <future>
#include <stdexcept>

#include "desktop/render/start_check.h"
#include "engine/scene_loader.h"

namespace render {

std::vector<std::string> SceneFileProblems(const engine::Runtime& runtime, const std::vector<std::string>& sceneFiles,
                                           PictureCache& pictures) {
  // Named as the loader names the files, so that every line of the verdict
  // reads alike.
  std::vector<std::string> displays;
  for (const std::string& file : sceneFiles)
    displays.push_back(engine::detail::SceneDisplayName(runtime.options().sceneListPath, file));
  // The pictures of every file are checked on a thread of their own while
  // the runtime checks the files: both read every file, neither needs the
  // other, and the window's start waits for both.
  std::future<std::vector<std::vector<std::string>>> pictureProblems = std::async(std::launch::async, [&] {
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i < sceneFiles.size(); ++i) {
      try {
        out.push_back(PictureProblemsIn(sceneFiles[i], displays[i], pictures));
      } catch (const std::runtime_error& error) {
        out.push_back({error.what()});
      }
    }
    return out;
  });
  std::vector<std::vector<std::string>> loadProblems;
  for (const std::string& file : sceneFiles) loadProblems.push_back(runtime.CheckSceneFile(file));
  const std::vector<std::vector<std::string>> pictureVerdicts = pictureProblems.get();

  std::vector<std::string> problems;
  for (std::size_t i = 0; i < sceneFiles.size(); ++i) {
    const std::vector<std::string>& found = loadProblems[i].empty() ? pictureVerdicts[i] : loadProblems[i];
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace render
