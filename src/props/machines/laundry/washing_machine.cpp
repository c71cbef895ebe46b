/*
 * Runs a wash as two coroutines started by taps: one slides and shrinks the drum inwards and then
 * starts the shaking, the other stops the shaking and brings the drum back. Both move the drum
 * through MoveContents, which also ends the busy period that OnRelease began. The frame update
 * applies the shake while `shaking` is set. Before a save everything is put back to the rest pose
 * taken in Start, so that pose has to be read before anything moves.
 */
#include "props/machines/laundry/washing_machine.h"

#include "core/containers/container.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(WashingMachine, ComponentContainer, Tappable, Contents, closeOffset, closeTime, closeScale,
                   ShakeTransform, shouldHideContent, onWashStopParticles);
REGISTER_STATE(WashingMachine, busy, shaking, startY, startAng);
REGISTER_METHODS(WashingMachine, TurnOn, TurnOff);
REGISTER_RECORD(WashingMachine, WashingMachine::SerializableWashingMachine, 3);
// The tappable's step comes first each frame (it hands the toggle animation over to the loop), then the shake.
PHASE_ORDER(WashingMachine, Update, Tappable, ManagedUpdate);

void WashingMachine::OnEnable() {
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &WashingMachine::OnWillSaveWorld);
  // The parser is optional, so later uses check it; without one no tap reaches the machine.
  TouchParser = GetComponent<TouchInputParser>();
  if (TouchParser) Subscribed.To(TouchParser->OnRelease, this, &WashingMachine::OnRelease);
}

// Records the rest pose that opening, stopping and saving return to.
void WashingMachine::Start() {
  if (Contents) {
    startY = Contents->GetObject()->LocalPosition().y;
    startScale = Contents->GetObject()->LocalScale();
  }
  if (ShakeTransform) {
    startPos = ShakeTransform->LocalPosition();
    startAng = ShakeTransform->LocalEulerAngles().z;
  }
}

void WashingMachine::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  // A release anywhere counts; while the drum moves, nothing does.
  if (busy) return;
  // Set before the coroutine starts, so a second release cannot begin the opposite movement;
  // MoveContents clears it on arrival.
  busy = true;
  if (TouchParser) TouchParser->TouchBusy = true;
  if (!Tappable.IsOn()) {
    Tappable.TurnOn(false, false);
    StartCountedCoroutine(IETurnOn());
  } else {
    Tappable.TurnOff(false, false);
    StartCountedCoroutine(IETurnOff());
  }
}

void WashingMachine::ShowDrum(bool shown) {
  if (!Contents || !shouldHideContent) return;
  Contents->GetObject()->SetActive(shown);
}

Routine WashingMachine::IETurnOn() {
  if (!Contents) co_return;
  // The container is disabled during the wash and enabled again only when the drum is fully back
  // out.
  if (shouldHideContent) Contents->SetEnabled(false);
  // What goes through the wash sparkles once as it is taken out; a drum whose last wash was not emptied counts anew.
  Contents->UseOnRemoveParticles =
      Contents->HasContent ? Container::EnabledState::EnabledOnce : Container::EnabledState::Disabled;
  if (Contents->lock_ContentReceivingParticles) {
    Contents->ContentReceivingParticles = Contents->ListContents();
  } else {
    Contents->lock_ContentReceivingParticles = true;
  }
  for (const Ref<ParticleSystem>& particles : onWashStopParticles) {
    if (particles) particles->Stop();
  }
  co_await StartCountedCoroutine(MoveContents(closeTime, false));
  // Shaking waits for the drum to arrive, and the drum is hidden only then, so its slide stays
  // visible.
  shaking = true;
  if (ShakeTransform) shake.Begin(startPos.XY(), startAng);
  ShowDrum(false);
}

Routine WashingMachine::IETurnOff() {
  shaking = false;
  shake.Stop();
  // The shake leaves the part at whatever pose it last had, so it is set back by hand.
  RestShakePart();
  // Shown before the move, or the way out would not be seen.
  ShowDrum(true);
  for (const Ref<ParticleSystem>& particles : onWashStopParticles) {
    if (particles) particles->Play();
  }
  co_await StartCountedCoroutine(MoveContents(closeTime, true));
  if (shouldHideContent && Contents) Contents->SetEnabled(true);
}

