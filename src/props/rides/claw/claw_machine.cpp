/*
 * Drives the claw by a small state machine: touch handlers change the state and the sideways
 * speed, Update turns that speed into arm movement and wrist swing, and two coroutines take the
 * arm over for a grab. The arrows and the grab button take effect from Idle, so one control has
 * the claw at a time. GrabSequence lowers, closes, lifts and travels left, then hands a prize to
 * DropSequence, which tips it out; both end in FinalizeGrab, which gives the claw back to the
 * player. While the state is Grab, Update leaves the arm's place alone and the coroutines set it.
 */
#include "props/rides/claw/claw_machine.h"

#include <cmath>
#include <typeinfo>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/motion/coroutine_utils.h"
#include "interactions/motion/easing_funcs.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(AmusementParkClawMachine, ComponentContainer, buttonMoveLeft, buttonMoveRight, buttonGrab,
                   buttonMoveLeftAnimator, buttonMoveRightAnimator, buttonGrabAnimator, grabbedItemContainer,
                   itemsBasket, clawArm, clawWrist, clawFront, clawBack, clawHorizontalMovementSpan, clawLowestYPos,
                   clawArmDispenseXPos, clawFrontOpenRotation, clawBackOpenRotation, loopSfx, clawRotateLeft, grabSfx,
                   dropSfx);
REGISTER_STATE(AmusementParkClawMachine, state, clawSpeed, clawPhysicsEnabled);

namespace {

using EState = AmusementParkClawMachine::EState;

/// A held arrow brings the arm to full speed in 0.2 seconds; let go, it coasts to a stop twice as fast.
constexpr float kAcceleration = 5;
constexpr float kBraking = 10;
/// The wrist's pendulum.
constexpr float kWristPushPerUnit = -600;
constexpr float kWristSpring = -6000;
// A fixed amount per second, not a share of the speed, so it acts like friction: 6000 times the
// sine must exceed 90 before the spring can start a resting wrist, which leaves it still within
// about 0.86 degrees of straight.
constexpr float kWristDamping = 90;
constexpr float kWristMaxSpeed = 50;
constexpr float kWristResponse = 1.4f;
/// A prize must lie this far inside its ground box's edges to be under the claw.
constexpr float kGrabMargin = 0.1f;
constexpr int kUp = 0;
constexpr int kPressed = 1;

// An item without a ground box gets an empty box at its position, which the margin in
// IsItemBelowClaw rules out, so the claw passes it by.
Bounds GroundOf(const Ref<Item>& item) {
  const Ref<CollisionArea> box = item->GroundBox();
  return box ? box->GetBounds() : Bounds(item->GetObject()->Position(), Vector3());
}

}  // namespace

float AmusementParkClawMachine::Elastic(float x) { return EasingFuncs::Elastic(x); }

// Zero at both ends, so a wobble built on it starts and stops without a jump. Between them it
// swings one and a half waves that die away: about 0.69 at x = 1/6, -0.25 at 1/2 and 0.03 at 5/6.
float AmusementParkClawMachine::CoElastic(float x) { return (1 - x) * (1 - x) * std::sin(3 * kPi * x); }

void AmusementParkClawMachine::OnValidate() {
  ComponentContainer::OnValidate();
  const auto fill = [](Ref<MeshAnimator>& animator, const Ref<TouchInputParser>& button) {
    if (!animator && button) animator = button->GetComponent<MeshAnimator>();
  };
  fill(buttonMoveLeftAnimator, buttonMoveLeft);
  fill(buttonMoveRightAnimator, buttonMoveRight);
  fill(buttonGrabAnimator, buttonGrab);
}

void AmusementParkClawMachine::Start() {
  const Vector3 arm = clawArm->LocalPosition();
  clawMinX = arm.x - clawHorizontalMovementSpan / 2;
  clawMaxX = arm.x + clawHorizontalMovementSpan / 2;
  clawHighestYPos = arm.y;
  Subscribed.To(buttonMoveLeft->OnHold, this, [this](const VTouch&, bool) { HandleHoldMoveButton(EState::MoveLeft); });
  Subscribed.To(buttonMoveRight->OnHold, this,
                [this](const VTouch&, bool) { HandleHoldMoveButton(EState::MoveRight); });
  Subscribed.To(buttonMoveLeft->OnRelease, this, &AmusementParkClawMachine::HandleReleaseMoveButton);
  Subscribed.To(buttonMoveRight->OnRelease, this, &AmusementParkClawMachine::HandleReleaseMoveButton);
  Subscribed.To(buttonGrab->OnPick, this, &AmusementParkClawMachine::PressGrabButton);
  // A prize saved while in the claw goes down the chute as the place opens.
  const Ref<GameObject> holder = grabbedItemContainer->GetObject();
  if (holder->ChildCount() > 0) {
    if (const Ref<Item> prize = holder->Child(0)->GetComponent<Item>()) {
      // Taking the Grab state first keeps the buttons out while the drop runs. The arm need not
      // stand at the left end, as the drop's first step sets its x from clawMinX.
      state = EState::Grab;
      sequence = DropSequence(prize);
      sequenceRunning = true;
      StartRoutine(sequence);
    }
  }
}

