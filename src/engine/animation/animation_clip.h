#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/asset.h"

namespace kivo {

/// Curves that drive an object and its children, and calls at key times.
class AnimationClip : public Asset {
 public:
  /// Calls a method (see REGISTER_METHODS) on the animated object's components.
  struct Call {
    float Time = 0;
    std::string Method;
    std::string Argument;
  };

  /// By "property" or "Child/Path:property". A property is x, y, z, angle, scale, scale.x, scale.y, active, or a
  /// component's number or flag, such as "Glow.Strength".
  OrderedMap<std::string, AnimationCurve> Tracks;
  List<Call> Calls;
  bool Loop = false;

  /// Until the last key or call.
  float Length() const;
};

}  // namespace kivo
