/*
 * Keeps the single live recycle surface in instance_ from Awake until OnDestroy.
 */
#include "core/items/recycle_container_surface.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(RecycleContainerSurface, Behaviour);

void RecycleContainerSurface::Awake() {
  if (instance_) Raise("An instance of RecycleContainerSurface already exists!");
  instance_ = this;
}

void RecycleContainerSurface::OnDestroy() {
  // A second surface, refused in Awake, must not clear the first one's entry.
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace kivo
