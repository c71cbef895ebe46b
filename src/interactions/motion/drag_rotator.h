#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kivo {

class TouchInputParser;
struct VTouch;

/// A wheel that the player spins with a finger, and that keeps turning gently on its own.
class DragRotator : public Component {
 public:
  /// Something that turns along with the wheel, faster or slower.
  struct Obj {
    Ref<GameObject> target;
    float speedMultiplier = 1;
  };

  Ref<TouchInputParser> input;
  /// Degrees a second.
  float maxSpeed = 0;
  float maxRestingSpeed = 0;
  /// The share of the excess speed lost in a second.
  float speedDamping = 0.95f;
  List<Obj> alsoRotateThose;

  void SetAngularVelocity(float v) { angleSpeed = v; }
  void AddAngularVelocity(float v) { angleSpeed += v; }
  float GetCurrentSpeed() const { return angleSpeed; }
  float GetCurrentAbsoluteSpeed() const { return Abs(angleSpeed); }

 protected:
  void Start() override;

 private:
  void Update() override;
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  Vector2 RelativePoint(const VTouch& touch) const;

  Vector2 lastDragPos;
  /// Anticlockwise positive.
  float angleSpeed = 0;
};

}  // namespace kivo
