#pragma once

#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// The picture a drawing is rasterized into.
struct Canvas {
  /// In pixels. Rounding it up adds a sliver on the right and at the bottom.
  Vector2 size;
  /// The part of the world that is shown: centred, and as large as fits without distortion.
  Box view;
  Color background;

  int Width() const { return CeilToInt(size.x); }
  int Height() const { return CeilToInt(size.y); }
};

/// Paints the tessellator's triangles without a graphics driver. The result has straight alpha, bottom row first.
std::vector<Color32> Rasterize(const Drawing& drawing, const RampsByHash& ramps, const Canvas& canvas);

}  // namespace kivo::svg
