#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class CollisionArea;

/// The shape of a slide: what is dropped near its top glides down along the curve.
class MovementCurve : public Component {
 public:
  enum class MoveDirection { Down, Right, Left };

  /// Its box bounds the slide.
  Ref<CollisionArea> Constraints;
  MoveDirection MoveDir = MoveDirection::Down;
  /// A drop slides only from left of this share of the width.
  float Treshold = 0;
  /// The height over the width, both as shares of the box.
  AnimationCurve Curve;

  bool ShouldSlide(Vector3 position) const;
  /// Where a slide ends; also picks its track.
  float GetGoalY();
  /// `gravityModifier` is the speed of the fall, 0 or negative.
  Vector3 GetNextPosition(Vector3 originalPos, float gravityModifier) const;

  void RandomizeOffset();
  static Vector3 MoveDown(Vector3 position, float speed);
  Vector3 GetDirectionVector() const;
  static float Remap(float value, float low1, float high1, float low2, float high2) {
    return (value - low1) * (high2 - low2) / (high1 - low1) + low2;
  }

 protected:
  void Start() override;

 private:
  float NormalisedX(float x) const { return Remap(x, minX, maxX, 0, 1); }
  float LocalHeight(float share) const;
  float CurveHeightAt(float x) const { return LocalHeight(Curve.Evaluate(NormalisedX(x))); }
  float WorldY(float local_height) const;

  float minX = 0;
  float maxX = 0;
  float offset = 0;
};

}  // namespace kivo
