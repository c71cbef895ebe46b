/*
 * Poses characters on a surface and limits where a ridden item can go. Landing or mirroring hides
 * legs, raises arms and sorts the far parts behind the ridden thing; detaching calls the same
 * helpers with None and a null sort parent to undo it. Touches on the surface's item are passed to
 * the tracked character.
 */
#include "characters/character/character.h"
#include "characters/limbs/arm_animator.h"
#include "characters/pets/pet.h"
#include "characters/rig/character_part_helper.h"
#include "core/attaching/hand.h"
#include "render/animation/mesh_animator.h"
#include "world/surfaces/toggleable_item_surface.h"

namespace kivo {

namespace {

constexpr DirectionX kSides[] = {DirectionX::Left, DirectionX::Right};

// None includes neither side, which is how the helpers below show both legs or lower both arms.
bool Includes(DirectionX sides, DirectionX side) { return sides == side || sides == DirectionX::Both; }

Ref<Hand> HandOn(const Character& character, DirectionX side) {
  return side == DirectionX::Left ? character.LeftHand : character.RightHand;
}

void HideLegs(const Character& character, DirectionX hidden) {
  if (!character.CharacterPartHelper) return;
  for (const DirectionX side : kSides) {
    character.CharacterPartHelper->TrySetLegRenderersEnabled(
        side, !Includes(hidden, side), CharacterPartHelper::LegHidePurpose::ParentSurfaceHidesLegs, false);
  }
}

// Lowers the others. An arm that holds something stays as it is.
void RaiseArms(const Character& character, DirectionX raised) {
  // Checked first because the loop dereferences both hands.
  if (!character.HasArms) return;
  for (const DirectionX side : kSides) {
    if (HandOn(character, side)->HoldingSomething()) continue;
    (side == DirectionX::Left ? character.LeftArmAnimator : character.RightArmAnimator)
        ->Animate(Includes(raised, side) ? ArmAnimator::ArmStateEnum::Holding : ArmAnimator::ArmStateEnum::Straight);
  }
}

void SortUnder(const GameObject& part, const Ref<GameObject>& sortParent) {
  const Ref<ComponentContainer> container = part.GetComponent<ComponentContainer>();
  if (!container || !container->DepthSorting.owner) return;
  // A null parent means release, so one function both sets and clears the override.
  if (!sortParent) return container->DepthSorting.DetachOverrideSortParent();
  container->DepthSorting.AttachToOverrideSortParent(sortParent);
}

// A rider's far arm, back hair and back clothes go behind the thing that is ridden.
void UpdateSortOverrides(const Character& character, const Ref<GameObject>& sortParent, DirectionX far_side) {
  if (!character.HasArms) return;
  for (const DirectionX side : kSides) {
    const Ref<Hand> hand = HandOn(character, side);
    // The near arm gets a null parent below, so a change of sides also brings back the arm that
    // was behind.
    const bool behind = side == far_side && sortParent;
    hand->SetForceItemToSortBack(behind);
    // The sorted part is two levels above the hand, so the hand needs both of those ancestors.
    SortUnder(*hand->GetObject()->Parent()->Parent(), behind ? sortParent : nullptr);
  }
  const Ref<CharacterPartHelper> parts = character.CharacterPartHelper;
  if (!parts) return;
  // These go behind whichever side is far, as they are at the back from either direction.
  for (const Ref<MeshAnimator>& back : {parts->HairBackAnimator, parts->ShirtBackAnimator}) {
    if (back) SortUnder(*back->GetObject(), sortParent);
  }
}

}  // namespace

bool WorldSurface::CountsAsRider(const Ref<ComponentContainer>& thing) const {
  // Pets count only on a surface that can be toggled; characters count on any.
  return thing.Is<Character>() || (thing.Is<Pet>() && dynamic_cast<const ToggleableItemSurface*>(this));
}

// An item with someone on it only goes onto the ground.
void WorldSurface::ApplyRiderRule(bool attached) const {
  if (!ownerItem || !ownerItem->Drag.Enabled) return;
  CollisionDetector& detector = ownerItem->WorldCollisionDetector;
  if (attached) {
    // The mask covers layers 8 to 13, from shelves to chairs, and leaves out the floor on 14, the
    // character floor on 15 and water on 4.
    detector.ModifyLayermask(false, false, SurfaceCollider::LAYERS_FORBIDDEN_FOR_ITEM_WHEN_CHARACTER_ATTACHED);
  } else if (!ownerItem->GetComponentInChildren<Character>()) {
    detector.ResetToOriginalLayermask();
  }
}

void WorldSurface::RaiseArmOnAttach(const Ref<Character>& character) const {
  DirectionX side = ArmToRaise;
  if (const Ref<PlaysetObject> carrier = GetComponentInParent<PlaysetObject>()) {
    // Here the side comes from the carrier's own mirrored state, as this runs on attaching, before
    // a landing has worked out the scales.
    side = Mirrored(side, carrier->ScaleComponent.Mirrored);
    RaiseArms(*character, side);
  }
  UpdateSortOverrides(*character, GetOverrideSortTransform(), side);
}

void WorldSurface::PoseLimbs(const Ref<Character>& character, bool mirrored) const {
  // Legs are handled before the early return, since a surface may hide a leg without raising an
  // arm.
  if (LegToHide != DirectionX::None) HideLegs(*character, Mirrored(LegToHide, mirrored));
  if (ArmToRaise == DirectionX::None) return;
  RaiseArms(*character, Mirrored(ArmToRaise, mirrored));
  // The raised arm is also the far one for sorting.
  UpdateSortOverrides(*character, GetOverrideSortTransform(), Mirrored(ArmToRaise, mirrored));
}

void WorldSurface::ReleaseLimbs(const Ref<Character>& character) const {
  // Shows both legs again as far as this purpose goes; it runs for every character that leaves,
  // even if none was hidden.
  HideLegs(*character, DirectionX::None);
  if (ArmToRaise == DirectionX::None) return;
  // Lowers both arms, except one that holds something.
  RaiseArms(*character, DirectionX::None);
  UpdateSortOverrides(*character, nullptr, DirectionX::None);
}

void WorldSurface::OnMirroredOwner(bool mirrored) {
  OwnerPOIsMirrored = mirrored;
  // A character already in place is posed again at once, so that limbs change sides with the item.
  if (attachedCharacter) PoseLimbs(attachedCharacter, mirrored);
}

void WorldSurface::PublicOnMove(const VTouch& touch) {
  // attachedCharacter is only set on seats and surfaces that pose limbs, so elsewhere the touch
  // goes no further.
  if (attachedCharacter) attachedCharacter->PublicOnMove(touch);
}

void WorldSurface::PublicOnHold(const VTouch& touch) {
  if (attachedCharacter) attachedCharacter->PublicOnHold(touch);
}

void WorldSurface::PublicOnRelease() {
  if (attachedCharacter) attachedCharacter->PublicOnRelease();
}

}  // namespace kivo
