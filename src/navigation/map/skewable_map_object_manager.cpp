/*
 * Steps each non-null object in the list with the same globe movement, 0 without a scroller, and
 * one reused property block, which Awake must have made before the first step.
 */
#include "engine/data/register.h"
#include "engine/graphics/property_block.h"
#include "navigation/map/globe_map_scroller.h"
#include "navigation/map/skewable_map_object.h"

namespace kivo {

REGISTER_COMPONENT(SkewableMapObjectManager, Behaviour, scroller);

void SkewableMapObjectManager::Awake() { propertyBlock = std::make_unique<PropertyBlock>(); }

void SkewableMapObjectManager::UpdateSkew() {
  const float movement = scroller ? scroller->GetDeltaMovement() : 0;
  // An object may leave the list while it is stepped.
  const List<Ref<SkewableMapObject>> snapshot = objects;
  for (const Ref<SkewableMapObject>& object : snapshot) {
    if (object) object->UpdateSkew(*propertyBlock, movement);
  }
}

}  // namespace kivo
