/*
 * Carries out what an attachable does when its owner is put on a parent, taken off one, or dragged
 * about. OnAttachTo and OnDetachedFrom look at the kind of parent and pass on to the animation,
 * particle, container and drag-direction code. While the owner is dragged, OnOwnerMove makes it
 * the target of arms in reach, and OnOwnerRelease clears that target again. The holding pivot and
 * angle chosen at the end are what Hand::PlaceObject works with.
 */
#include "characters/character/character.h"
#include "characters/face/mouth.h"
#include "characters/limbs/follow_limb.h"
#include "characters/pets/pet.h"
#include "characters/spots/mask_spot.h"
#include "core/attaching/attachable_component.h"
#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/attaching/magnet.h"
#include "core/audio/audio_manager.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/items/item_animator.h"
#include "core/util/cs_transform.h"
#include "creator/screens/avatar_mannequin.h"
#include "engine/particles/particle_system.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

Ref<Character> CharacterOf(const Ref<Hand>& hand) { return hand ? hand->Owner.As<Character>() : nullptr; }

Ref<AttachableComponent> AttachableOf(const Ref<ComponentContainer>& thing) {
  if (const Ref<Item> item = thing.As<Item>()) return &item->Attachable;
  if (const Ref<Character> character = thing.As<Character>()) return &character->Attachable;
  return nullptr;
}

// Goes by the first child in the hierarchy and not by Hand::CurrentObject, so the answer follows
// the actual parenting. An empty hand gives null.
Ref<ComponentContainer> HeldIn(const Ref<Hand>& hand) {
  const Ref<GameObject> object = hand->GetObject();
  return object->ChildCount() > 0 ? object->Child(0)->GetComponent<ComponentContainer>() : nullptr;
}

}  // namespace

void AttachableComponent::OnAttachTo(Ref<ComponentContainer> new_parent) {
  if (const Ref<Hand> hand = new_parent.As<Hand>()) {
    // Resetting the mirror takes precedence: with ResetMirroringWhenHeld set, the holder's turns
    // are not subscribed to, whatever MoveToHandInDragDirection says.
    if (ResetMirroringWhenHeld) {
      owner->ScaleComponent.Mirror(false);
    } else if (const Ref<Character> holder = CharacterOf(hand); MoveToHandInDragDirection && holder) {
      if (!holderTurns_.Has(holder.Get())) {
        holderTurns_.For(holder.Get(), holder->Drag.OnChangedHorizontalDirection, this,
                         &AttachableComponent::OnHandOwnerChangeDragDirection);
      }
    }
    if (MoveHoldTransformToKeepItemGrounded && CharacterOf(hand)) KeepHeldItemGrounded(hand);
  }
  if (new_parent.Is<Hook>()) {
    if (const Ref<Item> item = owner.As<Item>()) {
      // Things hang the right way round.
      if (const Ref<GameObject>& scale = item->ScaleComponent.ScaleTransform) {
        scale->SetLocalScale(scale->LocalScale().WithX(Abs(scale->LocalScale().x)));
      }
      SafeAnimate(ItemAnimator::StateEnum::Hanging);
    }
  }
  // The exact type counts here, unlike the Is tests above: a class derived from Hook hangs the
  // item and still goes on to the particles below. The null test comes first because typeid on a
  // dereferenced null pointer throws std::bad_typeid.
  const ComponentContainer* parent = new_parent.Get();
  const bool exactly_hook = parent && typeid(*parent) == typeid(Hook);
  const bool exactly_surface = parent && typeid(*parent) == typeid(WorldSurface);
  if (new_parent.Is<Magnet>()) {
    Magnimate(1);
  } else if (!exactly_hook && !exactly_surface && MyTransform) {
    const Ref<Hand> hand = new_parent.As<Hand>();
    if (hand) {
      // Forced, because the hand is now filled: whatever its arm was reaching for is dropped, not
      // just this owner.
      StopArmHovering(hand, true);
      if (const Ref<Character> holder = CharacterOf(hand); holder && holder->IsOnSideWalk) holder->CheckForEventAreas();
    }
    PlayAttachParticles(static_cast<bool>(hand));
  }
  if (new_parent.Is<Container>()) OnAttachToContainer(new_parent);
}

void AttachableComponent::OnDetachedFrom(Ref<ComponentContainer> old_parent) {
  if (TurnOffParticlesWhenRemoved && OnAttachedParticles) OnAttachedParticles->Stop();
  // Ends the subscription made in OnAttachTo; left open, the handler would go on answering a
  // former holder's turns.
  if (const Ref<Hand> hand = old_parent.As<Hand>(); hand && MoveToHandInDragDirection) {
    if (const Ref<Character> holder = CharacterOf(hand)) holderTurns_.End(holder.Get());
  }
  if (old_parent.Is<Container>()) OnDetachFromContainer(old_parent);
}

void AttachableComponent::PlayAttachParticles(bool in_hand) {
  if (!OnAttachedParticles) return;
  if (CanBeTurnedOffByMusicSetting && !AudioManager::AllowedToPlayMusic()) return;
  if (OnlyPlayInHand && !in_hand) return;
  OnAttachedParticles->Play();
}

