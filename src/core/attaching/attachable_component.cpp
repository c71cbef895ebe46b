/*
 * Prepares the component for its owner and answers whether a target may take that owner, judging
 * by tags, age, scene blockers, width and the container's own state. Awake must run first, because
 * it sets the owner that the tests read. The drop and the fall combine these tests for each
 * target, and CanPutInContainer bundles the container ones for a given area. Some tests move or
 * turn the owner to try out a pose and put it back before they return, so they are const but still
 * touch the scene for a moment.
 */
#include "core/attaching/attachable_component.h"

#include "characters/character/character.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "characters/spots/saddle_spot.h"
#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/attaching/magnet.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/objects/phase_order.h"
#include "core/tags/tag_behaviour.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "props/machines/appliances/disc_spot.h"
#include "props/machines/farming/crop_grower.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/collision/scene_blocker.h"

namespace kivo {

REGISTER_SUBCOMPONENT(AttachableComponent, KivoComponent, AttachDetectionArea, OnAttachedParticles, OnlyPlayInHand,
                      TurnOffParticlesWhenRemoved, InHandSound, CanBeTurnedOffByMusicSetting, ToggleObject,
                      ToggleObjectTrue, AttachToHand, OnlyWhenStacked, ResetMirroringWhenHeld, HeldRotationRightHand,
                      HeldRotationLeftHand, CharactersAllowedToHoldFlags, UseBabyRotation, BabyHeldRotationRightHand,
                      BabyHeldRotationLeftHand, MoveHoldTransformToKeepItemGrounded, HoldingPivotTransform,
                      UseBabyTransform, BabyHoldingPivotTransform, HeldState, MoveToHandInDragDirection,
                      ForceLimbMovementFrozen, AttachToHead, HatRotation, HatPivotTransform, HatAnimator,
                      ShouldHatShowHairAndEars, AttachToFace, MaskRotation, MaskPivotTransform, MaskHideTransform,
                      MaskShowTransform, ShowWhenMaskIsOn, shouldCenterOnMouth, AttachToSaddleSpot, SaddleTransform,
                      StrapTransform, StrapAnimator, Hangable, HangRotation, HangTransform, Magnetic, MagnetRotation,
                      DetachPreviouslyAttached, MagnetTransform, MagnetAnimator, AttachToContainer,
                      ContainedRotationAngle, StackedRotationAngle, AttachToTv, VideoFileName);
PART_PHASE_ORDER(AttachableComponent, LateUpdate, TryCenterOnMouth);

namespace {

// An empty list counts as no tags at all, which also switches off the strict mode in
// HasAllowingTagSet.
bool HasTags(const ComponentContainer& object) { return object.TagBehaviour && !object.TagBehaviour->Tags.empty(); }

float DepthOf(const Component& target) { return target.Position().z; }

/// Whether the container goes along when a finger or a hand carries off something that it lies on or in.
bool GoesWithSomethingCarried(const Container& container) {
  // The walk starts at the container's own object and goes up to the root; one draggable thing on
  // the way is enough.
  for (Ref<GameObject> at = container.GetObject(); at; at = at->Parent()) {
    const Ref<PlaysetObject> thing = at->GetComponent<PlaysetObject>();
    if (thing && thing->Drag.Enabled) return true;
  }
  return false;
}

}  // namespace

bool HitContainer::operator<(const HitContainer& other) const { return CompareTo(other) < 0; }

int HitContainer::CompareTo(const HitContainer& other) const {
  // For hits at y 3 and y 1 going down, the one at 3 compares as -1 and comes first; going up, the
  // sign flips and 1 comes first. The direction is read from this side alone, so all hits in one
  // sort must share it. Equal heights compare as equal.
  const int c = other.Point.y < Point.y ? -1 : other.Point.y > Point.y ? 1 : 0;
  return GoingUp ? -c : c;
}

// Life

void AttachableComponent::Awake(const Ref<ComponentContainer>& container) {
  // The owner is set before the base class wakes, so whatever that step calls can already use it.
  owner = container.As<PlaysetObject>();
  KivoComponent::Awake(container);
}

void AttachableComponent::OnOwnerStart() {
  const Ref<GameObject> own = MyTransform;
  // Hat, mask and saddle points fall back to the component's own object when none is given. The
  // hang and magnet points below have no fallback and are reported as errors.
  if (AttachToHead && !HatPivotTransform) HatPivotTransform = own;
  // This replaces any value that HatRotation had before, as long as there is an owner.
  if (owner) HatRotation = owner->SurfaceRotation;
  if (AttachToFace && !MaskPivotTransform) MaskPivotTransform = own;
  if (AttachToSaddleSpot && !SaddleTransform) SaddleTransform = own;
  if (Hangable && !HangTransform) Log::Error("{} has no hangable transform!", own ? own->Name() : "");
  if (Magnetic && !MagnetTransform) Log::Error("{} has no magnetic transform!", own ? own->Name() : "");
}

void AttachableComponent::OnOwnerValidate() {
  if (ResetMirroringWhenHeld && MoveToHandInDragDirection) {
    Log::Error("Attachable's ResetMirroringWhenHeld and MoveToHandInDragDirection can't both be true!");
  }
}

bool AttachableComponent::ComponentContainerIsAttachableType(Ref<ComponentContainer> container) {
  // Wrapping spots and bins are not counted, although a drop can end at either.
  return container.Is<Hand>() || container.Is<Container>() || container.Is<HatSpot>() || container.Is<MaskSpot>() ||
         container.Is<Hook>() || container.Is<Magnet>() || container.Is<SaddleSpot>() || container.Is<DiscSpot>();
}

// Tests

bool AttachableComponent::IsBlocked(const Component& target) const {
  // The owner's ground box is tested at the target's depth rather than at its own. Without an
  // owner nothing counts as blocked.
  return owner && SceneBlocker::DoesOverlapWithSceneBlockers(owner->GroundBox(), DepthOf(target), owner->GetObject());
}

bool AttachableComponent::HasAllowingTagSet(Ref<ComponentContainer> target) const {
  const bool has_tags = owner && HasTags(*owner);
  const List<Tag>* own_tags = has_tags ? &owner->TagBehaviour->Tags : nullptr;
  const auto any_listed = [&](const List<Tag>& listed) {
    return own_tags && std::ranges::any_of(*own_tags, [&](Tag tag) { return listed.Contains(tag); });
  };
  // Refusal is checked first and beats acceptance: a target that accepts tag A and refuses tag B
  // turns away an object that has both. An object without tags cannot be refused here.
  if (target->UnAcceptableTagsBehaviour && any_listed(target->UnAcceptableTagsBehaviour->UnAcceptableTags)) {
    return false;
  }
  const Ref<kivo::AcceptableTagsBehaviour>& accepted = target->AcceptableTagsBehaviour;
  const bool strict = has_tags && owner->TagBehaviour->StrictHangable;
  if (!strict) {
    // Without a list of accepted tags, or with an empty one, everything is welcome. Otherwise one
    // shared tag is needed, so an object without tags is turned away.
    if (!accepted || accepted->AcceptableTags.empty()) return true;
    return any_listed(accepted->AcceptableTags);
  }
  // A strict object needs a hook that lists one of its tags, so a hook open to everything does not
  // do.
  if (target.Is<Hook>()) return accepted && !accepted->AcceptableTags.empty() && any_listed(accepted->AcceptableTags);
  // For other targets a strict object asks just that accepted tags are set up; the list itself is
  // not compared.
  return static_cast<bool>(accepted);
}

bool AttachableComponent::CanAttachToHand() const {
  if (!AttachToHand || !owner) return false;
  for (const Ref<WorldSurface>& surface : owner->GetComponentsInChildren<WorldSurface>()) {
    // A thing such as a seat cannot be taken in hand while something is on a surface of it that
    // can hold characters.
    if (surface->CanHaveCharacterOnIt() && !surface->GetAttachedThings().empty()) return false;
  }
  if (!OnlyWhenStacked) return true;
  // An object that is held only when stacked needs a container with content below it; having no
  // container means no.
  const Ref<Container> stack = owner->GetComponentInChildren<Container>();
  return stack && stack->HasContent;
}

bool AttachableComponent::CanBeHeldByCharacter(Ref<Character> character) const {
  if (!character) return false;
  // The age's flag is compared with the mask bit by bit: flag 4 passes mask 6, as the result is 4,
  // but fails mask 3, as the result is 0. The default mask of -1 has every bit set.
  return (SurfaceCollider::GetCharacterFloorFlagFromCharacterAge(character->GetAge()) & CharactersAllowedToHoldFlags) !=
         0;
}

void AttachableComponent::TurnAsIfIn(const Container& container) const {
  const Ref<GameObject> object = owner->GetObject();
  // The object stays turned afterwards, so a caller that is merely testing must save the angles
  // first and restore them.
  float angle = container.IsStackSpot() ? StackedRotationAngle : ContainedRotationAngle;
  if (const Ref<Item> item = owner.As<Item>(); item && container.IsCookingContainer && item->Trashable.Edible) {
    // Food in a cooking container uses its shelf angle instead of either angle chosen above.
    angle = item->OnShelfRotation;
  }
  CSTransform::SetLocalEulerAngleZ(object, angle);
}

bool AttachableComponent::IsBlockedByScene(Ref<Container> container, Ref<CollisionArea> groundCollisionBox) const {
  const Ref<GameObject> object = owner->GetObject();
  const Vector3 angles = object->LocalEulerAngles();
  const Vector3 position = object->Position();
  if (const Ref<Collider> collider = container->GetComponent<Collider>()) {
    // The object is tried at the top of the container's collider, at its present x, before the
    // overlap is tested. If the container has no collider, it is tested where it is.
    const Vector2 top{position.x, collider->WorldBounds().Max().y};
    object->SetPosition(owner->WorldCollisionDetector.GetClampedPosition(collider, top, nullptr, false));
  }
  const bool blocked = SceneBlocker::DoesOverlapWithSceneBlockers(groundCollisionBox, DepthOf(*container), object);
  // Position and angles are put back whatever the answer, as this is just a trial.
  object->SetPosition(position);
  object->SetLocalEulerAngles(angles);
  return blocked;
}

bool AttachableComponent::IsContainerSurfaceBigEnough(Ref<Container> container) const {
  const Ref<Item> item = owner.As<Item>();
  // Fertilizer skips the width test in a container that can be fertilized.
  if (container->CanBeFertilized && item && item->Seed.IsFertilizer) return true;
  if (AttachToHead) {
    // Hats go onto hats.
    if (const Ref<Item> carrier = container->Owner.As<Item>(); carrier && carrier->Attachable.AttachToHead) return true;
  }
  const Ref<GameObject> object = owner->GetObject();
  const Vector3 angles = object->LocalEulerAngles();
  // An object with a locked rotation is measured at its present angle, since it would not turn in
  // the container either.
  if (!owner->RotationLocked()) TurnAsIfIn(*container);
  const bool wide_enough = container->IsWideEnoughToContain(owner);
  object->SetLocalEulerAngles(angles);
  return wide_enough;
}

bool AttachableComponent::FailedContainerTest(Ref<Container> container) const {
  const Ref<Item> item = owner.As<Item>();
  // Containers take items alone, so an owner of another type, such as a character, is refused at
  // once.
  if (!item) return true;
  if (!container->IsEnabled()) return true;
  // Nothing goes into itself, nor into anything that it carries.
  if (container->GetObject()->IsAtOrBelow(owner->GetObject())) return true;
  // A thing fixed in its place, such as a radio screwed to a counter, never becomes part of one that travels: a tray
  // held up against it as the place opens would carry it off, and its place would make it again.
  if (!item->Drag.Enabled && GoesWithSomethingCarried(*container)) return true;
  if (!container->HasRoomFor(item, false)) return true;
  if (!IsContainerSurfaceBigEnough(container)) return true;
  const Ref<Item> carrier = container->Owner.As<Item>();
  // Edible things may go into an edible carrier, but nothing else may.
  if (!item->Trashable.Edible && carrier && carrier->Trashable.Edible) return true;
  // A garment in the player's hand takes nothing into its pockets.
  if (carrier && carrier->IsPlainItem() && carrier->ClothingComponent.Enabled && carrier->IsBeingTouched()) {
    return true;
  }
  if (!HasAllowingTagSet(container)) return true;
  if (const Ref<CropGrower> grower = container->GetComponentInParent<CropGrower>(Inactive::Include)) {
    const bool closed = grower->Tappable.Enabled && grower->Tappable.State == TappableObject::StateEnum::Off;
    // A grower that is switched off still takes seeds and fertilizer, while other items have to
    // wait until it is on. One whose tapping is disabled does not count as closed.
    if (closed && !item->Seed.Enabled && !item->Seed.IsFertilizer) return true;
  }
  return false;
}

bool AttachableComponent::CanPutInContainer(Ref<CollisionArea> area, Ref<Container> container) const {
  // These are the tests that a drop makes for containers, in the same order, but with the caller's
  // area. The scene is checked before the container is asked, since asking can shake the contents
  // of a full one.
  return area && container->ContainerArea && area->Touches(container->ContainerArea) &&
         !IsBlockedByScene(container, owner->GroundBox()) && !FailedContainerTest(container);
}

}  // namespace kivo
