#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;
class Renderer;

/// A balloon or a bird that drifts across the districts with a gentle bob, on round the whole globe.
class GlobeMapFlyingObject : public Behaviour {
 public:
  enum class Direction { None, Left, Right, Random };

  static constexpr float kDistrictHalfWidth = 20.6f;
  static inline float globalTimeMod = 1;
  static void SetGlobalTimeMod(float mod) { globalTimeMod = mod; }

  Direction direction = Direction::None;
  Direction mirrorOnMoveDirection = Direction::None;
  float speed = 0;
  float bobFrequency = 0;
  float bobStrength = 0;

  int DistrictIndex() const { return districtIndex; }
  Vector2 CurrentLocalPos() const { return currentLocalPos; }

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  bool RefreshDistrictPos();
  void Place();

  int districtIndex = 0;
  Vector2 districtPos;
  Vector2 currentLocalPos;
  float originalLocalPosY = 0;
  float districtMinX = -kDistrictHalfWidth;
  float districtMaxX = kDistrictHalfWidth;
  float sinRandomStart = 0;
};

/// A gondola that rides between two stations of its district and turns round inside each.
class GlobeMapSkiLift : public Behaviour {
 public:
  static inline List<Ref<GlobeMapSkiLift>> AllGlobeMapSkiLifts;
  /// Animators elsewhere that pause with the lifts; the poles add theirs.
  static inline List<Ref<MeshAnimator>> additionalAnimatorsToPause;

  Vector2 localPositionStart;
  Vector2 localPositionTarget;
  float speed = 1;
  Ref<MeshAnimationAsset> onLeaveStartAnimation;
  Ref<MeshAnimationAsset> onLeaveTargetAnimation;
  Ref<MeshAnimator> startAnimator;
  Ref<MeshAnimator> targetAnimator;

  /// Adds a pole's animator, forgetting those of poles that are gone.
  static void AddAdditionalAnimator(const Ref<MeshAnimator>& added);
  void Pause(bool pause);
  bool IsPaused() const { return isPaused; }
  float Progress() const { return progress; }
  bool IsChangingDirection() const { return isChangingDirection; }
  void MoveToStartPosition();
  void MoveToTargetPosition();
  void SetLocalPositionStartToCurrentPosition();
  void SetLocalPositionTargetToCurrentPosition();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Update() override;
  void LateUpdate() override;
  void StartRiding();
  void EnterStation();
  static void ShowRenderer(const Ref<MeshAnimator>& station, bool shown);

  float progress = 0;
  bool isMovingForward = true;
  Ref<MeshAnimator> animator;
  Ref<Renderer> meshRenderer;
  bool isChangingDirection = false;
  bool wasMovingForward = true;
  Ref<MeshAnimator> currentAnimator;
  int currentFrame = 0;
  bool isPaused = false;
};

/// A pole of the globe's ski lift, whose wheel turns and rests with the lift.
class SkiLiftPole : public Behaviour {
 protected:
  void Awake() override;
};

}  // namespace kivo