void AmusementParkClawMachine::EnsureLoop() {
  if (loopAudioParams) return;
  loopAudioParams = AudioParams::Create(GetObject(), loopSfx);
  AudioManager::Play(loopAudioParams);
}

void AmusementParkClawMachine::SetLoopVolume(float volume) {
  // Without a source (muted, so it never started) the volume steps are skipped.
  if (loopAudioParams && loopAudioParams->Source) loopAudioParams->Source->Volume = volume;
}

void AmusementParkClawMachine::PlayOnce(const AudioParameters& sound) {
  AudioManager::Play(AudioParams::Create(GetObject(), sound));
}

void AmusementParkClawMachine::HandleHoldMoveButton(EState leftOrRight) {
  if (state == EState::Idle) {
    state = leftOrRight;
    const Ref<MeshAnimator>& animator =
        leftOrRight == EState::MoveLeft ? buttonMoveLeftAnimator : buttonMoveRightAnimator;
    if (animator) animator->Jump(kPressed);
    EnsureLoop();
  }
  // While one arrow is held the other does nothing.
  if (leftOrRight != state) return;
  // Scaled by frame time, so it counts on a call in each frame of the hold: at 60 frames a second
  // a call adds 0.083, and twelve reach full speed.
  const float push = kAcceleration * Time::Delta();
  clawSpeed = Clamp(clawSpeed + (leftOrRight == EState::MoveLeft ? -push : push), -CLAW_MAX_SPEED, CLAW_MAX_SPEED);
}

void AmusementParkClawMachine::HandleReleaseMoveButton(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (state != EState::MoveLeft && state != EState::MoveRight) return;
  // Letting go of either arrow ends the move, even the one that was being ignored. An arrow still
  // held then takes over on its next hold call, because the state is Idle again.
  state = EState::Idle;
  if (buttonMoveLeftAnimator) buttonMoveLeftAnimator->Jump(kUp);
  if (buttonMoveRightAnimator) buttonMoveRightAnimator->Jump(kUp);
}

void AmusementParkClawMachine::PressGrabButton(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (state != EState::Idle) return;
  if (sequenceRunning) {
    sequence.Stop();
    FinalizeGrab();
  }
  state = EState::Grab;
  sequence = GrabSequence();
  sequenceRunning = true;
  StartRoutine(sequence);
  if (buttonGrabAnimator) buttonGrabAnimator->Jump(kPressed);
}

// The way out of a grab: until it runs, the state stays Grab, and the handlers refuse arrows and
// button alike. The physics flag lets Update swing the wrist again from whatever angle the
// sequence left.
void AmusementParkClawMachine::FinalizeGrab() {
  clawPhysicsEnabled = true;
  state = EState::Idle;
  sequenceRunning = false;
  if (buttonGrabAnimator) buttonGrabAnimator->Jump(kUp);
}

bool AmusementParkClawMachine::IsItemStillInsideClaw(const Ref<Item>& item) const {
  // A prize that was thrown away is no longer in the claw.
  return item && item->GetObject()->Parent() == grabbedItemContainer->GetObject();
}

// Looks at x alone, in world units. A ground box from 1.0 to 1.5 accepts a claw strictly between
// 1.1 and 1.4, and a box no wider than 0.2 accepts none.
bool AmusementParkClawMachine::IsItemBelowClaw(const Ref<Item>& item) const {
  const Bounds ground = GroundOf(item);
  const float x = grabbedItemContainer->GetObject()->Position().x;
  return x > ground.Min().x + kGrabMargin && x < ground.Max().x - kGrabMargin;
}

Ref<Item> AmusementParkClawMachine::FindClosestItemBelowClaw() const {
  if (!itemsBasket) return nullptr;
  const float x = grabbedItemContainer->GetObject()->Position().x;
  Ref<Item> closest;
  float best = kInfinity;
  for (const Ref<Item>& item : itemsBasket->ListContents()) {
    if (!item || !IsItemBelowClaw(item)) continue;
    const float distance = Abs(GroundOf(item).center.x - x);
    if (distance < best) {
      best = distance;
      closest = item;
    }
  }
  return closest;
}

