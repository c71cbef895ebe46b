#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;

/// The desk in the offices: red, blue, blue, green, as the note on it shows, and its drawer of sweets and its
/// flower pop out; any other press puts them away again.
class DeskPuzzle : public Behaviour {
 public:
  List<Ref<EffectObject>> Movers;
  Ref<EffectObject> Button0, Button1, Button2;
  Ref<EffectObject> ButtonReset;
  PlayRandomClip OnFinishedSound;
  /// −1 once solved.
  int buttonToPushNext = 0;
  int buttonPushedLastTime = 0;

  /// 3 is the reset button.
  void OnButtonTap(int index);

 protected:
  void OnEnable() override;

 private:
  static constexpr int kSolved = -1;
  void SwitchMovers(bool on);
};

}  // namespace kivo
