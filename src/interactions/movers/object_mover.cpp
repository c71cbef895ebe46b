/*
 * Slides an EffectObject's parts between the place they had at Awake and a second local position,
 * driven by the owner's taps or by direct calls. MoveAll flips HasMoved at once and hands each
 * part to StartMove; OnOwnerUpdate then waits out the delays, steps the parts with Advance and
 * passes those that are done to FinishMoving. MovingStuff holds the indices still under way, and
 * the move ends when it runs empty.
 */
#include "interactions/movers/object_mover.h"

#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/records/kept_fields.h"
#include "world/bobbing/bob_stuff_on_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

/// A silent move starts so near its end that it arrives within a frame or two.
constexpr float kInstantProgress = 0.99f;

Vector2 LocalXY(const Ref<GameObject>& transform) { return transform->LocalPosition(); }

}  // namespace

REGISTER_STRUCT(ObjectMover::EasingSettings, UseAnimCurveForward, AnimCurveForward, UseAnimCurveBack, AnimCurveBack);
REGISTER_STRUCT(ObjectMover::ObjectToMove, ObjectTransform, MoveToLocalPosition, MoveForthDelay, MoveBackDelay);
REGISTER_SUBCOMPONENT(ObjectMover, KivoComponent, ObjectsToMove, CoMovers, MoveAudio, MoveBackAudio, TouchParsersToLock,
                      MoveTime, UseMoveBackTime, MoveBackTime, moveDelay, moveBackDelay, Easing, toggleBobbing);
REGISTER_STATE(ObjectMover, HasMoved, IsMoving);

KEPT_RECORD_FIELDS(ObjectMover::SerializableObjectMover, ObjectMover,
                   records::Kept(&_::HasMoved, &ObjectMover::HasMoved));

// The parts must be in their home place by now, since what is read here is where MoveBack and
// ResetPositions later lead.
void ObjectMover::Awake(const Ref<ComponentContainer>& container) {
  if (!Enabled) return;
  owner = container.As<EffectObject>();
  if (!owner) return Log::Error("ObjectMover only supports EffectObject for now!");
  for (ObjectToMove& part : ObjectsToMove) {
    if (part.ObjectTransform) part.OriginalLocalPosition = LocalXY(part.ObjectTransform);
  }
  KivoComponent::Awake(container);
}

void ObjectMover::OnOwnerEnable() {
  // Handlers already in place are not added again, or one tap would switch twice and cancel itself
  // out.
  if (!Enabled || !owner || !Subscribed.IsEmpty()) return;
  Subscribed.To(owner->Tappable.OnTurnedOn, this, &ObjectMover::OnTapStateOn);
  Subscribed.To(owner->Tappable.OnTurnedOff, this, &ObjectMover::OnTapStateOff);
  Subscribed.To(owner->StatelessTappable.OnTapped, this, [this] {
    if (SwitchesOnTap) SwitchState();
  });
}

void ObjectMover::SwitchState() { HasMoved ? MoveBack(false, false) : Move(false, false); }

void ObjectMover::MoveAll(bool moveBack, bool keepLocked, bool silently) {
  if (!Enabled) return;
  // Set before the parts start, because StartMove picks the event to raise by it. Co-movers get
  // only the flag: their parts stay put, but their next switch goes the matching way.
  HasMoved = !moveBack;
  for (const Ref<EffectObject>& coMover : CoMovers) {
    if (coMover) coMover->Mover.HasMoved = HasMoved;
  }
  if (!silently) (moveBack ? MoveBackAudio : MoveAudio).Play(-1, false);
  MovingStuff.clear();
  for (int i = 0; i < ObjectsToMove.Count(); ++i) StartMove(i, keepLocked, moveBack, silently);
}

