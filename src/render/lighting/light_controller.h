#pragma once

#include "engine/scene/behaviour.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

class Item;
class SceneLamp;

/// Switches all the lamps and shining items of a scene at once.
class LightController : public Behaviour {
 public:
  static void CacheAllLights();
  /// `randomDelay` is the shortest and the longest wait for each light, in seconds.
  static void ToggleLights(bool alsoSetConstantLights = false, Vector2 randomDelay = {});
  static void ToggleLightsAndConstantLights() { ToggleLights(true); }
  static void SetAllLightsStates(TappableObject::StateEnum state, bool alsoSetConstantLights, Vector2 randomDelay = {});
  /// What the last CacheAllLights found.
  static const List<Ref<SceneLamp>>& CachedLamps() { return AllLamps; }
  static const List<Ref<Item>>& CachedItemLights() { return AllItemsLights; }

 private:
  static inline List<Ref<SceneLamp>> AllLamps;
  static inline List<Ref<Item>> AllItemsLights;
  static inline TappableObject::StateEnum lightsState = TappableObject::StateEnum::On;
};

}  // namespace kivo
