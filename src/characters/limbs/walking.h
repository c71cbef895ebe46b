#pragma once

#include "core/objects/kivo_component.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"

namespace kivo {

class PlaysetObject;

/// Walks a character or a pet sideways to a destination, with a hop and a tilt for every step.
class Walking : public KivoComponent {
 public:
  static constexpr float kDefaultWalkSpeed = 7.5f;

  bool Activated = false;
  float WalkSpeed = kDefaultWalkSpeed;
  float WalkStepLengthMax = 0.16f;
  float WalkStepLengthMin = 0.14f;
  /// Scales the speed and the hop.
  float WalkSpeedModifier = 0;
  bool IsWalking = false;
  /// By default the owner itself.
  Ref<GameObject> TransformToRotate;
  bool IsStartScreenSwimming = false;

  void Awake(const Ref<ComponentContainer>& owner) override;
  void OnOwnerStart() override;
  void OnOwnerUpdate() override;
  void UpdateWalk(float deltaTime);
  void UpdateWalkRotation();
  /// In the space of the owner's parent.
  void SetDestination(Vector2 position) { destination = position; }
  void StopSounds() const;

 private:
  void Tilt(float deltaTime);

  float walkTimer = 0;
  float currentWalkStepLength = 0;
  float currentWalkAngle = 3;
  // Angles about z, in [0, 360).
  float lastRotateTo = 0;
  float rotateTo = 0;
  float lastDir = 0;
  /// The walker, when its owner is one.
  Ref<PlaysetObject> container_;
  float floatRotationOffset = 0;
  Vector2 destination;
  /// Each walker's steps draw from a generator of their own, so that how many walk anywhere moves nobody's chance.
  RandomGenerator chance;
};

}  // namespace kivo
