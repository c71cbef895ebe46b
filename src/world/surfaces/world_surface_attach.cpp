/*
 * Carries a thing through its stay on a surface. AttachPre notes a sitter, AttachThing counts the
 * thing and starts reactions, sounds and locks, OnReachedCollider answers the landing, and
 * DetachThing undoes the stay. The count and the list of attached things change together, and the
 * first and last thing decide when the touch parser and the attachable item are locked and
 * released.
 */
#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/items/item.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/scene_object.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

// What a loading world puts back makes no fuss; what a finger puts down does.
constexpr float kQuietAfterLoad = 1;

// Half a second after loading, a thing nobody has picked up counts as put back; once picked up, or
// after the first second, it does not. A null thing is judged by time alone.
bool PutBackByLoading(const Ref<PlaysetObject>& thing) {
  return Time::SinceSceneLoad() <= kQuietAfterLoad && !(thing && thing->PickedSinceSceneLoad());
}

}  // namespace

void WorldSurface::AttachPre(Ref<ComponentContainer> thing) {
  // Anything but a character clears the field. Other kinds of surface never track one here.
  if (IsSeat() || PosesLimbs()) attachedCharacter = thing.As<Character>();
}

void WorldSurface::AttachThing(Ref<ComponentContainer> thing) {
  if (!thing) return;
  // Tested before the thing is added, so only the first one locks the parser.
  if (attachedThings.empty() && TouchParserToLockWhenHasItems) TouchParserToLockWhenHasItems->TouchBusy = true;
  ++curAmount;
  attachedThings.Add(thing);

  const Ref<PlaysetObject> movable = thing.As<PlaysetObject>();
  const Ref<Character> character = thing.As<Character>();
  if (character && IsSeat()) character->SitReact(this, CharacterReact);
  if (CountsAsRider(thing)) ApplyRiderRule(true);
  if (movable && Kind() == SurfaceType::Bed) {
    movable->BedReact(BedHeadSide, CharacterReact, true, true, !HasTag(Tag::FarewellBed));
    sleepingPlaysetObject = movable;
  }

  if (Kind() == SurfaceType::CookingSurface) {
    // A hob that is off does nothing here, and a cooking surface never takes the sound and
    // particle branch below.
    if (CookingOn) Cook(thing);
  } else if (IsAllowedToAttach(movable)) {
    const bool loading = PutBackByLoading(movable);
    if (!loading && ShouldPlaySound()) OnAttachedSound.Play();
    // With PlayParticlesOnHitSurface set, OnReachedCollider spawns them instead, so they do not
    // appear twice.
    if (OnAttachedParticles && !PlayParticlesOnHitSurface && movable && !loading) {
      TrySpawnNewParticles(movable);
    }
  }

  LockLid(true);
  DisableAttachable();
  if (character && ArmToRaise != DirectionX::None && HasTag(Tag::RaiseArmOnAttachToSurface)) {
    RaiseArmOnAttach(character);
  }
  // Raised once the count, list and locks are up to date, so listeners see the thing as attached.
  OnAttachPost(thing);
  if (movable && ReactsToLandings()) movable->PostMoveAccelerated.Set(this, &WorldSurface::OnReachedCollider);
}

void WorldSurface::DetachThing(Ref<ComponentContainer> thing) {
  if (!thing) return;
  // What came and went within one frame was never counted.
  if (attachedThings.Remove(thing)) --curAmount;

  if (const Ref<Character> character = thing.As<Character>()) {
    ReleaseLimbs(character);
    if (attachedCharacter == character) attachedCharacter = nullptr;
  }
  if (CountsAsRider(thing)) ApplyRiderRule(false);
  if (sleepingPlaysetObject == thing) sleepingPlaysetObject = nullptr;

  const bool cooks = Kind() == SurfaceType::CookingSurface;
  if (cooks) StopCooking(thing);
  // A cooking surface falls silent as soon as it holds no food, even if other things remain on it.
  if (curAmount == 0 || (cooks && !HoldsFood())) OnAttachedSound.Stop();

  LockLid(false);
  if (attachedThings.empty()) {
    if (TouchParserToLockWhenHasItems) TouchParserToLockWhenHasItems->TouchBusy = false;
    RestoreAttachable();
  }
  OnDetachPost(thing);
}

void WorldSurface::LockLid(bool locked) const {
  const Ref<SceneObject> lid = ToggleLid.As<SceneObject>();
  if (lid && !(locked && lid->Tappable.IsOn())) lid->Tappable.MyEnabled = !locked;
}

void WorldSurface::DisableAttachable() {
  // A second thing must not swap again, since that would hand the abilities back while the surface
  // is still in use.
  if (!AttachableToDisable || original_abilities_) return;
  // The new array is all false, so the swap switches every ability off and keeps the old values in
  // one step.
  original_abilities_.emplace();
  SwapAbilities();
}

void WorldSurface::RestoreAttachable() {
  if (AttachableToDisable && original_abilities_) SwapAbilities();
  // Emptied so that the next first thing stores the abilities afresh.
  original_abilities_.reset();
}

namespace {

/// The ways in which an item can be attached, which a surface holds off while the item is on it.
constexpr std::array kAttachAbilities{&AttachableComponent::AttachToHand,     &AttachableComponent::AttachToHead,
                                      &AttachableComponent::AttachToFace,     &AttachableComponent::AttachToSaddleSpot,
                                      &AttachableComponent::Hangable,         &AttachableComponent::Magnetic,
                                      &AttachableComponent::AttachToContainer};

}  // namespace

void WorldSurface::SwapAbilities() {
  // The list above and the array in the header must grow together when an ability is added.
  static_assert(kAttachAbilities.size() == std::tuple_size_v<decltype(original_abilities_)::value_type>);
  auto& kept = *original_abilities_;
  AttachableComponent& item = AttachableToDisable->Attachable;
  // Swapping twice restores: a Hangable of true is kept while the item reads false, and the second
  // swap puts true back.
  for (size_t i = 0; i < kAttachAbilities.size(); ++i) std::swap(kept[i], item.*kAttachAbilities[i]);
}

bool WorldSurface::ReactsToLandings() const {
  // Posing counts as a reaction because legs are hidden and arms raised from OnReachedCollider.
  return !OnObjectLandedOnThis.IsEmpty() || PlayParticlesOnHitSurface || OnHitSurfaceSound.Enabled || PosesLimbs() ||
         HasTag(Tag::Mud) || HasTag(Tag::RemoveMud);
}

void WorldSurface::OnReachedCollider(Ref<ComponentContainer> thing) {
  if (!PutBackByLoading(thing.As<PlaysetObject>()) && ShouldPlaySound()) OnHitSurfaceSound.Play();
  if (PlayParticlesOnHitSurface && OnAttachedParticles) TrySpawnNewParticles(thing.As<PlaysetObject>());
  if (const Ref<Character> character = thing.As<Character>(); character && PosesLimbs()) {
    bool mirrored = false;
    // Each negative x scale up the hierarchy flips the result, so two of them cancel out and the
    // surface counts as not mirrored.
    for (Ref<GameObject> at = GetObject(); at; at = at->Parent()) mirrored ^= at->LocalScale().x < 0;
    PoseLimbs(character, mirrored);
  }
  ApplyMudTo(thing.As<Pet>(), false);
  OnObjectLandedOnThis(thing);
  if (const Ref<PlaysetObject> movable = thing.As<PlaysetObject>()) movable->OnLandedOnSurface(this);
}

}  // namespace kivo
