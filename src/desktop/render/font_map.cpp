#include "desktop/render/font_map.h"

#include <pango/pangocairo.h>

namespace render {

namespace {
// Made once, on first use, and kept for the life of the process.
PangoFontMap* SharedFontMap() {
  static PangoFontMap* const map = pango_cairo_font_map_new();
  return map;
}
}  // namespace

PangoLayout* CreateLayout(cairo_t* cr) {
  PangoContext* context = pango_font_map_create_context(SharedFontMap());
  pango_cairo_update_context(cr, context);
  PangoLayout* layout = pango_layout_new(context);
  g_object_unref(context);
  return layout;
}

}  // namespace render
