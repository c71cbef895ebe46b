/*
 * Turns an item's Tappable on or off from the surface's attach and detach events, and copies
 * ParticleOffsetY to that surface in Awake.
 */
#include "world/surfaces/world_surface_extender.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(WorldSurfaceExtender, Component, ItemToAffect, SetTappable, ParticleOffsetY);
REGISTER_SWITCHES(WorldSurfaceExtender, ItemToAffect);

void WorldSurfaceExtender::Awake() {
  thisSurface = GetComponent<WorldSurface>();
  thisSurface->ParticleOffsetY = ParticleOffsetY;
}

void WorldSurfaceExtender::OnEnable() {
  Subscribed.To(thisSurface->OnAttachPost, this, [this] { Switch(true); });
  Subscribed.To(thisSurface->OnDetachPost, this, [this] { Switch(false); });
}

void WorldSurfaceExtender::Switch(bool attached) const {
  if (!ItemToAffect || SetTappable == BoolEnum::Nope) return;
  TappableObject& tappable = ItemToAffect->Tappable;
  // With SetTappable True, attaching gives true == true, so on, and detaching off; with False,
  // attaching gives true == false, so off, and detaching on.
  attached == (SetTappable == BoolEnum::True) ? tappable.TurnOn() : tappable.TurnOff();
}

}  // namespace kivo
