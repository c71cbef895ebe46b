/*
 * Stores a colour and passes it on to the renderer on the same object, if there is one.
 */
#include "uikit/canvas/canvas_image.h"

#include "engine/data/register.h"
#include "engine/graphics/renderer.h"

namespace kivo {

REGISTER_COMPONENT(CanvasImage, Component, color);

void CanvasImage::SetColor(Color value) {
  color = value;
  const Ref<Renderer> renderer = GetComponent<Renderer>();
  if (!renderer) return;
  // Starts from the renderer's current block so that its other properties are kept.
  PropertyBlock block = renderer->GetPropertyBlock();
  block.SetColor("_Color", value);
  renderer->SetPropertyBlock(block);
}

}  // namespace kivo