void AttachableComponent::KeepHeldItemGrounded(Ref<Hand> hand) {
  const Ref<Character> character = CharacterOf(hand);
  if (!HoldingPivotTransform || !character) return;
  // Measured in the rest pose at natural size, so the height is the same whatever the arm and the scale are now.
  const Ref<GameObject> scale = character->ScaleComponent.ScaleTransform;
  // Scale and arm pose are saved here and put back at the end, so nothing in between may return
  // early.
  const Vector3 scale_was = scale ? scale->LocalScale() : Vector3::One();
  if (scale) CSTransform::SetLocalScaleXAndY(scale, 1, 1);
  const Ref<FollowLimb> limb = hand->GetFollowLimb();
  const Ref<GameObject> arm = limb ? limb->GetObject() : nullptr;
  const Vector3 arm_position = arm ? arm->LocalPosition() : Vector3();
  const float arm_angle = arm ? arm->LocalEulerAngles().z : 0;
  if (limb) limb->MoveToOriginalRotation(true);

  const float character_y = character->Position().y;
  const float feet = character->GroundBox() ? character->GroundBox()->GetBottomWorldPoint().y : character_y;
  const float own_bottom = owner->GroundBox() ? owner->GroundBox()->GetLocalBottomLeft().y : 0;
  // The character's own height cancels out, leaving hand height minus feet plus own bottom. With
  // the hand at 3, the character at 1, the feet at 0.5 and an own bottom of -0.2, this is 2 + 0.5
  // - 0.2 = 2.3. The hand must be read before the arm goes back to its saved pose.
  CSTransform::SetLocalY(HoldingPivotTransform, (hand->Position().y - character_y) - (feet - character_y) + own_bottom);

  if (arm) {
    arm->SetLocalPosition(arm_position);
    CSTransform::SetLocalEulerAngleZ(arm, arm_angle);
  }
  if (scale) scale->SetLocalScale(scale_was);
}

// Passes the thing across when the holder is dragged towards the side it is on: on a drag to the
// left, a thing in LeftHand goes to RightHand, and one already in RightHand stays.
void AttachableComponent::OnHandOwnerChangeDragDirection(Draggable::HorizontalDirection direction) {
  const Ref<GameObject> parent = owner->GetObject()->Parent();
  const Ref<Character> holder = parent ? parent->GetComponentInParent<Character>(Inactive::Include) : nullptr;
  if (!holder || !holder->LeftHand || !holder->RightHand) return;
  const bool in_left = parent == holder->LeftHand->GetObject();
  if (direction == Draggable::HorizontalDirection::Left && !in_left) return;
  if (direction == Draggable::HorizontalDirection::Right && in_left) return;

  const Ref<Hand> holding = in_left ? holder->LeftHand : holder->RightHand;
  const Ref<Hand> other = in_left ? holder->RightHand : holder->LeftHand;
  const Ref<ComponentContainer> other_object = HeldIn(other);
  // Two things that both follow the drag stay put. On a drag to the left, the one in RightHand
  // stops at the direction test and the one in LeftHand stops here.
  if (const Ref<AttachableComponent> its = AttachableOf(other_object); its && its->MoveToHandInDragDirection) return;

  // Both come off before either goes on, so the two never share a hand during the swap. The hands
  // and the other object are looked up beforehand, while the parents still tell where things are.
  owner->DepthSorting.DetachFromParentDepthSorter();
  if (other_object) other_object->DepthSorting.DetachFromParentDepthSorter();
  owner->DepthSorting.AttachToParentDepthSorter(other->GetObject(), false, -1);
  if (other_object) other_object->DepthSorting.AttachToParentDepthSorter(holding->GetObject(), false, -1);
}

void AttachableComponent::SafeAnimate(ItemAnimator::StateEnum state) {
  const Ref<Item> item = owner.As<Item>();
  if (!item || !item->Animator) return;
  if (item->LoadedThis == ComponentContainer::LoadType::LOADED) {
    SafeAnimateInternal(state);
  } else {
    item->StartRoutine(SafeAnimateNextFrame(state));
  }
}

Routine AttachableComponent::SafeAnimateNextFrame(ItemAnimator::StateEnum state) {
  co_await NextFrame();
  SafeAnimateInternal(state);
}

void AttachableComponent::SafeAnimateInternal(ItemAnimator::StateEnum state) {
  const Ref<Item> item = owner.As<Item>();
  // Tested again although SafeAnimate did so, because a frame may have passed since then.
  if (!item || !item->Animator) return;
  // A look without room for content would show the content floating.
  const bool holds_something =
      std::ranges::any_of(item->MyContainers, [](const Ref<Container>& own) { return own && own->HasContent; });
  // Blocks every state, Held included, so an item stopped here also keeps its containers as they
  // are.
  if (holds_something && !item->Animator->ContentAllowedWhileHanging) return;
  item->Animator->Animate(state);
  if (state != ItemAnimator::StateEnum::Held) return;
  for (const Ref<Container>& own : List<Ref<Container>>(item->MyContainers)) {
    if (own && !own->ReceiveWhileHeld) own->SetEnabled(false);
  }
}

