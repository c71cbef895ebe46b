/*
 * Copies its sorting layer and order to the renderer once, at the start; later changes to the
 * fields have no effect.
 */
#include "render/particles/set_sorting_layer.h"

#include "engine/data/register.h"
#include "engine/graphics/renderer.h"

namespace kivo {

REGISTER_COMPONENT(SetSortingLayer, Behaviour, sortingLayerName, sortingOrder);

void SetSortingLayer::Start() {
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  renderer->SetSortingLayerName(sortingLayerName);
  renderer->SortingOrder = sortingOrder;
}

}  // namespace kivo
