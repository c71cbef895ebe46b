#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class ComponentContainer;
class Hand;

/// Swings an arm or a leg about its joint: after the moving body, towards a thing that is offered, or up in the air.
class FollowLimb : public Behaviour {
 public:
  static constexpr float LEFT_ARM_UP_ANGLE = 115;
  static constexpr float RIGHT_ARM_UP_ANGLE = 245;

  Ref<GameObject> PivotTransform;
  Ref<GameObject> CharacterBaseTransform;
  /// The heavier, the less the body's motion swings the limb.
  float ReturnToStartRotationWeight = 1;
  /// An arm with at least 120 is raised as a left one.
  float MaxCWAngleDeviation = 180;
  float MaxACWAngleDeviation = 180;
  float StartAngleLocal = 0;
  bool IsOnStartMenu = false;
  /// What the limb points at.
  Ref<GameObject> TargetItem;

  void RecalibratePivots();
  void FreezeAtOriginalRotation();
  void MoveToOriginalRotation(bool instantly);
  void FreezeAtAngle(float angle);
  void UnFreeze() { frozen = false; }
  bool IsAllowedToMove() const { return !frozen && !handHasItemForbiddingMovement; }
  bool GetHandsUp() const { return handsUp; }
  void SetHandsUp(bool value) { handsUp = value; }
  void SetIsFantasyCharacter(bool value) { isFantasyCharacter = value; }
  void OnHandHeldObject(const Ref<ComponentContainer>& held);
  void OnHandDropObject();
  /// Forgets whatever the body's last character did with this limb.
  void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  static constexpr float kLerpSpeed = 7;

  void AimAtTarget();
  void TrailBehind(Vector2 motion);
  void ApplyPoseRule();

  Vector2 localPivotPosition;
  Vector2 localOffsetFromPivot;
  Vector3 previousBasePosition;
  Ref<GameObject> previousBaseParent;
  float lerpSpeed = kLerpSpeed;
  float targetAngle = 0;
  float minAngle = 0;
  float maxAngle = 0;
  float previousRotation = 0;
  bool frozen = false;
  bool handHasItemForbiddingMovement = false;
  Vector2 start_local_;
  Ref<Hand> hand;
  bool handsUp = false;
  bool isFantasyCharacter = false;
};

}  // namespace kivo
