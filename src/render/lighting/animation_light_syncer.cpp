/*
 * Blends a light's colour from a list according to how far an animation has played. Awake takes
 * the light from the item or effect object beside it, or else keeps the one set, and spaces the
 * colours evenly; Update finds the two colours around the current frame and mixes them.
 */
#include "render/lighting/animation_light_syncer.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite_renderer.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/light_source.h"

namespace kivo {

REGISTER_COMPONENT(AnimationLightSyncer, Behaviour, animator, colors, ownerLight);

void AnimationLightSyncer::Awake() {
  if (const auto item = GetComponent<Item>()) {
    ownerLight = &item->LightComponent;
  } else if (const auto effect = GetComponent<EffectObject>()) {
    ownerLight = &effect->LightComponent;
  }
  if (!ownerLight->Enabled) Log::Warning("{}'s LightSource isn't actually enabled!", Name());
  colorPositionsAlongAnimation.clear();
  // At least 1, so that a single colour does not divide by zero. Three colours get the positions
  // 0, 0.5 and 1.
  const float last = static_cast<float>(Max(colors.Count() - 1, 1));
  for (int i = 0; i < colors.Count(); ++i) colorPositionsAlongAnimation.Add(static_cast<float>(i) / last);
  updateRasterLight = ownerLight->RasterLight != nullptr;
}

void AnimationLightSyncer::Update() {
  // A one-frame animation stays at its start.
  const float progress = static_cast<float>(animator->CurrentFrame) / static_cast<float>(Max(animator->LastFrame(), 1));
  const List<float>& positions = colorPositionsAlongAnimation;
  int first = 0;
  int second = 0;
  for (int i = 1; i < positions.Count(); ++i) {
    // With three colours, frame 15 of 60 is 0.25, which falls in the first pair and mixes it half
    // and half. A progress on a shared border takes the earlier pair at its end, which is the same
    // colour.
    if (positions[i - 1] <= progress && progress <= positions[i]) {
      first = i - 1;
      second = i;
      break;
    }
  }
  // Past the end, as a backwards loop counts, no pair holds the progress and the first colour shows.
  const float t = InverseLerp(positions[first], positions[second], progress);
  const Color color = Lerp(Color(colors[first]), Color(colors[second]), t);
  ownerLight->lightColor = color;
  const Ref<SpriteRenderer>& sprite = ownerLight->RasterLight;
  // The sprite keeps its own alpha, so its strength is not changed by the colours.
  if (updateRasterLight && sprite) sprite->Color = color.WithAlpha(sprite->Color.a);
}

}  // namespace kivo