void AmusementParkClawMachine::SetClawSpacing(float spacing) {
  if (clawFront) clawFront->SetLocalEulerAngles({0, 0, LerpAngle(0, clawFrontOpenRotation, spacing)});
  if (clawBack) clawBack->SetLocalEulerAngles({0, 0, LerpAngle(0, clawBackOpenRotation, spacing)});
}

void AmusementParkClawMachine::SetArmY(float y) {
  const Vector3 at = clawArm->LocalPosition();
  clawArm->SetLocalPosition({at.x, y, at.z});
}

void AmusementParkClawMachine::SetArmX(float x) {
  const Vector3 at = clawArm->LocalPosition();
  clawArm->SetLocalPosition({x, at.y, at.z});
}

void AmusementParkClawMachine::SetArmAngle(float degrees) { clawArm->SetLocalEulerAngles({0, 0, degrees}); }

void AmusementParkClawMachine::SetWristAngle(float degrees) { clawWrist->SetLocalEulerAngles({0, 0, degrees}); }

void AmusementParkClawMachine::Update() {
  const float dt = Time::Delta();
  // The speed also runs down during a grab, though the arm ignores it then, so the arm does not
  // drift on once the player has it back.
  if (state == EState::Idle || state == EState::Grab) clawSpeed = MoveTowards(clawSpeed, 0, kBraking * dt);
  if (state != EState::Grab) {
    const float oldX = clawArm->LocalPosition().x;
    const float newX = Clamp(oldX + clawSpeed * dt, clawMinX, clawMaxX);
    // Uses the distance really moved, so pushing against the rail's end adds nothing. At full
    // speed the push balances the spring at a lean of about 5.7 degrees, since 600 / 6000 is the
    // sine.
    clawWristAngularSpeed += (newX - oldX) * kWristPushPerUnit;
    SetArmX(newX);
  }
  if (loopAudioParams && loopAudioParams->Source) {
    loopAudioParams->Source->Pitch =
        Lerp(1, 1.2f, InverseLerp(clawHighestYPos, clawLowestYPos, clawArm->LocalPosition().y));
    if (state != EState::Grab) loopAudioParams->Source->Volume = Abs(clawSpeed);
  }
  if (clawPhysicsEnabled) {
    const float angle = DeltaAngle(0, clawWrist->LocalEulerAngles().z);
    clawWristAngularSpeed += std::sin(angle * kDegToRad) * kWristSpring * dt;
    clawWristAngularSpeed = MoveTowards(clawWristAngularSpeed, 0, kWristDamping * dt);
    clawWristAngularSpeed = Clamp(clawWristAngularSpeed, -kWristMaxSpeed, kWristMaxSpeed);
    SetWristAngle(angle + clawWristAngularSpeed * kWristResponse * dt);
  }
}

