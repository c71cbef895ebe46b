/*
 * Starts and stops cooking for the things attached to a cooking surface, along with its sound
 * loops and particle effect. TurnOnCooking passes each attached thing to Cook or StopCooking,
 * which work through the items that ItemsIn finds. Cookable items are flagged and entered in
 * cookingParticlesForItem, while liquid holders are told to boil or stop. Entries made while
 * spawnedParticles is set all share that one effect.
 */
#include "core/items/item.h"
#include "engine/base/enum_name.h"
#include "engine/particles/particle_system.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

constexpr float kParticlesInFront = -0.1f;

// A thing that is not itself an Item gives an empty list, even when items sit among its children.
List<Ref<Item>> ItemsIn(const Ref<ComponentContainer>& thing) {
  return thing.Is<Item>() ? thing->GetComponentsInChildren<Item>() : List<Ref<Item>>();
}

}  // namespace

void WorldSurface::TurnOnCooking(bool on) {
  if (Kind() != SurfaceType::CookingSurface) return;
  CookingOn = on;
  // The loop walks a copy, so a change to attachedThings during a call cannot disturb it.
  for (const Ref<ComponentContainer>& thing : List(attachedThings)) on ? Cook(thing) : StopCooking(thing);
  if (on) return;
  OnAttachedSound.Stop();
  // StopCooking reaches only items still under an attached thing and with an enabled
  // CookableComponent; this clears the entries of the others.
  for (const Ref<Item>& item : cookingParticlesForItem.Keys()) DestroyCookingParticles(item);
}

void WorldSurface::Cook(const Ref<ComponentContainer>& thing) {
  // Shared by both loops, so one call plays at most one of them; a disabled loop does not use up
  // the turn.
  bool sounding = false;
  const auto sound = [&](PlaySoundLoop& loop) {
    if (loop.Enabled && !std::exchange(sounding, true)) loop.Play();
  };
  for (const Ref<Item>& item : ItemsIn(thing)) {
    if (item->CookableComponent.Enabled) {
      if (!item->CookableComponent.IsCooking && IsAllowedToAttach(item)) {
        // Asked before spawning, because SpawnCookingParticles can set spawnedParticles and so
        // turn the answer to false.
        if (ShouldPlaySound()) sound(OnAttachedSound);
        SpawnCookingParticles(item);
      }
      item->CookableComponent.IsCooking = true;
    } else if (item->LiquidHolder.Enabled && !item->LiquidHolder.IsBoiling) {
      item->LiquidHolder.Boil();
      if (item->LiquidHolder.Filled()) sound(OnLiquidHolderSound);
    }
  }
}

void WorldSurface::StopCooking(const Ref<ComponentContainer>& thing) {
  for (const Ref<Item>& item : ItemsIn(thing)) {
    if (item->CookableComponent.Enabled) {
      item->CookableComponent.IsCooking = false;
      DestroyCookingParticles(item);
    } else if (item->LiquidHolder.Enabled) {
      item->LiquidHolder.StopBoil();
    }
  }
  const auto boils = [](const Ref<ComponentContainer>& left) {
    return std::ranges::any_of(ItemsIn(left), [](const Ref<Item>& item) { return item->LiquidHolder.IsBoiling; });
  };
  if (std::ranges::none_of(attachedThings, boils)) OnLiquidHolderSound.Stop();
}

bool WorldSurface::HoldsFood() const {
  return std::ranges::any_of(attachedThings, [](const Ref<ComponentContainer>& thing) {
    const ComponentContainer* found = thing.Get();
    // The exact type is compared, so classes derived from Item do not count. The null test comes
    // first because typeid on a dereferenced null pointer throws.
    return found && typeid(*found) == typeid(Item) && thing.As<Item>()->CookableComponent.Enabled;
  });
}

void WorldSurface::SpawnCookingParticles(const Ref<Item>& item) {
  if (OnAttachedParticles && !cookingParticlesForItem.Contains(item)) {
    cookingParticlesForItem.Add(item, TrySpawnNewParticles(item));
  }
}

void WorldSurface::DestroyCookingParticles(const Ref<Item>& item) {
  if (const Ref<ParticleSystem> particles = cookingParticlesForItem.GetOrDefault(item)) {
    ZellDestroyer::Destroy(particles->GetObject());
  }
  cookingParticlesForItem.Remove(item);
}

Ref<ParticleSystem> WorldSurface::TrySpawnNewParticles(const Ref<PlaysetObject>& thing) {
  if (spawnedParticles) return spawnedParticles;
  const Ref<GameObject> parent = ParticleTransform ? ParticleTransform : GetObject();
  Vector3 position;
  switch (MoveParticlesTo) {
    case MoveParticlesEnum::None: position = parent->Position(); break;
    case MoveParticlesEnum::AttachedCenter: position = thing->GroundBox()->GetWorldCenter(); break;
    case MoveParticlesEnum::AttachedBottom: position = thing->GroundBox()->GetBottomCenterWorldPoint(); break;
    default: Raise("MoveParticlesEnum's {} hasn't been properly implemented!", EnumName(MoveParticlesTo));
  }
  position.y += ParticleOffsetY;

  const Ref<GameObject> effect = ZellExtensions::SpawnUnique(OnAttachedParticles->GetObject(), position, {}, "");
  effect->SetParent(parent);
  // Depth sorting only places effects that are containers themselves.
  effect->SetLocalPosition(effect->LocalPosition().WithZ(kParticlesInFront));
  if (const auto container = parent->GetComponent<ComponentContainer>())
    container->DepthSorting.CalculateBaseThickness();
  // The width replaces the x scale instead of multiplying it: x 2 over a ground box 1.5 wide
  // becomes 1.5.
  if (MoveParticlesTo != MoveParticlesEnum::None) {
    effect->SetLocalScale(effect->LocalScale().WithX(thing->GroundBox()->GetWorldWidth()));
  }
  spawnedParticles = effect->GetComponent<ParticleSystem>();
  spawnedParticles->Play();
  return spawnedParticles;
}

bool WorldSurface::ShouldPlaySound() const {
  // A one-shot effect that stays at its parent sounds only while none is spawned: a second item
  // finds spawnedParticles set and stays silent. Other setups allow the sound each time.
  const bool goes_with_particles =
      OnAttachedParticles && !OnAttachedParticles->Loop && MoveParticlesTo == MoveParticlesEnum::None;
  return !goes_with_particles || !spawnedParticles;
}

}  // namespace kivo
