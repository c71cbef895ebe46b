#pragma once

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/playset_object/playset_object.h"

namespace kivo {

/// A button that works while it is held down, such as the up and down buttons of a lift chair.
class HoldButton : public PlaysetObject {
 public:
  PlayRandomClip startSound;
  PlaySoundLoop onHoldSound;
  PlayRandomClip stopSound;
  /// Shown exactly while the button is held.
  Ref<GameObject> objectActiveWhenHeld;
  /// On every hold of the finger, and at the release.
  Event<> HoldButtonOnHold;
  Event<> HoldButtonOnRelease;

  void OnPick(const VTouch& touch, bool insideTouchArea) override;
  void OnHold(const VTouch& touch, bool insideTouchArea) override;
  void OnRelease(const VTouch& touch, bool insideTouchArea) override;
};

}  // namespace kivo
