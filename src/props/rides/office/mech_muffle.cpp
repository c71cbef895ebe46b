/*
 * Moves dropped content down into the head and times the eye lights, both from LateUpdate. The
 * item's own switch folds and unfolds the hands, while the head's switch opens and shuts the
 * container. Landing records the start height and arms the sinking; shutting the head ends any
 * sinking and, if there is content, arms the wait for the eyes. Both waits count in timeWaited, so
 * whatever arms one zeroes it first.
 */
#include "props/rides/office/mech_muffle.h"

#include "core/attaching/hand.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/glow_in_the_dark.h"

namespace kivo {

REGISTER_COMPONENT(MechMuffle, Behaviour, InsertSpeed, TimeBeforeInsert, InsertHeight, TimeBeforeFaceOn, head,
                   faceAnimator, handRight, handLeft, handRightUnfoldedPos, handRightFoldedPos, handLeftUnfoldedPos,
                   handLeftFoldedPos);
REGISTER_STATE(MechMuffle, mechMuffle, muffleContainer, faceGlower, attachedItem, moveDown, originalY, timeWaited,
               timeMoved, waitThenAnimate);

void MechMuffle::Awake() {
  mechMuffle = GetComponent<Item>();
  // The first direct child with a container at or below it wins, inactive ones included; without
  // one, LateUpdate does nothing.
  for (const Ref<GameObject>& child : GetObject()->Children()) {
    if (const Ref<Container> container = child->GetComponentInChildren<Container>(Inactive::Include)) {
      muffleContainer = container;
      break;
    }
  }
  faceGlower = faceAnimator ? faceAnimator->GetComponent<GlowInTheDark>() : nullptr;
}

void MechMuffle::OnEnable() {
  if (mechMuffle) {
    Subscribed.To(mechMuffle->Tappable.OnTurnedOn, this, &MechMuffle::OnFold);
    Subscribed.To(mechMuffle->Tappable.OnTurnedOff, this, &MechMuffle::OnUnfold);
  }
  if (head) {
    Subscribed.To(head->Tappable.OnTurnedOn, this, &MechMuffle::OnTurnedOn);
    Subscribed.To(head->Tappable.OnTurnedOff, this, &MechMuffle::OnTurnedOff);
  }
  if (muffleContainer) {
    Subscribed.To(muffleContainer->DepthSorting.OnDetachPre, this, &MechMuffle::OnDetachFromContainer);
    Subscribed.To(muffleContainer->OnObjectLandedOnThis, this, &MechMuffle::OnLandedInContainer);
  }
}

void MechMuffle::OnLandedInContainer(Ref<ComponentContainer> thing) {
  if (!thing) return;
  timeWaited = 0;
  timeMoved = 0;
  originalY = thing->GetObject()->LocalPosition().y;
  moveDown = true;
}

void MechMuffle::OnDetachFromContainer(Ref<ComponentContainer> /*thing*/) {
  // Clearing attachedItem stops LateUpdate from moving a thing that has left, and lets it take up
  // the next content.
  moveDown = false;
  attachedItem = nullptr;
}

void MechMuffle::ShowEyes(bool lit) {
  if (faceAnimator) faceAnimator->Jump(lit ? 1 : 0);
  if (faceGlower) faceGlower->SetGlow(lit);
}

void MechMuffle::ResetStuff() {
  moveDown = false;
  waitThenAnimate = false;
  timeWaited = 0;
  timeMoved = 0;
  ShowEyes(false);
}

void MechMuffle::TurnOnEyeLights() {
  ShowEyes(true);
  waitThenAnimate = false;
}

void MechMuffle::OnTurnedOn(bool /*silently*/, bool /*remotely*/) { ResetStuff(); }

void MechMuffle::OnTurnedOff(bool /*silently*/, bool /*remotely*/) {
  const bool holds = muffleContainer && muffleContainer->HasContent;
  // Shut on something still sinking, it lands at the bottom at once.
  if (holds && moveDown && attachedItem) {
    const Ref<GameObject> sinking = attachedItem->GetObject();
    sinking->SetLocalPosition(sinking->LocalPosition().WithY(originalY + InsertHeight));
  }
  ResetStuff();
  if (holds) waitThenAnimate = true;
}

void MechMuffle::LateUpdate() {
  if (!muffleContainer) return;
  // A missing head counts as shut. The container follows the switch by polling, so it needs no
  // event to stay in step.
  const bool open = head && head->Tappable.IsOn();
  if (!open && muffleContainer->IsEnabled()) muffleContainer->SetEnabled(false);
  if (open && !muffleContainer->IsEnabled()) muffleContainer->SetEnabled(true);

  if (!attachedItem) {
    if (muffleContainer->ListContents().empty()) return;
    // Taking up new content clears moveDown and both timers, so the sinking runs for a landing
    // reported after this point. The eyes light at once here, without the wait that follows
    // shutting the head.
    ResetStuff();
    ShowEyes(true);
    attachedItem = muffleContainer->ListContents()[0];
  }
  const float dt = Time::Delta();
  if (moveDown && attachedItem) {
    if (timeWaited < TimeBeforeInsert) {
      timeWaited += dt;
      return;
    }
    timeMoved += dt * InsertSpeed;
    // The height is worked out from originalY each frame, so the steps do not add up errors, and
    // the clamp keeps a long last frame from overshooting: a timeMoved of 0.5 gives half of
    // InsertHeight, 1.2 gives exactly all of it.
    const float t = std::clamp(timeMoved, 0.0f, 1.0f);
    const Ref<GameObject> sinking = attachedItem->GetObject();
    sinking->SetLocalPosition(sinking->LocalPosition().WithY(originalY + InsertHeight * t));
    if (timeMoved >= 1) moveDown = false;
  }
  if (waitThenAnimate) {
    if (timeWaited < TimeBeforeFaceOn) {
      timeWaited += dt;
    } else {
      TurnOnEyeLights();
    }
  }
}

void MechMuffle::Hold(const Ref<Hand>& hand, bool folded) {
  if (!hand) return;
  const bool left = hand->HandOrientation == Hand::Orientation::Left;
  hand->IsBabysHand = folded;
  const Vector2 at =
      folded ? (left ? handLeftFoldedPos : handRightFoldedPos) : (left ? handLeftUnfoldedPos : handRightUnfoldedPos);
  hand->GetObject()->SetLocalPosition(hand->GetObject()->LocalPosition().WithX(at.x).WithY(at.y));
  for (const Ref<GameObject>& child : hand->GetObject()->Children()) {
    const Ref<Item> item = child->GetComponent<Item>();
    if (!item) continue;
    const AttachableComponent& held = item->Attachable;
    child->SetLocalEulerAngles(child->LocalEulerAngles().WithZ(held.HeldRotationFor(*hand)));
    // Rotation and zeroed position come before the pivot step, which measures where they leave the
    // pivot; zeroing also keeps repeated folds from adding up. With the hand at x 5 and the pivot
    // at 5.2, the child moves by -0.2 and the pivot sits on the hand.
    child->SetLocalPosition(Vector3(0, 0, 0));
    // The item's holding pivot goes to the hand; folded, a baby's pivot serves when it has only that one.
    Ref<GameObject> pivot = held.HoldingPivotTransform;
    if (!pivot && folded && held.UseBabyTransform) pivot = held.BabyHoldingPivotTransform;
    if (pivot) child->SetPosition(child->Position() - (pivot->Position() - hand->GetObject()->Position()));
  }
}

void MechMuffle::OnFold(bool /*silently*/, bool /*remotely*/) {
  Hold(handLeft, true);
  Hold(handRight, true);
  if (mechMuffle) mechMuffle->DepthSorting.CalculateBaseThickness();
}

void MechMuffle::OnUnfold(bool /*silently*/, bool /*remotely*/) {
  Hold(handLeft, false);
  Hold(handRight, false);
  if (mechMuffle) mechMuffle->DepthSorting.CalculateBaseThickness();
}

}  // namespace kivo
