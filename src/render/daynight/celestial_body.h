#pragma once

#include "characters/face/blinking.h"
#include "core/objects/component_container.h"

namespace kivo {

/// The sun's or the moon's face, which blinks and stays upright among its turning rays.
class CelestialBody : public ComponentContainer {
 public:
  Ref<GameObject> Rays1;
  Ref<GameObject> Rays2;
  float RotationSpeed1 = -2.5f;
  float RotationSpeed2 = 2.5f;
  Blinking BlinkBehaviour;

  void InitAnimation();
  void PauseAnimation();
  static void RotateRays(float delta, const Ref<GameObject>& rays, float rotationSpeed);

  void ManagedLateUpdate() override;
  void ManagedFixedUpdate() override;

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void SetAnimating(bool active);

  bool isActive = false;
};

}  // namespace kivo
