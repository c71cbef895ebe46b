/*
 * Turns the release of a stage cord into a pull or a retreat. Pull claims the shared curTrigger,
 * sends the other enabled cords up, waits until its own cord is down and only then tells the
 * curtain. LerpTill blocks the cord's touches, and Retract alone frees them again, so a pulled
 * cord stays blocked until another is pulled.
 */
#include "props/rides/theatre/theatric_curtain_trigger.h"

#include "engine/data/register.h"
#include "engine/input/touch.h"
#include "props/rides/theatre/theatric_curtain.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/v_touch.h"

namespace kivo {

REGISTER_COMPONENT(TheatricCurtainTrigger, SceneObject, ConnectedCurtain, PullTriggerThreshold);

void TheatricCurtainTrigger::OnEnable() {
  SceneObject::OnEnable();
  Subscribed.Join(AllTriggers, this);
  if (!TouchParser) return;
  Subscribed.To(TouchParser->OnRelease, this, &TheatricCurtainTrigger::OnDropped);
  Subscribed.To(TouchParser->OnForceRelease, this, &TheatricCurtainTrigger::OnDropped);
}

void TheatricCurtainTrigger::Start() {
  SceneObject::Start();
  Drag.LerpSpeed = kLerpSpeed;
  Drag.LerpTarget = kPulledTarget;
  // The cord of the set on stage stays down and takes no touches.
  const Ref<TheatricCurtain>& curtain = ConnectedCurtain;
  if (curtain && curtain->CurStageSet >= 0 && curtain->CurStageSet < curtain->AllSets.Count() &&
      curtain->AllSets[curtain->CurStageSet].Trigger == this) {
    Drag.LerpTo(true);
    if (TouchParser) TouchParser->TouchBusy = true;
  }
}

void TheatricCurtainTrigger::OnDropped(const VTouch& touch, bool /*insideTouchArea*/) {
  if (touch.Phase == TouchPhase::Cancelled) return;
  // The curtain ignores triggers while it moves, so a pull now would be lost; the cord goes back
  // up instead.
  if ((curTrigger && curTrigger != this) || (ConnectedCurtain && ConnectedCurtain->TouchInternalBusy)) {
    StartCountedCoroutine(Retract());
    return;
  }
  if (TouchParser && TouchParser->IsTap(kTapSeconds)) {
    OnTapSound.Play(-1, false);
    StartCountedCoroutine(Pull());
    return;
  }
  // With StartPosition.y 7 and MinY 1.2 the lowest point is 5.8. Let go at 6.0, the cord is 0.2
  // above it and pulls at a threshold of 0.3; at 6.2 it is 0.4 above and retracts.
  const float lowest = Drag.StartPosition.y - Drag.MinY;
  const float aboveLowest = GetObject()->Position().y - lowest;
  StartCountedCoroutine(aboveLowest < PullTriggerThreshold ? Pull() : Retract());
}

Routine TheatricCurtainTrigger::LerpTill(Vector2 target) {
  Drag.LerpTo(true, target);
  if (TouchParser) TouchParser->TouchBusy = true;
  while (!Drag.HasLerpedToTarget(Draggable::Axis::Y, target)) co_await Seconds(kPollSeconds);
}

Routine TheatricCurtainTrigger::Pull() {
  if (curTrigger) Log::Error("A CurtainTrigger is trying to pull, but another one is already pulling!");
  curTrigger = this;
  // A copy, so that cords joining or leaving AllTriggers can't disturb the loop.
  const List<Ref<TheatricCurtainTrigger>> others = AllTriggers;
  for (const Ref<TheatricCurtainTrigger>& other : others) {
    if (other && other != this) StartCountedCoroutine(other->Retract());
  }
  co_await LerpTill(kPulledTarget);
  // The cord stays down, and takes no touches while its set is on stage.
  if (ConnectedCurtain) ConnectedCurtain->OnTrigger(this);
  curTrigger = nullptr;
}

Routine TheatricCurtainTrigger::Retract() {
  co_await LerpTill({Drag.StartPosition.x, kRetractedY});
  if (TouchParser) TouchParser->TouchBusy = false;
  // Pull runs this on the other cords too, and they must not clear the claim of the one that is
  // pulling.
  if (curTrigger == this) curTrigger = nullptr;
}

}  // namespace kivo
