/*
 * Turns a phase, alpha, into a scale offset through half a sine wave: nothing at 0, full at 0.5,
 * nothing again at 1. The state decides how alpha moves and how strong the wave is, and StepScale
 * then moves the object's scale towards the result at a limited speed. Nothing is scaled before
 * Start has run.
 */
#include "interactions/motion/squash.h"

#include <cmath>

#include "engine/data/register.h"

namespace kivo {
namespace {

constexpr float kFatSquashSpeed = 0.7f;
/// A press and its release reach three times the squash of a beat.
constexpr float kPressAmount = 3;
constexpr float kPressPhase = 0.5f;
constexpr float kPressRate = 20;
constexpr float kReleaseRate = 3;
/// Scale units a second: large jumps of the target are smoothed.
constexpr float kMaxScaleSpeed = 10;

}  // namespace

REGISTER_COMPONENT(Squash, Component, State, OriginalocalScale, MaxAmount, Speed);
REGISTER_STATE(Squash, currentSpeed, alpha);

void Squash::Start() {
  started_ = true;
  currentSpeed = Speed;
}

void Squash::DoSquash(bool fatSquash) {
  // A pulse that is still running is not protected: it starts again from alpha 0.
  if (State == StateEnum::Pushed || State == StateEnum::Stopped || State == StateEnum::Recovering) return;
  State = StateEnum::Squashing;
  alpha = 0;
  currentSpeed = fatSquash ? Speed * kFatSquashSpeed : Speed;
}

void Squash::StartUpdating() {
  if (State == StateEnum::Stopped) State = StateEnum::Idle;
}

void Squash::StopUpdating() {
  // At alpha 1 the sine is practically zero, so the Update below steps towards the resting scale.
  alpha = 1;
  State = StateEnum::Stopped;
  Update();
}

void Squash::Update() {
  if (!started_) return;
  const float dt = Time::Delta();
  float factor = 0;
  switch (State) {
    case StateEnum::Squashing:
      alpha += dt * currentSpeed;
      if (alpha >= 1) alpha = 1, State = StateEnum::Idle;
      factor = std::sin(alpha * kPi);
      break;
    case StateEnum::Pushed:
      // Alpha settles at 0.5, where the sine peaks, and so holds the press: with the default
      // MaxAmount, x rests at 1.12 and y at 0.88.
      alpha = Lerp(alpha, kPressPhase, dt * kPressRate);
      factor = kPressAmount * std::sin(alpha * kPi);
      break;
    case StateEnum::Stopped:
    case StateEnum::Recovering:
      // From a full press at 0.5, the way to 1 takes about 0.17 seconds.
      alpha += dt * kReleaseRate;
      if (alpha >= 1) {
        alpha = 1;
        if (State == StateEnum::Recovering) State = StateEnum::Idle;
      }
      factor = kPressAmount * std::sin(alpha * kPi);
      break;
    case StateEnum::Idle: return;
  }
  StepScale(factor);
}

void Squash::StepScale(float factor) {
  if (!started_) return;
  const Vector3 target = OriginalocalScale + Vector3(MaxAmount.x * factor, MaxAmount.y * factor, 0);
  const Ref<GameObject> self = GetObject();
  self->SetLocalScale(MoveTowards(self->LocalScale(), target, kMaxScaleSpeed * Time::Delta()));
}

}  // namespace kivo
