#pragma once

#include "engine/base/list.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// A smooth path through points, such as a ride's rail.
class Spline : public Behaviour {
 public:
  /// In the object's own space.
  List<Vector3> Points;
  /// Whether the last point leads back to the first.
  bool Loop = false;

  /// In world space. `t` runs from 0 to 1, each stretch between two points taking an equal share; it wraps on a loop
  /// and is clamped otherwise.
  Vector3 GetPoint(float t) const;
  Vector3 GetLocalPoint(float t) const;
};

}  // namespace kivo
