/*
 * Ties a group of surfaces and hooks to one prop: its turned-on and turned-off events run through
 * a single setter that opens or closes them together. Nothing here detaches what already lies or
 * hangs there.
 */
#include "world/surfaces/surface_and_hook_deactivator.h"

#include "core/attaching/hook.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(SurfaceAndHookDeactivator, Component, activator, surfaces, hooks);

void SurfaceAndHookDeactivator::OnEnable() {
  if (!activator) Raise("SurfaceAndHookDeactivator: {} is missing its activator!", GetObject()->HierarchyName());
  Subscribed.To(activator->Tappable.OnTurnedOn, this, &SurfaceAndHookDeactivator::AllowItems);
  Subscribed.To(activator->Tappable.OnTurnedOff, this, &SurfaceAndHookDeactivator::DisallowItems);
}

void SurfaceAndHookDeactivator::SetAllowed(bool allowed) const {
  // WorldSurface::IsAllowedToAttach tests this flag first, so a closed surface refuses everything.
  for (const Ref<WorldSurface>& surface : surfaces) surface->SetIsEnabled(allowed);
  for (const Ref<Hook>& hook : hooks) hook->canHangMisc = allowed;
}

}  // namespace kivo
