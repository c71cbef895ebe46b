#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

/// Rocks a decoration to and fro along a curve, forwards and then backwards through it.
class SwayBackAndForth : public Component {
 public:
  AnimationCurve swayCurve;
  float timeOffset = 0;

 private:
  void LateUpdate() override;
};

/// Leans a thing a little to one side or the other on the music's beat.
class BeatSway : public Component {
 public:
  void Sway(bool left);

 protected:
  void Awake() override;

 private:
  void Update() override;

  Vector3 targetRotation;
  Vector3 currentRotation;
  Ref<GameObject> trans;
};

/// Turns a thing for ever at a speed drawn when it starts.
class SimpleRotator : public Component {
 public:
  /// Degrees a second.
  float minRandomSpeed = -50;
  float maxRandomSpeed = 50;

 protected:
  void Start() override;

 private:
  void Update() override;

  float rotationVelocity = 0;
};

/// Keeps a part upright, or at one angle, whatever its parent does.
class KeepRotation : public Component {
 public:
  Vector3 Rotation;
  bool WorldRotation = false;

 private:
  void LateUpdate() override;
};

}  // namespace kivo
