#pragma once

#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "engine/base/ordered_map.h"

namespace kivo {

class CollisionArea;
class Item;
class ParticleSystem;

/// A stove top or grill: while it is on, food dragged over it cooks and water boils.
class CookingArea : public ComponentContainer {
 public:
  static inline List<Ref<CookingArea>> AllCookingAreas;
  /// The hot area under the item that TryStopCookItem tested last.
  static inline Ref<CookingArea> FoundTouchedArea;

  bool TurnedOn = false;
  Ref<CollisionArea> FoodDetectionArea;
  Ref<ParticleSystem> CookParticles;
  PlaySoundLoop CookSound;
  PlaySoundLoop BoilSound;

  void TurnOn(bool on);
  static void StartCookItem(Ref<CookingArea> used_area, Ref<Item> item);
  /// True when the item was cooking or boiling and is no longer over heat.
  static bool TryStopCookItem(Ref<Item> item);
  /// One drag move of food or of a pot: starts it over heat and stops it elsewhere.
  static void OnItemMoved(Ref<Item> item);

  void ManagedLateUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void ForgetDestroyedItems();

  /// Each with its smoke.
  static inline OrderedMap<Ref<Item>, Ref<ParticleSystem>> allCooking;
  static inline List<Ref<Item>> allBoiling;
};

}  // namespace kivo
