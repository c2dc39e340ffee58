// Comparing a rendered frame with its stored picture in tests/render/golden/:
// a pixel differs when a channel is off by more than a tolerance, and a
// frame matches when few of its pixels differ (font versions move
// antialiased edges a little, a wrong drawing moves whole areas). With
// ADDONS_UPDATE_GOLDENS=1 the stored picture is written afresh instead
// (look at it before keeping it) and the test is skipped.
#pragma once

#include <cairo.h>

#include <string>

namespace render_test {

void ExpectLooksLikeGolden(cairo_surface_t* frame, const std::string& name);

}  // namespace render_test
