/*
 * Starts and stops the cooking of food and the boiling of pots as they are dragged across hot
 * areas. The registers of cooking and boiling items are static, so all areas share them, and an
 * item stays registered when it passes from one hot area straight to another. OnItemMoved first
 * lets TryStopCookItem look for heat under the item, then hands the area it left in
 * FoundTouchedArea to StartCookItem. Each late update drops destroyed items and matches the sound
 * loops to the registers.
 */
#include "props/machines/cooking/cooking_area.h"

#include "core/items/item.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(CookingArea, ComponentContainer, FoodDetectionArea, CookParticles, CookSound, BoilSound);
REGISTER_STATE(CookingArea, TurnedOn);

void CookingArea::OnEnable() {
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
  Subscribed.Join(AllCookingAreas, this);
}

void CookingArea::OnDisable() {
  // It leaves the list only after this: the last one clears what they share.
  if (AllCookingAreas.Count() > 1) return;
  allCooking = {};
  allBoiling.clear();
  FoundTouchedArea = nullptr;
}

void CookingArea::TurnOn(bool on) {
  // Set before the items are tested below, so that an area being switched off no longer counts as
  // heat. Food that also lies over another hot area cooks on.
  TurnedOn = on;
  if (on) return;
  // Destroyed items must go first: TryStopCookItem turns an empty reference away and would leave
  // their entries and smoke behind.
  ForgetDestroyedItems();
  List<Ref<Item>> keys;
  for (const auto& [item, smoke] : allCooking) keys.Add(item);
  for (const Ref<Item>& item : keys) TryStopCookItem(item);
  // Stopping removes from the register, so walk a copy.
  const List<Ref<Item>> boiling = allBoiling;
  for (const Ref<Item>& item : boiling) TryStopCookItem(item);
}

void CookingArea::ForgetDestroyedItems() {
  List<Ref<Item>> gone;
  for (const auto& [item, smoke] : allCooking) {
    if (!item) gone.Add(item);
  }
  for (const Ref<Item>& item : gone) {
    if (const Ref<ParticleSystem> smoke = allCooking.At(item)) ZellDestroyer::Destroy(smoke->GetObject());
    allCooking.Remove(item);
  }
  allBoiling.RemoveIf([](const Ref<Item>& item) { return !item; });
}

// False has two meanings, told apart by FoundTouchedArea: set, the item is still over heat; null,
// there was nothing to stop. A pot that has run empty skips the search for heat, so it stops
// boiling even above a lit area.
bool CookingArea::TryStopCookItem(Ref<Item> item) {
  FoundTouchedArea = nullptr;
  if (!item) return false;
  // An empty pot is never over heat.
  if (!item->LiquidHolder.Enabled || item->LiquidHolder.Filled()) {
    for (const Ref<CookingArea>& area : AllCookingAreas) {
      if (area->TurnedOn && area->FoodDetectionArea && area->FoodDetectionArea->Contains(item->Position())) {
        FoundTouchedArea = area;
        return false;
      }
    }
  }
  if (item->CookableComponent.Enabled && allCooking.Contains(item)) {
    item->CookableComponent.IsCooking = false;
    if (const Ref<ParticleSystem> smoke = allCooking.At(item)) ZellDestroyer::Destroy(smoke->GetObject());
    allCooking.Remove(item);
    return true;
  }
  if (item->LiquidHolder.Enabled && allBoiling.Contains(item)) {
    item->LiquidHolder.StopBoil();
    allBoiling.Remove(item);
    return true;
  }
  return false;
}

void CookingArea::StartCookItem(Ref<CookingArea> used_area, Ref<Item> item) {
  if (!used_area || !used_area->TurnedOn || !item) return;
  if (item->CookableComponent.Enabled) {
    // Every drag move over heat ends up here, so without this test each one would spawn more
    // smoke.
    if (allCooking.Contains(item)) return;
    Ref<ParticleSystem> smoke;
    if (used_area->CookParticles) {
      const Ref<GameObject> copy =
          ZellExtensions::SpawnUnique(used_area->CookParticles->GetObject(), item->Position(), Quaternion(), "");
      smoke = copy->GetComponent<ParticleSystem>();
      copy->SetParent(item->GetObject(), Keep::WorldPose);
    }
    // Registered even without smoke, since TryStopCookItem only ends the cooking of items it finds
    // here.
    allCooking.Add(item, smoke);
    item->DepthSorting.CalculateBaseThickness();
    item->CookableComponent.IsCooking = true;
    if (smoke) smoke->Play();
    return;
  }
  if (item->LiquidHolder.Enabled && item->LiquidHolder.Filled() && !allBoiling.Contains(item)) {
    allBoiling.Add(item);
    item->LiquidHolder.Boil();
  }
}

void CookingArea::OnItemMoved(Ref<Item> item) {
  if (TryStopCookItem(item) || !FoundTouchedArea) return;
  const Ref<CookingArea> area = FoundTouchedArea;
  StartCookItem(area, item);
  FoundTouchedArea = nullptr;
}

void CookingArea::ManagedLateUpdate() {
  ForgetDestroyedItems();
  if (CookSound.Enabled) {
    // The register is shared, so an area's loop plays while food cooks on any area, not just on
    // its own.
    if (!allCooking.empty() && !CookSound.IsPlaying) {
      CookSound.Play();
    } else if (allCooking.empty() && CookSound.IsPlaying) {
      CookSound.Stop();
    }
  }
  if (BoilSound.Enabled) {
    if (!allBoiling.empty() && !BoilSound.IsPlaying) {
      BoilSound.Play();
    } else if (allBoiling.empty() && BoilSound.IsPlaying) {
      BoilSound.Stop();
    }
  }
}

}  // namespace kivo