Routine WashingMachine::MoveContents(float lerpTime, bool moveBack) {
  if (!Contents) co_return;
  const Ref<GameObject> drum = Contents->GetObject();
  float elapsed = 0;
  // Starts from the present pose rather than an assumed end pose, so the drum does not jump if it
  // is somewhere in between.
  const float fromY = drum->LocalPosition().y;
  const Vector3 fromScale = drum->LocalScale();
  // closeOffset is the closed local height itself, not a distance added to startY.
  const float toY = moveBack ? startY : closeOffset;
  const Vector3 toScale = moveBack ? startScale : Vector3(closeScale, closeScale, closeScale);
  while (true) {
    // Checked before the division below: a time of zero ends here at once and leaves the drum
    // where it is.
    if (elapsed >= lerpTime) {
      busy = false;
      if (TouchParser) TouchParser->TouchBusy = false;
      co_return;
    }
    elapsed = Min(elapsed + Time::Delta(), lerpTime);
    const double ratio = static_cast<double>(elapsed) / lerpTime;
    // Cubing makes the move start slowly and end fast. Halfway through 0.5 seconds the ratio is
    // 0.5 and t is 0.125, so a scale going from 1 to 0.6 has reached just 0.95.
    const float t = static_cast<float>(ratio * ratio * ratio);
    const Vector3 at = drum->LocalPosition();
    drum->SetLocalPosition(Vector3(at.x, fromY + (toY - fromY) * t, at.z));
    drum->SetLocalScale(fromScale + (toScale - fromScale) * t);
    co_await NextFrame();
  }
}

void WashingMachine::RestShakePart() {
  if (!ShakeTransform) return;
  // Depth is read back and kept, since the shake changes only x, y and the angle around z.
  const Vector3 at = ShakeTransform->LocalPosition();
  ShakeTransform->SetLocalPosition(Vector3(startPos.x, startPos.y, at.z));
  ShakeTransform->SetLocalEulerAngles(ShakeTransform->LocalEulerAngles().WithZ(startAng));
}

void WashingMachine::ManagedUpdate() {
  if (!shaking || !ShakeTransform) return;
  const MachineShake::Pose pose = shake.Advance(Time::Delta());
  const Vector3 at = ShakeTransform->LocalPosition();
  ShakeTransform->SetLocalPosition(Vector3(pose.position.x, pose.position.y, at.z));
  ShakeTransform->SetLocalEulerAngles(ShakeTransform->LocalEulerAngles().WithZ(pose.angle));
}

void WashingMachine::OnWillSaveWorld(bool /*pauseSaving*/) {
  // Read first, because the lines below reset all three conditions.
  const bool wasRunning = busy || shaking || Tappable.IsOn();
  // Stopped before the pose is reset, or a running move would overwrite it on the next frame. A
  // stopped move cannot clear `busy` either, so that is done at the end of this method.
  StopCountedCoroutines();
  if (busy || shaking) {
    if (Contents) {
      const Ref<GameObject> drum = Contents->GetObject();
      const Vector3 at = drum->LocalPosition();
      drum->SetLocalPosition(Vector3(at.x, startY, at.z));
      drum->SetLocalScale(startScale);
    }
    RestShakePart();
  }
  if (Tappable.IsOn()) Tappable.SwitchState(false);
  // A save in the middle of closing would otherwise leave the drum switched off for good: it takes nothing more.
  if (shouldHideContent && wasRunning && Contents) {
    Contents->GetObject()->SetActive(true);
    Contents->SetEnabled(true);
  }
  busy = false;
  shaking = false;
  shake.Stop();
  if (TouchParser) TouchParser->TouchBusy = false;
}

namespace {

/// A machine saved while washing washes on.
void WashOnIfOn(WashingMachine& machine) {
  // The tappable is already on, so only the sequence is run; going through OnRelease would switch
  // it off.
  if (machine.Tappable.IsOn()) machine.TurnOn();
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(WashingMachine::SerializableWashingMachine, SerializableBaseCC, WashingMachine,
                          records::KeptWhile(&_::serializableTappable, &WashingMachine::Tappable,
                                             &TappableObject::IsEnabled),
                          records::OnLoad(&WashOnIfOn));

}  // namespace kivo
