// The one check of the scene files, made by `--check-scenes` and by the
// window before it shows anything, so that both give the same verdict: each
// file must load (structure, types, fields, references, sizes, nesting)
// and every picture it names must be a whole PNG in the assets folder, of
// a size its use allows (start_check.h).
#pragma once

#include <string>
#include <vector>

#include "desktop/render/picture_cache.h"
#include "engine/runtime.h"

namespace render {

// Every problem of these scene files, one line each, naming the file. A
// file that does not load is not searched for pictures.
std::vector<std::string> SceneFileProblems(const engine::Runtime& runtime, const std::vector<std::string>& sceneFiles,
                                           PictureCache& pictures);

}  // namespace render
