#pragma once

#include "interactions/tappables/scene_object.h"

namespace kivo {

class TheatricCurtain;
struct VTouch;

/// A pull-cord beside the theatre's stage: tapped, or pulled far enough down, it goes all the way down and the
/// curtain changes to its set; it stays down while its set is on stage, and goes back up when another cord is pulled.
class TheatricCurtainTrigger : public SceneObject {
 public:
  static constexpr float kLerpSpeed = 5;
  static constexpr Vector2 kPulledTarget{0, 5.8f};
  static constexpr float kRetractedY = 6.87f;
  static constexpr float kPollSeconds = 0.1f;

  /// The enabled cords, and the one that is pulling now.
  static inline List<Ref<TheatricCurtainTrigger>> AllTriggers;
  static inline Ref<TheatricCurtainTrigger> curTrigger;

  Ref<TheatricCurtain> ConnectedCurtain;
  /// How close above its lowest point a dragged handle must be let go to count as a pull.
  float PullTriggerThreshold = 0.3f;

  void OnDropped(const VTouch& touch, bool insideTouchArea);
  Routine Pull();
  Routine Retract();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  Routine LerpTill(Vector2 target);
};

}  // namespace kivo
