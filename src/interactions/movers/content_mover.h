#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;

/// The shelves of a cupboard or the trays of a fridge: when the door closes they shrink back inside and hide what
/// they hold, and when it opens they come out again.
class ContentMover : public Behaviour {
 public:
  Ref<GameObject> Contents;
  float closeOffsetX = 0;
  float closeOffsetY = 0;
  float closeTime = 0;
  float openTime = 0;
  float closeScale = 1;
  /// Nothing can be put in while it closes.
  bool shouldDisableContainersImmediately = false;
  /// In place of a cubic ease-in.
  bool useAnimCurve = false;
  AnimationCurve animCurve;
  Vector2 startScale = Vector2::One();

  void Open(bool silently, bool remotley) { MoveTo(false); }
  void Close(bool silently, bool remotley) { MoveTo(true); }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void MoveTo(bool closed);
  Routine MoveContents(float lerpTime, bool hide);
  Routine ShowContainersNextFrame();
  float ApplyEasing(float progress, bool moveBackward) const;
  void SetAllChildrenContainersActive(bool active);
  void SetPose(Vector2 position, Vector2 scale);
  Vector2 CloseOffset() const { return {closeOffsetX, closeOffsetY}; }

  Ref<EffectObject> target;
  /// The open pose, taken when first enabled: a closed prop that is enabled again must not shrink once more.
  Vector2 startPosition;
  Vector2 openScale = Vector2::One();
  bool hasOpenPose = false;
  Routine moveRoutine;
};

}  // namespace kivo
