#pragma once

#include "core/objects/component_container.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class AnimationSwitcher;
class EffectObject;
class MeshAnimator;

/// A stopwatch by the rink: its start button starts and stops it, its reset button puts it back to zero, and when it
/// runs past what it can show it stops at its highest. A second stopwatch may follow it in all of that.
class StopwatchTimer : public ComponentContainer {
 public:
  class SerializableStopwatchTimer;
  static constexpr int kHundredthsPerSecond = 100;

  Ref<StopwatchTimer> synchedTimer;
  /// The least significant first; a digit's frame count is its base.
  List<Ref<MeshAnimator>> numberAnimators;
  Ref<EffectObject> timerStartButton;
  Ref<EffectObject> timerResetButton;

  bool isRunning = false;
  bool reachedLimit = false;
  float timePassed = 0;

  void StartStopTimer();
  void ResetTimer();
  void SetIsRunning(bool running);
  void SetReset();
  void SetMaxNumber();
  void IncreaseFrameLooping(int animatorIndex, int framesToMove);

  void ManagedUpdate() override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void ShowRunning(bool running);
  void JumpAllTo(bool highest);

  Ref<AnimationSwitcher> startButtonAnimSwitcher;
};

/// Whether it runs, and what each digit shows.
class StopwatchTimer::SerializableStopwatchTimer : public SerializableBaseCC {
 public:
  bool isRunning = false;
  List<int> animatorIndexes;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
