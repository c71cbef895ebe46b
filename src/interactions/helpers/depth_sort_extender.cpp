/*
 * Registers itself as the Extender of the depth sorting of the container on the same object, so
 * the sorter can reach its setting; without a container it only logs a warning.
 */
#include "interactions/helpers/depth_sort_extender.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(DepthSortExtender, CountedBehaviour, forceUpdateAttachableBasesOnStart);

void DepthSortExtender::Awake() {
  if (const Ref<ComponentContainer> container = GetComponent<ComponentContainer>()) {
    container->DepthSorting.Extender = this;
  } else {
    Log::Warning("{} extends depth sorting but has no container beside it", Name());
  }
}

}  // namespace kivo