void ObjectMover::StartMove(int part, bool keepLocked, bool moveBack, bool moveToTargetInstantly) {
  ObjectToMove& thing = ObjectsToMove[part];
  unlockTouchParsersAfterMove = !keepLocked;
  IsMoving = true;
  // The delays add up, for silent moves too: a moveDelay of 0.5 and a MoveForthDelay of 0.2 make
  // that part wait 0.7 seconds.
  nextTimeAllowedToMove = Time::Now() + (moveBack ? moveBackDelay : moveDelay);
  thing.GoingBack = moveBack;
  thing.Progress = moveToTargetInstantly ? kInstantProgress : 0;
  if (thing.ObjectTransform) thing.CurrentOriginPosition = LocalXY(thing.ObjectTransform);
  thing.CurrentTargetPosition = moveBack ? thing.OriginalLocalPosition : thing.MoveToLocalPosition;
  MovingStuff.AddOnce(part);
  LockAllTouchParsersInvolved(true);
  HasMoved ? OnMoveStart() : OnMoveBackStart();
  if (toggleBobbing && thing.ObjectTransform) {
    if (const Ref<BobStuffOnSurface> bobbing = thing.ObjectTransform->GetComponent<BobStuffOnSurface>())
      bobbing->SetIsPaused(moveBack);
  }
}

void ObjectMover::OnOwnerUpdate() {
  if (!Enabled || !IsMoving) return;
  for (int i = 0; i < MovingStuff.Count();) {
    const int part = MovingStuff[i];
    ObjectToMove& thing = ObjectsToMove[part];
    if (Time::Now() < (thing.GoingBack ? thing.MoveBackDelay : thing.MoveForthDelay) + nextTimeAllowedToMove) {
      ++i;
    } else if (thing.Progress >= 1) {
      // No step forward here: the index is taken out, so the next one slides into this slot.
      FinishMoving(part);
    } else {
      Advance(thing);
      ++i;
    }
  }
}

// Without a curve, each step covers a share of the way that is left: from 0 to 10 in one second,
// with frames of 0.1 seconds, a part stands at 1, then 2.8, then 4.96. With a curve, the place is
// worked out afresh from the origin.
void ObjectMover::Advance(ObjectToMove& thing) {
  const float duration = thing.GoingBack && UseMoveBackTime ? MoveBackTime : MoveTime;
  thing.Progress += Time::Delta() / duration;
  if (!thing.ObjectTransform) return;
  const bool curved = thing.GoingBack ? Easing.UseAnimCurveBack : Easing.UseAnimCurveForward;
  if (curved) {
    const AnimationCurve& curve = thing.GoingBack ? Easing.AnimCurveBack : Easing.AnimCurveForward;
    CSTransform::SetLocalXAndY(
        thing.ObjectTransform,
        LerpUnclamped(thing.CurrentOriginPosition, thing.CurrentTargetPosition, curve.Evaluate(thing.Progress)));
  } else {
    // From where it is now: an ease-out that lands on the target when the progress reaches 1.
    CSTransform::SetLocalXAndY(thing.ObjectTransform,
                               Lerp(LocalXY(thing.ObjectTransform), thing.CurrentTargetPosition, thing.Progress));
  }
}

void ObjectMover::FinishMoving(int part) {
  MovingStuff.Remove(part);
  const ObjectToMove& thing = ObjectsToMove[part];
  if (thing.ObjectTransform) {
    if (const Ref<ComponentContainer> container = thing.ObjectTransform->GetComponent<ComponentContainer>())
      container->DepthSorting.Sort();
  }
  // The finish events wait for the last part, and come after the state and the locks are settled,
  // so that handlers find the mover at rest.
  if (!MovingStuff.empty()) return;
  IsMoving = false;
  if (unlockTouchParsersAfterMove) LockAllTouchParsersInvolved(false);
  if (HasMoved) OnMoveFinished();
  if (!HasMoved) OnMoveBackFinished();
}

// Leaves HasMoved and MovingStuff alone, so a move under way carries on at the next update.
void ObjectMover::ResetPositions() {
  for (const ObjectToMove& thing : ObjectsToMove) {
    if (thing.ObjectTransform) CSTransform::SetLocalXAndY(thing.ObjectTransform, thing.OriginalLocalPosition);
  }
}

void ObjectMover::LockAllTouchParsersInvolved(bool locked) {
  for (const Ref<TouchInputParser>& parser : TouchParsersToLock) {
    if (parser) parser->TouchBusy = locked;
  }
}

bool ObjectMover::AreTouchParsersLocked() const {
  return std::ranges::all_of(TouchParsersToLock,
                             [](const Ref<TouchInputParser>& parser) { return !parser || parser->TouchBusy; });
}

}  // namespace kivo
