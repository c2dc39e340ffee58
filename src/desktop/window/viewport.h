// Where the canvas sits in the window: as large as fits with its
// proportions, centred, with black bars on the remaining sides. Drawing and
// the pointer both go through it, so a click lands where the eye sees it.
#pragma once

#include "desktop/render/layout.h"

namespace window {

struct Viewport {
  double scale = 1;  // output pixels per canvas unit
  double offsetX = 0;
  double offsetY = 0;

  // The canvas point under an output pixel.
  render::Point ToCanvas(double pixelX, double pixelY) const {
    return {(pixelX - offsetX) / scale, (pixelY - offsetY) / scale};
  }
};

inline Viewport FitCanvas(int outputWidth, int outputHeight) {
  Viewport view;
  const double sx = outputWidth / render::kCanvasWidth;
  const double sy = outputHeight / render::kCanvasHeight;
  view.scale = sx < sy ? sx : sy;
  if (view.scale <= 0) view.scale = 1;
  view.offsetX = (outputWidth - render::kCanvasWidth * view.scale) / 2;
  view.offsetY = (outputHeight - render::kCanvasHeight * view.scale) / 2;
  return view;
}

}  // namespace window
