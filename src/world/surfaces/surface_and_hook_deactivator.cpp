#include "world/surfaces/surface_and_hook_deactivator.h"

#include "core/attaching/hook.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(SurfaceAndHookDeactivator, Component, activator, surfaces, hooks);

void SurfaceAndHookDeactivator::OnEnable() {
  if (!activator) Raise("SurfaceAndHookDeactivator: {} is missing its activator!", GetObject()->Path());
  activator->Tappable.OnTurnedOn.Add(this, &SurfaceAndHookDeactivator::AllowItems);
  activator->Tappable.OnTurnedOff.Add(this, &SurfaceAndHookDeactivator::DisallowItems);
}

void SurfaceAndHookDeactivator::OnDisable() {
  if (!activator) return;
  activator->Tappable.OnTurnedOn.RemoveAll(this);
  activator->Tappable.OnTurnedOff.RemoveAll(this);
}

void SurfaceAndHookDeactivator::SetAllowed(bool allowed) const {
  for (const Ref<WorldSurface>& surface : surfaces) surface->SetIsEnabled(allowed);
  for (const Ref<Hook>& hook : hooks) hook->canHangMisc = allowed;
}

}  // namespace kivo
