#pragma once

#include <optional>
#include <span>

#include "engine/math/vector.h"

namespace kivo {

/// The corners of a closed shape, in either direction. It may be concave.
using Outline = std::span<const Vector2>;

/// Where a moving point or box first meets an outline.
struct Contact {
  float Distance = 0;
  Vector2 Point;
  Vector2 Normal;
};

/// The edge counts as inside.
bool OutlineContains(Outline outline, Vector2 point);
Vector2 ClosestPointOnOutline(Outline outline, Vector2 point);

/// Moves `shape` (one point, or a convex outline around `origin`) along the unit `direction` without end.
/// A shape that overlaps from the start meets the outline at `origin`. Where flat meets flat, the contact is the
/// touching point nearest to the line that `origin` travels.
std::optional<Contact> Sweep(Outline shape, Vector2 origin, Vector2 direction, Outline outline);

}  // namespace kivo
