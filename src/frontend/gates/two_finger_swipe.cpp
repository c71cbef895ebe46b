#include "frontend/gates/two_finger_swipe.h"

#include <limits>

#include "engine/data/register.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"

namespace kivo {

REGISTER_COMPONENT(TwoFingerSwipe, Behaviour);

int TwoFingerSwipe::TouchCount() const { return fingers_.Count(); }

TwoFingerSwipe::Direction TwoFingerSwipe::DirectionOf(Vector2 movement) {
  if (Abs(movement.x) >= Abs(movement.y)) return movement.x >= 0 ? Direction::Right : Direction::Left;
  return movement.y >= 0 ? Direction::Up : Direction::Down;
}

void TwoFingerSwipe::Update() {
  for (const Touch& touch : Input::Touches()) {
    int index = -1;
    for (int i = 0; i < fingers_.Count(); ++i) {
      if (fingers_[i].id == touch.FingerId) index = i;
    }
    if (index < 0 && !touch.IsOver()) {
      // A finger that was down before the watching began counts as held for ever, and its coming down is not told.
      const bool isNew = touch.Phase == TouchPhase::Began;
      fingers_.Add({touch.FingerId, isNew ? Time::Real() : -std::numeric_limits<float>::infinity(), touch.Position,
                    touch.Position});
      if (isNew) OnFingerDown();
      continue;
    }
    if (index < 0) continue;
    fingers_[index].last = touch.Position;
    if (!touch.IsOver()) continue;
    CheckSwipe();
    const float held = Time::Real() - fingers_[index].downAt;
    fingers_.RemoveAt(index);
    if (fingers_.Count() == 0) swiped_ = false;
    OnFingerUp(held);
  }
  CheckSwipe();
}

void TwoFingerSwipe::CheckSwipe() {
  if (swiped_ || fingers_.Count() != 2) return;
  const Vector2 first = fingers_[0].last - fingers_[0].start;
  const Vector2 second = fingers_[1].last - fingers_[1].start;
  if (first.Length() < kMinSwipeDistance || second.Length() < kMinSwipeDistance) return;
  // Both fingers must go the same way; two fingers pinching or turning make no swipe.
  if (DirectionOf(first) != DirectionOf(second)) return;
  swiped_ = true;
  OnTwoFingerSwipe(DirectionOf(first + second));
}

}  // namespace kivo
