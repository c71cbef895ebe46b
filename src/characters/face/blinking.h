#pragma once

#include "core/objects/kivo_component.h"
#include "engine/math/random.h"

namespace kivo {

class FaceAnimator;

/// Makes a face blink now and then.
class Blinking : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  Blinking() { Enabled = true; }
  /// Off while the owner sleeps, or is made to pull a face.
  bool Active = true;
  Ref<FaceAnimator> Animator;
  /// The two bounds of the pause, in either order.
  float MaxBlinkInterval = 5;
  float MinBlinkInterval = 15;
  float BlinkLength = 0.1f;

  void OnOwnerStart() override;
  void OnOwnerUpdate() override;
  void Blink();

 private:
  void ScheduleNext();

  float time = 0;
  /// Each face blinks by a generator of its own, so that how many blink anywhere moves nobody's chance.
  RandomGenerator chance;
};

}  // namespace kivo
