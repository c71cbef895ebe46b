/*
 * Turns two hold buttons into smooth vertical motion. Their hold events build up a signed speed
 * through SetDirection, Update moves the transform by it within positionRange, and a release
 * clears it. Either button may be missing.
 */
#include "interactions/helpers/incremental_mover.h"

#include "engine/data/register.h"
#include "interactions/triggers/hold_button.h"

namespace kivo {
namespace {

/// Units a second: the fastest, how fast holding speeds up, and how fast it comes to rest when let go.
constexpr float kMostSpeed = 5;
constexpr float kAcceleration = 5;
constexpr float kBraking = 10;

}  // namespace

REGISTER_COMPONENT(IncrementalMover, Component, positionRange, upButton, downButton, moveTransform, chairSpeed);
REGISTER_STATE(IncrementalMover, currentDirection, speed);

void IncrementalMover::OnEnable() {
  if (upButton) {
    Subscribed.To(upButton->HoldButtonOnHold, this, &IncrementalMover::HoldUp);
    Subscribed.To(upButton->HoldButtonOnRelease, this, &IncrementalMover::Release);
  }
  if (downButton) {
    Subscribed.To(downButton->HoldButtonOnHold, this, &IncrementalMover::HoldDown);
    Subscribed.To(downButton->HoldButtonOnRelease, this, &IncrementalMover::Release);
  }
}

// Letting go of either button stops the motion even while the other is held; the other's next hold
// event starts again from rest.
void IncrementalMover::Release() {
  speed = 0;
  currentDirection = DirectionY::None;
}

void IncrementalMover::SetDirection(DirectionY direction) {
  currentDirection = direction;
  if (direction == DirectionY::None) {
    speed = 0;
    return;
  }
  // A call adds only one frame's share, so it must be repeated for as long as the button is held.
  // At 0.02 seconds a frame that is 0.1, and full speed takes one second.
  const float change = kAcceleration * Time::Delta();
  speed = Clamp(speed + (direction == DirectionY::Down ? -change : change), -kMostSpeed, kMostSpeed);
}

void IncrementalMover::Update() {
  if (currentDirection == DirectionY::None) speed = MoveTowards(speed, 0, kBraking * Time::Delta());
  if (!moveTransform) return;
  const Vector3 at = moveTransform->LocalPosition();
  moveTransform->SetLocalPosition(
      at.WithY(Clamp(at.y + speed * Time::Delta(), positionRange.GetMin(), positionRange.GetMax())));
}

}  // namespace kivo
