// The player's one Pango font map. Pango gives every thread a default font
// map of its own, so that fonts found and loaded on one thread are found
// and loaded again on the next; the window's start checks the fonts on a
// thread of its own before the window draws, and the drawing should find
// them ready. The player never lays out text on two threads at once: the
// start's check ends before the first frame is drawn.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

namespace render {

// A new layout for drawing on `cr` with the shared font map (as
// pango_cairo_create_layout makes one with the thread's own); the caller
// releases it with g_object_unref.
PangoLayout* CreateLayout(cairo_t* cr);

}  // namespace render
