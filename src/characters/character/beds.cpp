/*
 * Finds the first bed collider that touches an area and whose surface takes the sleeper, then
 * hangs the sleeper under that surface and moves it to the collider.
 */
#include "characters/character/beds.h"

#include "core/playset_object/playset_object.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

bool TryGoToBed(const Ref<PlaysetObject>& sleeper, const Ref<CollisionArea>& area) {
  if (!sleeper || !area) return false;
  // Walks a copy, so a change to the shared list meanwhile cannot upset the loop.
  for (const Ref<SurfaceCollider>& bed : List<Ref<SurfaceCollider>>(WorldSurface::BedColliders)) {
    if (!bed || !bed->OverlapDetectionArea || !bed->OverlapDetectionArea->Touches(area)) continue;
    const Ref<WorldSurface> surface = bed->GetWorldSurface();
    if (!surface || !surface->IsAllowedToAttach(sleeper)) continue;
    sleeper->DepthSorting.AttachToParentDepthSorter(surface->GetObject(), false, -1);
    const Vector3 position = sleeper->Position();
    sleeper->MoveToCollider({position.x, position.y}, bed);
    return true;
  }
  return false;
}

}  // namespace kivo
