#pragma once

#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

struct Canvas {
  int width = 0;
  int height = 0;
  /// The part of the world that is shown: centred, and as large as fits without distortion.
  Box view;
  Color background;
};

/// Paints the tessellator's triangles without a graphics driver. The result has straight alpha, bottom row first.
std::vector<Color32> Rasterize(const Drawing& drawing, const RampsByHash& ramps, const Canvas& canvas);

}  // namespace kivo::svg
