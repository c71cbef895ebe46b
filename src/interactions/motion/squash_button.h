#pragma once

#include "core/update/counted_behaviour.h"
#include "core/util/time_utils.h"

namespace kivo {

class Squash;
class TouchInputParser;

/// A button that squashes now and then to invite a tap, and is pressed in while a finger is on it.
class SquashButton : public CountedBehaviour {
 public:
  /// A release this soon after the pick is a tap.
  static constexpr float kTapTime = 0.2f;

  Ref<TouchInputParser> touchParser;
  Ref<kivo::Squash> squash;
  /// How often it squashes by itself.
  TimeUtils::TimerStruct squashTimer;

  void ManagedUpdate() override;

 protected:
  void OnEnable() override;

 private:
  void OnPick();
  void OnRelease(const struct VTouch& touch, bool insideTouchArea);

  /// When the last pick came.
  double beginTouchTime = 0;
};

}  // namespace kivo
