#pragma once

#include <string_view>
#include <vector>

#include "engine/vector/drawing.h"

namespace kivo::svg {

/// Reads a path's "d" attribute. Throws SvgError.
std::vector<Contour> ParsePathData(std::string_view text);

/// Continues the contour with an elliptical arc, given as in SVG's A command.
void ArcTo(Contour& contour, Vector2 radii, float degrees, bool large, bool sweep, Vector2 end);

}  // namespace kivo::svg
