#pragma once

#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

using Polygon = std::vector<Vector2>;

/// Straight pieces that stray from the curves by at most `tolerance`. No point follows an equal one.
Polygon Flatten(const Contour& contour, float tolerance);

/// The polygons that the shape covers under its fill rule, transformed. Those of a stroke may cross themselves.
std::vector<Polygon> Outline(const Shape& shape, float tolerance);

Box BoundsOf(const std::vector<Polygon>& polygons);
/// Around all that is painted, strokes included.
Box BoundsOf(const Drawing& drawing);

}  // namespace kivo::svg
