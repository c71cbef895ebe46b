#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"
#include "interactions/tappables/step_tappable_action.h"

namespace kivo {

/// Makes parts of a prop tremble, for a while or for as long as a machine runs.
class ShakeBehaviour : public Component, public StepTappableAction {
 public:
  List<Ref<GameObject>> shakeTransforms;
  /// 0 or less shakes until stopped.
  float duration = 0;
  float moveStrengthMod = 1;
  float rotationStrengthMod = 1;
  /// Over the progress of a timed shake, from 0 to 1.
  AnimationCurve strengthModOverTime = AnimationCurve::Constant(1);
  float shakeInterval = 0.05f;
  PlayRandomClip onStartSound;
  PlayRandomClip whileShakingSound;
  PlayRandomClip onEndSound;

  /// One step; the first one starts the shake with its sound.
  void Shake();
  /// Starts afresh, without the start sound.
  void ShakeForDuration();
  void StopShaking();
  void OnTurnedOn(bool /*silently*/, bool /*remotely*/) { Shake(); }
  void OnTurnedOff(bool /*silently*/, bool /*remotely*/) { StopShaking(); }
  void DoAction() override { ShakeForDuration(); }
  void StopAction() override { StopShaking(); }

  float GetDuration() const { return duration; }
  bool IsShaking() const { return isShaking; }
  void SetThisTransform();

 protected:
  void OnEnable() override;

 private:
  struct Pose {
    Vector2 position;
    float angle = 0;
  };

  void Update() override;
  void DrawGoals();
  void ShowPose(float towards_goal);

  List<Pose> rest_;
  List<Pose> goals_;
  float timeShaken = 0;
  float timeSinceLastInterval = 0;
  bool isShaking = false;
};

}  // namespace kivo
