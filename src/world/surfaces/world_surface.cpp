/*
 * Decides what a surface accepts and keeps it registered while it is enabled. Awake finds the item
 * that the surface belongs to, and OnEnable hooks the attach and detach handlers to DepthSorting
 * and joins the static collider lists for its kind. IsAllowedToAttach combines the surface's own
 * state, tags, ages and the sort of object into one answer. When the owning item changes
 * containers, the floor flags follow the surface below and are reset on leaving.
 */
#include "world/surfaces/world_surface.h"

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/items/item.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/effects/particle_helpers.h"
#include "render/particles/override_sort_behaviour.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

// Shared by all ice surfaces, so that the scene flag clears only with the last one: with two
// enabled, disabling one leaves 1 and the flag stays true.
int enabled_ice_surfaces = 0;

// Both and None are not one side, so a surface with only those needs no word of its owner being
// mirrored.
bool IsOneSide(DirectionX side) { return side == DirectionX::Left || side == DirectionX::Right; }

bool EndsByItself(const ParticleSystem& particles) {
  return particles.RemoveWhenDone || particles.GetComponent<AutoKillParticleSystem>();
}

}  // namespace

REGISTER_COMPONENT(WorldSurface, ComponentContainer, SurfaceCollider, CharacterReact, LegToHide, ArmToRaise,
                   AllowFoodCombining, AllowItems, AllowPets, AllowWiderObjects, BedHeadSide, ToggleLid,
                   OnAttachedSound, OnHitSurfaceSound, OnLiquidHolderSound, TouchParserToLockWhenHasItems,
                   AttachableToDisable, InheritParentsCharacterFloorFlags, OnAttachedParticles,
                   PlayParticlesOnHitSurface, ParticleTransform, MoveParticlesTo, ParticleOffsetY, WaterDepth,
                   WaterContents, FishableItemPrefabReferences, CookingOn);
REGISTER_STATE(WorldSurface, curAmount, isEnabled, attachedCharacter, sleepingPlaysetObject);
PHASE_ORDER(WorldSurface, Destroy, WaterContents, OnDestroy, DepthSorting);

void WorldSurface::Awake() {
  ownerItem = GetComponentInParent<Item>();
  // ownerItem stays null for a surface that is not part of an item, and later uses test for that.
  if (ownerItem) Subscribed.JoinForLife(*ownerItem, ownerItem->MyWorldSurfaces, this);
  if (PlayParticlesOnHitSurface && OnAttachedParticles && !OnAttachedParticles->Loop &&
      !EndsByItself(*OnAttachedParticles)) {
    Log::Error(
        "{}'s OnAttachedParticles isn't looping but doesn't have AutoKillParticles! We could work around it if "
        "they're looping, but would be nice if everyone used it.",
        GetObject()->HierarchyName());
  }
  ComponentContainer::Awake();
}

void WorldSurface::Start() {
  if (HasTag(Tag::Mud) || HasTag(Tag::RemoveMud)) {
    // Pets that are already below this object in the hierarchy get their dirt or cleaning
    // silently, without waiting for a landing.
    for (const Ref<Pet>& pet : GetComponentsInChildren<Pet>()) ApplyMudTo(pet, true);
  }
}

void WorldSurface::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.To(DepthSorting.OnAttachPre, this, &WorldSurface::AttachPre);
  // A pointer to a virtual member calls the override, so derived surfaces get their own
  // AttachThing and DetachThing without subscribing again.
  Subscribed.To(DepthSorting.OnAttachPost, this, &WorldSurface::AttachThing);
  Subscribed.To(DepthSorting.OnDetachPost, this, &WorldSurface::DetachThing);
  for (auto* list : ListsOfItsKind()) Subscribed.Join(*list, &SurfaceCollider);
  if (Kind() == SurfaceType::Ice) SceneContainsIceSurface = ++enabled_ice_surfaces > 0;
  if (ownerItem && (IsOneSide(LegToHide) || IsOneSide(ArmToRaise))) {
    Subscribed.To(ownerItem->ScaleComponent.OnMirrored, this, &WorldSurface::OnMirroredOwner);
  }
}

void WorldSurface::OnDisable() {
  ComponentContainer::OnDisable();
  if (Kind() == SurfaceType::Ice) SceneContainsIceSurface = --enabled_ice_surfaces > 0;
}

List<List<Ref<SurfaceCollider>>*> WorldSurface::ListsOfItsKind() const {
  using enum SurfaceType;
  // Water is in two lists, so a search of the world colliders finds it too. Kinds that are not
  // named, such as shelves and containers, join none.
  switch (Kind()) {
    case Normal:
    case Counter:
    case WrappingArea:
    case CookingSurface:
    case SkiSlope:
    case Ice: return {&WorldColliders};
    case Water: return {&WorldColliders, &WaterColliders};
    case Bed: return {&BedColliders};
    case Chair:
    case Sofa: return {&ChairColliders};
    default: return {};
  }
}

