#pragma once

#include "core/update/counted_behaviour.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

/// Pops a sign or badge into view with a little stretch, and shrinks it away again.
class AnimateShowHide : public CountedBehaviour {
 public:
  /// Set by the owner.
  bool ShouldBeVisible = false;
  /// Scale over the seconds since it was told to show.
  AnimationCurve inCurve = AnimationCurve::Linear(0, 0, 0.3f, 1);
  /// How fast it hides, in a second.
  float outSpeed = 3;

  /// Shows the end of the change at once.
  void SkipTransition();
  void ManagedUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;

  Ref<GameObject> transform;

 private:
  bool visibleCached = false;
  float lastSwitchTime = 0;
  float scale = 0;
};

/// A show-hide that also swells briefly at the start of every interval while it shows.
class AnimateShowHidePulsating : public AnimateShowHide {
 public:
  /// Seconds.
  float interval = 1;
  float duration = 0.3f;

  void ManagedUpdate() override;

 private:
  float lastPulseTime = 0;
};

}  // namespace kivo