void AttachableComponent::Magnimate(int frame) {
  if (MagnetAnimator) MagnetAnimator->Jump(frame);
}

void AttachableComponent::Hatimate(int frame) {
  if (HatAnimator) HatAnimator->Jump(frame);
}

void AttachableComponent::Saddlemate(int frame) {
  if (StrapAnimator) StrapAnimator->Jump(frame);
}

void AttachableComponent::TryCenterOnMouth() {
  if (!AttachToFace || !shouldCenterOnMouth || !MyTransform) return;
  const Ref<GameObject> parent = MyTransform->Parent();
  const Ref<MaskSpot> spot = parent ? parent->GetComponent<MaskSpot>() : nullptr;
  if (!spot) return;
  Ref<Mouth> mouth;
  // A disabled spot, one without an owner, or an owner without a mouth leaves this empty, and the
  // mannequin is tried next.
  if (spot->IsEnabled() && spot->Owner) {
    if (const Ref<Character> character = spot->Owner.As<Character>()) {
      mouth = character->MyMouth;
    } else if (const Ref<Pet> pet = spot->Owner.As<Pet>()) {
      mouth = pet->MyMouth;
    }
  }
  Vector2 point;
  if (mouth) {
    point = mouth->Position().XY();
  } else if (const Ref<AvatarMannequin> mannequin = spot->GetComponentInParent<AvatarMannequin>(Inactive::Include)) {
    // On the creator's mannequin, which has no mouth of a character's own.
    point = mannequin->GetMouthCenter();
  } else {
    return;
  }
  // Aims the pivot, not the origin, at the mouth. With the mouth at (10, 8), the transform at (4,
  // 3) and the pivot at (5, 3), the offset is (1, 0) and the transform goes to (9, 8), which
  // brings the pivot to (10, 8).
  if (MaskPivotTransform) point -= MaskPivotTransform->Position().XY() - MyTransform->Position().XY();
  CSTransform::SetXAndY(MyTransform, point);
}

// Arms that reach for a dragged thing

void AttachableComponent::OnOwnerMove() {
  // AttachDetectionArea has to be tested here, as ReachesHand uses it without a check of its own.
  if (!owner || owner->IsInWater() || !CanAttachToHand() || !AttachDetectionArea) return;
  const Ref<Character> as_character = owner.As<Character>();
  const bool baby = as_character && as_character->IsBaby();
  for (const Ref<Hand>& hand : List<Ref<Hand>>(Hand::AllHands)) {
    if (!hand || !hand->IsCharactersHand || hand->Sleeping || !hand->IsVacant()) continue;
    const Ref<FollowLimb> limb = hand->GetFollowLimb();
    if (!limb || !limb->IsAllowedToMove()) continue;
    // An arm this owner has moved away from gives up its target; unforced, so an arm reaching for
    // something else is not disturbed.
    if (!ReachesHand(hand)) {
      StopArmHovering(hand, false);
      continue;
    }
    // Leaves out hands that are part of the dragged thing, or a dragged character would reach for
    // itself.
    if (hand->GetObject()->IsAtOrBelow(owner->GetObject())) continue;
    if (!CanBeHeldByCharacter(CharacterOf(hand)) || (baby && hand->IsBabysHand)) continue;
    limb->TargetItem = owner->GetObject();
  }
}

bool AttachableComponent::ReachesHand(const Ref<Hand>& hand) const {
  return hand->HandArea && AttachDetectionArea->Touches(hand->HandArea);
}

void AttachableComponent::OnOwnerRelease() {
  if (!CanAttachToHand()) return;
  for (const Ref<Hand>& hand : List<Ref<Hand>>(Hand::AllHands)) StopArmHovering(hand, false);
}

void AttachableComponent::StopArmHovering(Ref<Hand> hand, bool forceStop) {
  if (!hand || !hand->IsCharactersHand) return;
  const Ref<FollowLimb> limb = hand->GetFollowLimb();
  if (!limb) return;
  if (forceStop || (owner && limb->TargetItem == owner->GetObject())) limb->TargetItem = nullptr;
}

// How a hand holds it

Ref<GameObject> AttachableComponent::HoldingPivotFor(const Hand& hand) const {
  return hand.IsBabysHand && UseBabyTransform ? BabyHoldingPivotTransform : HoldingPivotTransform;
}

// UseBabyRotation and UseBabyTransform are separate switches, so a baby's hand can take the baby
// angle with the ordinary pivot, or the reverse.
float AttachableComponent::HeldRotationFor(const Hand& hand) const {
  const bool left = hand.HandOrientation == Hand::Orientation::Left;
  if (UseBabyRotation && hand.IsBabysHand) return left ? BabyHeldRotationLeftHand : BabyHeldRotationRightHand;
  return left ? HeldRotationLeftHand : HeldRotationRightHand;
}

}  // namespace kivo
