#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "engine/math/quaternion.h"

namespace kivo {

class WorldSurface;

/// A seesaw with a seat at each end: the heavier side goes down, the faster the more lopsided the load, and equal
/// loads, or none, bring it back to level.
class Seesaw : public ComponentContainer {
 public:
  static constexpr float ROTATION_DEGREES = 20;
  static constexpr float DURATION = 0.5f;
  /// Every move takes at least this long.
  static constexpr float kLeastDuration = 0.25f;
  /// How many frames after a change the seats are weighed again, while what arrives settles into place.
  static constexpr int kSettleFrames = 90;
  static constexpr float kLeastWeight = 1;

  Ref<WorldSurface> leftSurface;
  Ref<WorldSurface> rightSurface;
  Ref<GameObject> plank;
  PlayRandomClip SeesawTipping;
  PlayRandomClip SeesawLanding;

  /// The rounded sum of the ground boxes of what sits on one seat.
  static float CalculateWeight(const Ref<WorldSurface>& surface);
  void CalculateFlip(bool silent);
  int CurrentState() const { return currentState; }
  float Duration() const { return duration; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void OnLoadChanged(Ref<ComponentContainer> thing);
  void KeepSeatsUpright();

  float leftWeight = 0;
  float rightWeight = 0;
  int currentState = 0;
  float duration = 0;
  float elapsedTime = 0;
  Quaternion start;
  Quaternion end;
  bool playSound = false;
  bool loadChanged = false;
  int settling = 0;
};

}  // namespace kivo
