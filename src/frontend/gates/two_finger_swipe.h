#pragma once

#include "engine/base/event.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// Watches the fingers on the screen and tells of each one that comes down or lifts, and of swipes made with two
/// fingers together: what the swipe gate listens to.
class TwoFingerSwipe : public Behaviour {
 public:
  /// Bit values, as the swipe gate asks for them.
  enum class Direction : int { Right = 1, Left = 2, Up = 4, Down = 8 };
  /// In pixels: how far both fingers must travel together for a swipe.
  static constexpr float kMinSwipeDistance = 40;

  Event<Direction> OnTwoFingerSwipe;
  Event<> OnFingerDown;
  /// With the seconds the finger was held.
  Event<float> OnFingerUp;

  /// Fingers that are on the screen now.
  int TouchCount() const;
  /// The direction in which a movement mostly goes.
  static Direction DirectionOf(Vector2 movement);

 protected:
  void Update() override;
  int ExecutionOrder() const override { return -800; }

 private:
  struct Finger {
    int id = 0;
    float downAt = 0;
    Vector2 start;
    Vector2 last;
  };

  void CheckSwipe();

  List<Finger> fingers_;
  bool swiped_ = false;
};

}  // namespace kivo