Routine AmusementParkClawMachine::GrabSequence() {
  EnsureLoop();
  for (const float p : CoroutineUtils::ZeroToOne(0.2f)) {
    SetLoopVolume(p);
    co_await NextFrame();
  }
  const float highY = clawArm->LocalPosition().y;
  float lowY = clawLowestYPos;
  Ref<Item> prize;
  const Ref<GameObject> holder = grabbedItemContainer->GetObject();
  // Down until the claw touches the top of the prize under it, opening on the way.
  for (const Pair<float> p : CoroutineUtils::ZeroToOne(2, 0.6f)) {
    prize = FindClosestItemBelowClaw();
    const bool goingDown = !prize || GroundOf(prize).Max().y < holder->Position().y;
    SetClawSpacing(EasingFuncs::EaseOutQuad(p.Second));
    if (goingDown) {
      SetArmY(Lerp(highY, lowY, p.First));
    } else if (p.Second >= 1) {
      // Touching is not enough to end the descent: a claw that meets a prize after 0.3 seconds
      // waits there until the 0.6 seconds of opening are over.
      break;
    }
    co_await NextFrame();
  }
  lowY = clawArm->LocalPosition().y;
  // From here on the sequence sets the wrist's angle itself; the pendulum in Update would
  // overwrite it.
  clawPhysicsEnabled = false;
  // Remembered apart from the prize: an empty claw travels all the way left, while one that loses
  // its prize stops where it is.
  const bool grabbed = static_cast<bool>(prize);
  Vector2 startOffset;
  if (grabbed) {
    itemsBasket->RemoveContent(prize);
    prize->DepthSorting.AttachToParentDepthSorter(holder);
    startOffset = prize->GetObject()->LocalPosition().XY();
  }
  SetLoopVolume(0);
  PlayOnce(grabSfx);
  for (const float p : CoroutineUtils::ZeroToOne(0.2f)) {
    SetClawSpacing((1 - p) * (1 - p));
    const float c = p * p * p;
    SetArmY(Lerp(lowY, lowY + 0.2f, c));
    if (IsItemStillInsideClaw(prize)) {
      const Vector3 at = prize->GetObject()->LocalPosition();
      prize->GetObject()->SetLocalPosition({Lerp(startOffset.x, 0, c), at.y, at.z});
    }
    co_await NextFrame();
  }
  for (const float p : CoroutineUtils::ZeroToOne(1)) {
    SetArmY(lowY + Elastic(p) * 0.2f);
    SetWristAngle(CoElastic(p) * -5);
    co_await NextFrame();
  }
  SetLoopVolume(1);
  for (const float p : CoroutineUtils::ZeroToOne(0.6f)) {
    SetArmY(Lerp(lowY, highY, p));
    co_await NextFrame();
  }
  const float x0 = clawArm->LocalPosition().x;
  // Time grows with distance, 2 units taking 0.9 seconds, so the arm travels at the same speed
  // from anywhere; the wobble has its own one-second clock.
  for (const Pair<float> p : CoroutineUtils::ZeroToOne(Abs(clawMinX - x0) * 0.45f, 1)) {
    // A player took the prize out of the claw, or threw it away.
    if (grabbed && !IsItemStillInsideClaw(prize)) break;
    SetArmX(Lerp(x0, clawMinX, p.First));
    SetWristAngle(CoElastic(p.Second) * 10);
    co_await NextFrame();
  }
  for (const float p : CoroutineUtils::ZeroToOne(0.2f)) {
    SetLoopVolume(1 - p * p);
    co_await NextFrame();
  }
  if (!IsItemStillInsideClaw(prize)) {
    FinalizeGrab();
    co_return;
  }
  co_await DropSequence(prize);
}

// Takes the Ref by value: the coroutine's frame then holds its own copy, where a reference to the
// caller's local would dangle once Start returns.
Routine AmusementParkClawMachine::DropSequence(Ref<Item> prize) {
  PlayOnce(clawRotateLeft);
  const float w0 = Repeat(clawWrist->LocalEulerAngles().z, 360);
  for (const float p : CoroutineUtils::ZeroToOne(0.65f)) {
    SetArmX(Lerp(clawMinX, clawArmDispenseXPos, p));
    SetArmAngle(p * -90);
    SetWristAngle(LerpAngle(w0, 98, p));
    co_await NextFrame();
  }
  for (const float p : CoroutineUtils::ZeroToOne(1)) {
    SetWristAngle(Elastic(p) * 8 + 90);
    co_await NextFrame();
  }
  // Asked again, because the prize may have been taken out during the turn; the motion still plays
  // to its end to bring the arm back.
  if (IsItemStillInsideClaw(prize)) {
    prize->DepthSorting.DetachFromParentDepthSorter();
    prize->BoxCastDown();
  }
  PlayOnce(dropSfx);
  for (const float p : CoroutineUtils::ZeroToOne(0.2f)) {
    SetClawSpacing(EasingFuncs::EaseOutQuad(p));
    SetArmAngle(-5 * p * p - 90);
    co_await NextFrame();
  }
  for (const float p : CoroutineUtils::ZeroToOne(1)) {
    SetArmAngle(Elastic(p) * -5 - 90);
    SetWristAngle(CoElastic(p) * -8 + 90);
    co_await NextFrame();
  }
  PlayOnce(clawRotateLeft);
  for (const float p : CoroutineUtils::ZeroToOne(0.65f)) {
    // The way in run backwards, ending at clawMinX, which is inside the range Update clamps to, so
    // the arm does not jump when control returns.
    SetArmX(Lerp(clawMinX, clawArmDispenseXPos, 1 - p));
    SetArmAngle((1 - p) * -90);
    SetWristAngle(LerpAngle(90, 8, p));
    SetClawSpacing(1 - p);
    co_await NextFrame();
  }
  for (const float p : CoroutineUtils::ZeroToOne(1)) {
    SetWristAngle(Elastic(p) * 8);
    co_await NextFrame();
  }
  FinalizeGrab();
}

}  // namespace kivo