bool WorldSurface::IsAllowedToAttach(const Ref<PlaysetObject>& obj) const {
  return IsAllowedToAttach(obj, AgeSetting::None);
}

// The first refusal wins. An override age is an extra condition: a character must also pass with
// its own age.
bool WorldSurface::IsAllowedToAttach(const Ref<PlaysetObject>& obj, AgeSetting overrideCharacterAge) const {
  if (!isEnabled) return false;
  // Nothing can be put on an item while it falls or is dragged.
  if (ownerItem && (ownerItem->Falling || (ownerItem->Drag.Enabled && ownerItem->Drag.IsDragging()))) return false;
  // A sofa is left out on purpose of the kind test, so it takes more characters unless it poses
  // limbs.
  if (attachedCharacter && (PosesLimbs() || Kind() == SurfaceType::Chair)) return false;
  if (Kind() == SurfaceType::Bed && sleepingPlaysetObject) return false;
  if (!AcceptsTagsOf(obj)) return false;
  // With flags 3 (adults and old people), an override of Kid asks for bit 4; 3 & 4 is 0, so the
  // object is refused.
  if (overrideCharacterAge != AgeSetting::None && !SurfaceCollider.CanStandOnCharacterFloor(overrideCharacterAge)) {
    return false;
  }
  if (obj.Is<Character>()) return SurfaceCollider.CanStandOnCharacterFloor(obj.As<Character>()->GetAge());
  if (obj.Is<Pet>()) return AllowPets;
  // What is neither character, pet nor item passes here.
  return !obj.Is<Item>() || AllowItems;
}

// An empty list of wanted tags accepts everything. An object without tags fails a list that has
// entries, but can never match an unwanted tag.
bool WorldSurface::AcceptsTagsOf(const Ref<PlaysetObject>& obj) const {
  const auto matches = [&](const List<Tag>& tags) {
    return obj && obj->TagBehaviour && obj->TagBehaviour->MatchesTagInSet(tags);
  };
  if (AcceptableTagsBehaviour) {
    const List<Tag>& wanted = AcceptableTagsBehaviour->AcceptableTags;
    if (!wanted.empty() && !matches(wanted)) return false;
  }
  return !UnAcceptableTagsBehaviour || !matches(UnAcceptableTagsBehaviour->UnAcceptableTags);
}

bool WorldSurface::CanHaveCharacterOnIt() const {
  using enum SurfaceType;
  constexpr SurfaceType kKinds[] = {Normal, Bed, Chair, CharacterFloor, Sofa, Water, Elevator, SkiSlope};
  // Both tests are needed: the default flags of -1 admit every age, yet a shelf is still refused
  // by its kind.
  return SurfaceCollider.CanStandOnCharacterFloor(AgeSetting::None) && std::ranges::count(kKinds, Kind()) > 0;
}

Ref<GameObject> WorldSurface::GetOverrideSortTransform() const {
  return OverrideSortBehaviour ? OverrideSortBehaviour->GetObject() : nullptr;
}

void WorldSurface::OnOwnerItemAttachedToCC(Ref<ComponentContainer> parent) {
  if (!InheritParentsCharacterFloorFlags) return;
  const Ref<WorldSurface> below = parent.As<WorldSurface>();
  // A parent that is no surface, such as a hand, gives flags of 0, so nobody can stand here while
  // the item is held.
  if (!below) return SurfaceCollider.SetNewCharacterFloorFlags(0);
  using enum SurfaceType;
  switch (below->Kind()) {
    case Normal:
    case Water:
    case Elevator:
    // The flags are copied as they are now: on a floor with flags 3, this surface takes adults and
    // old people too.
    case SkiSlope: return SurfaceCollider.SetNewCharacterFloorFlags(below->SurfaceCollider.GetCharacterFloorFlags());
    case Ice:
    case BobSurface: return Log::Warning("{} hasn't been properly implemented yet!", EnumName(below->Kind()));
    default: return SurfaceCollider.SetNewCharacterFloorFlags(0);
  }
}

void WorldSurface::OnOwnerItemDetachedFromCC(Ref<ComponentContainer> parent) {
  SurfaceCollider.ResetToOriginalCharacterFloorFlags();
}

void WorldSurface::ApplyMudTo(const Ref<Pet>& pet, bool silently) const {
  if (!pet) return;
  // Mud wins if a surface has both tags.
  if (HasTag(Tag::Mud)) {
    pet->Dirtiness.MakeDirty(silently);
  } else if (HasTag(Tag::RemoveMud)) {
    pet->Dirtiness.MakeClean(silently);
  }
}

}  // namespace kivo
