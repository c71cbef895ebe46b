/*
 * Swaps the renderer's shared material for the fallback once, on waking; an object without a
 * renderer is left as it is.
 */
#include "render/mesh/android_shader_excluder.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"

namespace kivo {

REGISTER_COMPONENT(AndroidShaderExcluder, Behaviour, FallbackMaterial);

void AndroidShaderExcluder::Awake() {
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->SetSharedMaterial(FallbackMaterial);
}

}  // namespace kivo
