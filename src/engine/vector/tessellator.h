#pragma once

#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// One shape as triangles that do not overlap, so that translucent paint comes out even.
struct ShapeMesh {
  std::vector<Vector2> vertices;
  std::vector<int> indices;
};

/// One mesh for each shape, within `tolerance` world units of the true curves.
std::vector<ShapeMesh> Tessellate(const Drawing& drawing, float tolerance);

}  // namespace kivo::svg
