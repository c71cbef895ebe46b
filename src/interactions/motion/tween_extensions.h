#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

namespace kivo {

class ComponentContainer;

/// Routines that slide a thing in x and y, during which it counts as falling. The goal rides along with
/// `targetTransform`.
struct TweenExtensions {
  static Routine LerpLinearToTransform(Ref<ComponentContainer> target, float lerpTime, Ref<GameObject> targetTransform,
                                       Vector3 point);
  /// Ends when the second leg begins.
  static Routine LerpLinearInTwoSteps(Ref<ComponentContainer> target, float lerpTime, Ref<GameObject> targetTransform,
                                      Vector3 point, Vector3 firstDestination);
  static Routine LerpLocalPosition(Ref<ComponentContainer> target, float lerpTime, Vector3 point);
};

}  // namespace kivo
