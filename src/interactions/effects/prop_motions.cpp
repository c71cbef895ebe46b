/*
 * Moves the parts of props in step with their machines: a screen's wobble, an alarm's glow and
 * beams, a gauge's needle and a clock's eyes. The first three subscribe to turn or move events in
 * OnEnable; the handlers mostly set flags and times. The motion itself is worked out each frame in
 * Update, or by a routine for the alarm. The eyes have no events and are placed afresh in each
 * LateUpdate from the tail, the time of day and the nearest dragged thing.
 */
#include "interactions/effects/prop_motions.h"

#include "core/dragging/draggable.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/math/random.h"
#include "interactions/motion/ping_pong_rotator.h"
#include "interactions/tappables/effect_object.h"
#include "render/daynight/sun.h"

namespace kivo {
namespace {

/// How far the glow grows, and how far the beams turn in a second.
constexpr float kLeastGlow = 1;
constexpr float kMostGlow = 2;
// Degrees, so one full turn a second, or 15 degrees for each step of 1/24 s.
constexpr float kBeamTurn = 360;

}  // namespace

REGISTER_COMPONENT(ProjectorScreenFlicker, Component, MovingEffectObject, ObjectToHide, Duration, ShakeCurveX,
                   ScaleCurve);
REGISTER_STATE(ProjectorScreenFlicker, doTheFlickerDance, t, tRelative, flipIt);
REGISTER_COMPONENT(SpinningAlarm, Behaviour, Gradient, LightCones);
REGISTER_STATE(SpinningAlarm, animating, scaleDirectionAndSpeed);
REGISTER_COMPONENT(GaugeBehaviour, Component, GaugeTransform, StartRotation, TargetRotation, FlickerMinMax);
REGISTER_STATE(GaugeBehaviour, isTurnedOn, timeTurnedOn, lastTimeAsTurnedOn, lastEulerZAsTurnedOn);
REGISTER_COMPONENT(CatClockEyes, Component, tail, eyes, touchRange, movementRange);
REGISTER_STATE(CatClockEyes, currentBackAndForthLocalPos, lookAtTouchLocalPos);

void ProjectorScreenFlicker::Awake() {
  if (ObjectToHide) rend = ObjectToHide->GetComponentInChildren<Renderer>(Inactive::Include);
}

void ProjectorScreenFlicker::OnEnable() {
  if (!MovingEffectObject) return;
  ObjectMover& mover = MovingEffectObject->Mover;
  Subscribed.To(mover.OnMoveBackStart, this, &ProjectorScreenFlicker::OnMoveBackStart);
  Subscribed.To(mover.OnMoveStart, this, &ProjectorScreenFlicker::OnMoveStart);
  Subscribed.To(mover.OnMoveFinished, this, &ProjectorScreenFlicker::OnMoveFinished);
}

void ProjectorScreenFlicker::OnMoveBackStart() {
  doTheFlickerDance = false;
  // The picture stays hidden through the way up and the next way down, until the wobble in Update
  // shows it again.
  if (rend) rend->SetEnabled(false);
}

void ProjectorScreenFlicker::OnMoveStart() {
  doTheFlickerDance = false;
  // Picks the side of the wobble at random, before Pose uses it. Posing at 0 already puts the
  // screen where the wobble will begin, so that it does not jump on arrival.
  flipIt = Random::Value() > 0.5f;
  Pose(0);
}

void ProjectorScreenFlicker::OnMoveFinished() {
  t = 0;
  doTheFlickerDance = true;
}

void ProjectorScreenFlicker::Pose(float along) const {
  const Ref<GameObject> screen = GetObject();
  const float x = ShakeCurveX.Evaluate(along);
  // Local y is set to 0 and z is kept, so the curves own the place in the plane but not the depth.
  screen->SetLocalPosition({flipIt ? x : -x, 0, screen->LocalPosition().z});
  const float scale = ScaleCurve.Evaluate(along);
  screen->SetLocalScale({scale, scale, screen->LocalScale().z});
}

void ProjectorScreenFlicker::Update() {
  if (!doTheFlickerDance) return;
  t += Time::Delta();
  // A Duration of 0 or less goes straight to the end of the curves and avoids a division by zero;
  // the wobble then lasts a single frame.
  tRelative = Duration > 0 ? t / Duration : 1;
  Pose(tRelative);
  if (rend) rend->SetEnabled(true);
  if (t >= Duration) doTheFlickerDance = false;
}

void SpinningAlarm::OnEnable() {
  alarm = GetComponent<EffectObject>();
  if (!alarm) return Log::Warning("{} is a spinning alarm with no effect object beside it", Name());
  Subscribed.To(alarm->Tappable.OnTurnedOn, this, &SpinningAlarm::StartAnimating);
  Subscribed.To(alarm->Tappable.OnTurnedOff, this, &SpinningAlarm::StopAnimating);
}

void SpinningAlarm::StartAnimating(bool /*silently*/, bool /*remotely*/) {
  // A second turn-on must not start another routine, or two would turn the beams at double speed
  // and only the later one could be stopped.
  if (animating) return;
  animating = true;
  spin = StartRoutine(Spin(this));
}

void SpinningAlarm::StopAnimating(bool /*silently*/, bool /*remotely*/) {
  animating = false;
  spin.Stop();
  if (Gradient) Gradient->SetLocalScale(Vector3::One());
  if (LightCones) LightCones->SetLocalRotation({});
  // Scale and direction go back together: the next start begins at the least glow and has to grow
  // from there.
  scaleDirectionAndSpeed = 2;
}

Routine SpinningAlarm::Spin(Ref<SpinningAlarm> self) {
  co_await Seconds(FRAMERATE);
  while (self->animating) {
    if (self->Gradient) {
      const Vector3 scale = self->Gradient->LocalScale();
      // A step is 2 / 24, about 0.083, so the glow takes about 12 steps, half a second, from 1 to
      // 2. The sign then flips and it shrinks back just as fast.
      const float grow = static_cast<float>(self->scaleDirectionAndSpeed) * FRAMERATE;
      const Vector3 grown = {scale.x + grow, scale.y + grow, scale.z};
      self->Gradient->SetLocalScale(grown);
      if (grown.x >= kMostGlow || grown.x <= kLeastGlow) self->scaleDirectionAndSpeed = -self->scaleDirectionAndSpeed;
    }
    if (self->LightCones) self->LightCones->Rotate({0, 0, kBeamTurn * FRAMERATE});
    co_await Seconds(FRAMERATE);
  }
}

void GaugeBehaviour::Awake() { myItem = GetComponent<Item>(); }

void GaugeBehaviour::OnEnable() {
  if (!myItem) return;
  Subscribed.To(myItem->Tappable.OnTurnedOn, this, &GaugeBehaviour::OnTurnedOn);
  Subscribed.To(myItem->Tappable.OnTurnedOff, this, &GaugeBehaviour::OnTurnedOff);
}

void GaugeBehaviour::OnTurnedOn(bool /*silently*/, bool /*remotely*/) {
  isTurnedOn = true;
  timeTurnedOn = Time::Now();
}

void GaugeBehaviour::OnTurnedOff(bool /*silently*/, bool /*remotely*/) { isTurnedOn = false; }

void GaugeBehaviour::Update() {
  if (!GaugeTransform) return;
  const float now = Time::Now();
  float angle;
  if (isTurnedOn) {
    // Noted in each frame that is on, so that after the turn-off this holds the last such moment
    // and the fall is timed from it.
    lastTimeAsTurnedOn = now;
    // The sweep takes one second: from 0 to 90 degrees it stands at 45 after half a second, and
    // from one second on it stays at 90. The tremble is added throughout, not just at the mark.
    angle = Lerp(StartRotation, TargetRotation, Clamp01(now - timeTurnedOn)) +
            Random::Range(FlickerMinMax.x, FlickerMinMax.y);
    // Keeps the tremble too, so the fall starts at the very angle last shown.
    lastEulerZAsTurnedOn = angle;
  } else {
    // Falls back from wherever it had got to.
    angle = Lerp(lastEulerZAsTurnedOn, StartRotation, Clamp01(now - lastTimeAsTurnedOn));
  }
  GaugeTransform->SetLocalEulerAngles(GaugeTransform->LocalEulerAngles().WithZ(angle));
}

void CatClockEyes::LateUpdate() {
  if (!eyes) return;
  const float swing = tail ? tail->GetPingPongedValue() : 0;
  // A swing of 0 gives the far negative side, 0.5 the middle and 1 the far positive side. Without
  // a tail the eyes rest at the negative side.
  currentBackAndForthLocalPos.x = Lerp(-movementRange, movementRange, swing);
  Vector2 look = currentBackAndForthLocalPos;
  if (!Sun::IsDay()) {
    float distance = kInfinity;
    Vector2 direction;
    if (!Draggable::TryGetClosestDraggableInfo(Position().XY(), distance, direction)) {
      // Reset in case the failed call wrote to them. An infinite distance clamps to 1 below, which
      // leaves the eyes with the tail.
      distance = kInfinity;
      direction = {};
    }
    lookAtTouchLocalPos = direction * movementRange;
    // With touchRange 4 and a squared distance of 1 the weight is 0.25, so the eyes are three
    // quarters of the way to the dragged thing. From 4 on they follow the tail alone.
    look = Lerp(lookAtTouchLocalPos, currentBackAndForthLocalPos, Clamp01(distance / touchRange));
  }
  eyes->SetLocalPosition({look.x, look.y, eyes->LocalPosition().z});
}

}  // namespace kivo
