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
}

void AnimationLightSyncer::Update() {
  const float progress = static_cast<float>(animator->CurrentFrame) / Max(animator->LastFrame(), 1);
  const float place = progress <= 1 ? progress * (colors.Count() - 1) : 0;
  const int first = FloorToInt(place);
  const Color color = Lerp(Color(colors[first]), Color(colors[Min(first + 1, colors.Count() - 1)]), place - first);
  ownerLight->lightColor = color;
  if (const Ref<SpriteRenderer>& sprite = ownerLight->RasterLight) sprite->Color = color.WithAlpha(sprite->Color.a);
}

}  // namespace kivo
