/*
 * Sets the cached lamps and item lights of a scene to one common state. CacheAllLights must run
 * first, and again when lights are added, since switching works on the static lists it fills.
 */
#include "render/lighting/light_controller.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "render/lighting/scene_lamp.h"

namespace kivo {

REGISTER_COMPONENT(LightController, Behaviour);

void LightController::CacheAllLights() {
  AllLamps = FindAllInScene<SceneLamp>();
  AllItemsLights = FindAllInScene<Item>();
  AllItemsLights.RemoveIf([](const Ref<Item>& item) { return !item->LightComponent.Enabled; });
}

void LightController::ToggleLights(bool alsoSetConstantLights, Vector2 randomDelay) {
  // Turns the last state asked for, not what each light shows, so mixed lights come out alike.
  // That state changes before any random delay is over, so a second toggle during the wait asks
  // for the opposite again.
  SetAllLightsStates(TappableObject::Opposite(lightsState), alsoSetConstantLights, randomDelay);
}

void LightController::SetAllLightsStates(TappableObject::StateEnum state, bool alsoSetConstantLights,
                                         Vector2 randomDelay) {
  if (!Application::IsPlaying()) return;
  lightsState = state;
  const auto set = [&](TappableObject& tappable) {
    // A switch that is not enabled belongs to a constant light, which is left alone unless asked
    // for.
    if (!tappable.IsEnabled() && !alsoSetConstantLights) return;
    if (randomDelay == Vector2::Zero()) return tappable.SetState(state, false, true);
    // Drawn anew for each light, so that they do not all switch together.
    tappable.SetStateWithDelay(state, Random::Range(randomDelay.x, randomDelay.y), false, true);
  };
  for (const Ref<SceneLamp>& lamp : AllLamps) {
    if (lamp) set(lamp->Tappable);
  }
  for (const Ref<Item>& item : AllItemsLights) {
    // Checked again here because an item may have been destroyed, hidden or had its light disabled
    // since it was cached.
    if (item && item->GetObject()->ActiveInHierarchy() && item->LightComponent.Enabled) set(item->Tappable);
  }
}

}  // namespace kivo
