/*
 * Loads the shared stain settings on first use and keeps them for later calls.
 */
#include "world/stains/stain_settings.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"

namespace kivo {

REGISTER_ASSET(StainSettings, Asset, SpriteMaterial, DefaultSprites, Particles);

Ref<StainSettings> StainSettings::Instance() {
  static Ref<StainSettings> instance;
  // A load that yields null is tried again at the next call.
  if (!instance) instance = Resources::Load<StainSettings>("Prefabs/System/Stains/StainSettings");
  return instance;
}

}  // namespace kivo
