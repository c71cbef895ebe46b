/*
 * Makes a ride's seated characters raise their hands and change their faces as its speed crosses
 * two thresholds. Attach and detach events of the seats keep the rider list, while LateUpdate
 * smooths the measured speed and passes control to ReactToSpeed. Two flags remember which
 * reactions were last given, so riders are told only on a crossing, and resetting the flags makes
 * a fast car give its reactions again. With the Disabled type nothing is measured, and the speed
 * stays as ManuallySetSmoothedVelocity last set it.
 */
#include "props/rides/amusement_ride_car.h"

#include <cmath>
#include <stdexcept>
#include <typeinfo>

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(AmusementRideCar, Behaviour, excitedSpeed, handRaiseSpeed, expression, altExpression,
                   chanceOfAltExpression, characterSurface, velocityType);
REGISTER_STATE(AmusementRideCar, smoothedVelocity, isActive, hadLoweredHandsLastFrame, hadNeutralFaceLastFrame);

namespace {

/// How much of each frame's measurement goes into the smoothed speed.
constexpr float kSmoothing = 0.1f;

/// Items and pets on a seat are no riders.
Ref<Character> ExactlyCharacter(const Ref<ComponentContainer>& container) {
  // The exact type is compared, so a class derived from Character is turned away too.
  const ComponentContainer* target = container.Get();
  return target && typeid(*target) == typeid(Character) ? container.As<Character>() : nullptr;
}

}  // namespace

void AmusementRideCar::OnEnable() {
  for (const Ref<WorldSurface>& seat : characterSurface) {
    if (!seat) continue;
    Subscribed.To(seat->OnAttachPost, this, &AmusementRideCar::OnAttachedCharacter);
    Subscribed.To(seat->OnDetachPost, this, &AmusementRideCar::OnDetachedCharacter);
  }
}

void AmusementRideCar::Start() {
  // Without this the first measurement would take the whole way from the default position as one
  // frame's movement.
  lastFramePos = GetObject()->Position();
  Subscribed.JoinForLife(AmusementRideCars, this);
}

void AmusementRideCar::OnAttachedCharacter(Ref<ComponentContainer> attached) {
  const Ref<Character> character = ExactlyCharacter(attached);
  if (!character) return;
  // The flags belong to the car, not to a rider, so a newcomer to a fast car reacts only because
  // they are reset. Those already seated react again as well and may draw another face.
  ResetLastFrameBools();
  characters.Add(character);
}

void AmusementRideCar::OnDetachedCharacter(Ref<ComponentContainer> detached) {
  // The rider keeps the pose and the face she had.
  if (const Ref<Character> character = ExactlyCharacter(detached)) characters.Remove(character);
}

void AmusementRideCar::ResetLastFrameBools() {
  hadLoweredHandsLastFrame = true;
  hadNeutralFaceLastFrame = true;
}

void AmusementRideCar::ResetAllLastFrameBools() {
  // Walks a copy, so the loop does not depend on the shared list staying unchanged meanwhile.
  for (const Ref<AmusementRideCar>& car : List<Ref<AmusementRideCar>>(AmusementRideCars)) {
    if (car) car->ResetLastFrameBools();
  }
}

float AmusementRideCar::MeasureSpeed(Vector2 position) const {
  const Vector2 moved = position - lastFramePos;
  const float dt = Time::Delta();
  switch (velocityType) {
    case VelocityTypeEnum::General: return moved.Length() / dt;
    case VelocityTypeEnum::Vertical: return std::abs(moved.y) / dt;
    case VelocityTypeEnum::Horizontal: return std::abs(moved.x) / dt;
    // Movement to the left counts as standing still: -0.5 units gives 0, not a negative speed.
    case VelocityTypeEnum::OnlyRight: return Max(moved.x / dt, 0.0f);
    case VelocityTypeEnum::Disabled: break;
  }
  throw std::runtime_error("blergh");
}

void AmusementRideCar::LateUpdate() {
  const Vector2 position = GetObject()->Position();
  if (isActive) {
    if (velocityType != VelocityTypeEnum::Disabled) {
      // An unknown type raises here, and the car does nothing more this frame.
      const float measured = MeasureSpeed(position);
      // From rest, a steady 10 units a second gives 1 after one frame, 1.9 after two and 2.71
      // after three, so a single jerky frame counts for little. The share is taken per frame,
      // whatever the frame's length.
      smoothedVelocity = kSmoothing * measured + (1 - kSmoothing) * smoothedVelocity;
    }
    if (!characters.empty()) ReactToSpeed();
  }
  // Also kept up to date while the car is inactive; otherwise the way travelled meanwhile would
  // count as one frame's movement once it is active again.
  lastFramePos = position;
}

void AmusementRideCar::ReactToSpeed() {
  if (hadLoweredHandsLastFrame && smoothedVelocity >= handRaiseSpeed) {
    for (const Ref<Character>& rider : characters) rider->HandsUp();
    hadLoweredHandsLastFrame = false;
  } else if (!hadLoweredHandsLastFrame && smoothedVelocity < handRaiseSpeed) {
    for (const Ref<Character>& rider : characters) rider->HandsDown();
    hadLoweredHandsLastFrame = true;
  }
  if (hadNeutralFaceLastFrame && smoothedVelocity >= excitedSpeed) {
    for (const Ref<Character>& rider : characters) {
      // Each rider draws her own.
      const FaceExpressionEnum face = Random::Value() < chanceOfAltExpression ? altExpression : expression;
      if (rider->FaceAnimator) rider->FaceAnimator->SetExpressionSimple(face);
    }
    hadNeutralFaceLastFrame = false;
  } else if (!hadNeutralFaceLastFrame && smoothedVelocity < excitedSpeed) {
    for (const Ref<Character>& rider : characters) {
      if (rider->FaceAnimator) rider->FaceAnimator->SetExpressionSimple(FaceExpressionEnum::Neutral);
    }
    hadNeutralFaceLastFrame = true;
  }
}

}  // namespace kivo
