#include "render/lighting/playset_lit_object.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "render/lighting/light_source.h"
#include "render/lighting/scene_lighting.h"

namespace kivo {
namespace {

constexpr float kRadiusScale = 10;
/// How far an object's own light is whitened, and how much of it the object takes.
constexpr float kOwnLightWhiteness = 0.75f;
constexpr float kOwnLightShare = 0.75f;

const int kGlobalLight = Shader::PropertyToId("_GlobalLight");
PropertyBlock sharedMaterialPropertyBlock;

bool HaveLightsChanged() {
  return LightSource::LightSources.Count() != LightSource::LightSourcesPreviousAmount ||
         std::ranges::any_of(LightSource::LightSources, [](const Ref<LightSource>& light) { return light->isDirty; });
}

/// From 1 at the light to 0 at the end of its reach or the edge of its cone.
float Falloff(const LightSource& light, Vector2 position, float extra_reach) {
  const Vector2 delta = position - light.lightOriginTransform->Position().XY();
  const float reach = light.lightRangeSquared + extra_reach;
  if (delta.LengthSquared() > reach) return 0;
  const float nearness = Clamp01(1 - delta.LengthSquared() / reach);
  if (!light.lightCone) return nearness;
  const float inside = Dot(light.lightOriginTransform->Up(), delta.Normalized()) - (1 - light.coneSize);
  return inside <= 0 ? 0 : nearness * inside / light.coneSize;
}

}  // namespace

REGISTER_COMPONENT(PlaysetLitObject, Behaviour, useObjectLighting, useBaseAsLightTransform, isSprite,
                   lightTransformRadius, lightTransform, minimumBrightness, SkewableMapObject);
REGISTER_STATE(PlaysetLitObject, cacheColor);

void PlaysetLitObject::Awake() {
  rend = GetComponent<Renderer>();
  if (!lightTransform) lightTransform = GetObject();
  if (lightTransformRadius > 0) lightTransformRadius *= kRadiusScale;
}

void PlaysetLitObject::Start() {
  if (!rend) rend = GetComponent<Renderer>();
}

void PlaysetLitObject::OnDestroy() {
  if (isSprite && rend) rend->SharedMaterials.clear();
}

Ref<Camera> PlaysetLitObject::MainCamera() {
  if (!mainCamera) mainCamera = Camera::Main();
  return mainCamera;
}

void PlaysetLitObject::OnWillRender(Camera& camera) {
  if (SceneLighting::OnlyAmbientLighting || !SceneLighting::instance) {
    // A pooled character must not bring the night of the last scene along.
    if (std::exchange(holds_light_, false) && rend) rend->SetPropertyBlock({});
  } else if (MainCamera() == &camera) {
    UpdateLight();
  }
}

void PlaysetLitObject::UpdateLight() {
  // Every part that follows a base asks it too; within a frame the answer stays the same.
  if (std::exchange(litFrame, Time::FrameCount()) == Time::FrameCount()) return;
  if (useBaseAsLightTransform) CheckIfBase();
  if (isSprite) {
    Color color;
    if (TryGetUpdatedColor(color) && rend)
      rend->OwnMaterial()->SetColor(kGlobalLight, SetMinBrightness(color, minimumBrightness));
    return;
  }
  sharedMaterialPropertyBlock.Clear();
  ApplyShaderPropertiesToPropertyBlock(sharedMaterialPropertyBlock, static_cast<bool>(SkewableMapObject));
  if (SkewableMapObject) SkewableMapObject->ApplyShaderPropertiesToPropertyBlock(sharedMaterialPropertyBlock);
  if (rend) rend->SetPropertyBlock(sharedMaterialPropertyBlock);
  holds_light_ = true;
}

void PlaysetLitObject::ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block, bool force) {
  Color color;
  // The block starts empty, so a colour that has not changed must go in too.
  if (TryGetUpdatedColor(color, force) || !SceneLighting::OnlyAmbientLighting) {
    block.SetColor(kGlobalLight, SetMinBrightness(color, minimumBrightness));
  }
}

Color PlaysetLitObject::SetMinBrightness(Color color, float minBrightness) {
  const float brightest = std::max({color.r, color.g, color.b});
  if (brightest >= minBrightness) return color;
  return (brightest > 0 ? color * (minBrightness / brightest) : Color::White() * minBrightness).WithAlpha(color.a);
}

void PlaysetLitObject::CheckIfBase() {
  if (useCachedCC != UsesBase::Undecided) return;
  useCachedCC = UsesBase::No;
  cachedCC = GetComponent<ComponentContainer>();
  const Ref<ComponentContainer> base = cachedCC ? cachedCC->GetBaseObject() : nullptr;
  if (!base) return;
  if (base == cachedCC) {
    base->cachedPLO = this;
    return;
  }
  useCachedCC = UsesBase::Yes;
  cachedCC = base;
  if (!base->cachedPLO) base->GetObject()->GetOrAddComponent<PlaysetLitObject>()->CheckIfBase();
}

PlaysetLitObject* PlaysetLitObject::BaseToFollow() const {
  if (!useBaseAsLightTransform || useCachedCC != UsesBase::Yes || !cachedCC) return nullptr;
  PlaysetLitObject* base = cachedCC->cachedPLO.Get();
  return base && base->useObjectLighting == useObjectLighting ? base : nullptr;
}

bool PlaysetLitObject::TryGetUpdatedColor(Color& color, bool force) {
  if (SceneLighting::OnlyAmbientLighting || !SceneLighting::instance) {
    color = SceneLighting::instance ? SceneLighting::instance->globalLightColor : Color::White();
    return force;
  }
  if (PlaysetLitObject* base = BaseToFollow()) {
    base->UpdateLight();
    if (base->cacheFrame == Time::FrameCount()) {
      color = base->cacheColor;
      return true;
    }
  }
  const Vector2 position = lightTransform ? lightTransform->Position() : Position();
  const bool was_drawn = std::exchange(cacheFrame, Time::FrameCount()) >= Time::FrameCount() - 1;
  const bool moved = std::exchange(cachePos, position) != position;
  const bool stale = !was_drawn || moved || HaveLightsChanged();
  if (stale) cacheColor = ComputeColor(position);
  color = cacheColor;
  return stale;
}

Color PlaysetLitObject::ComputeColor(Vector2 position) const {
  const SceneLighting& scene = *SceneLighting::instance;
  const float darkness = 1 - scene.globalLightLevel;
  Color color = scene.globalLightColor;
  if (currentLightSource) {
    const Color tint = Lerp(currentLightSource->lightColor, Color::White(), kOwnLightWhiteness);
    color += tint * (darkness * currentLightSource->brightness * kOwnLightShare);
  }
  if (!useObjectLighting) return color.WithAlpha(1);
  for (const Ref<LightSource>& light : LightSource::LightSources) {
    if (!light->isTurnedOn || light == currentLightSource || light->lightRangeSquared <= 0) continue;
    const float falloff = Falloff(*light, position, lightTransformRadius);
    if (falloff <= 0) continue;
    color += light->lightColor * (falloff * darkness * light->brightness);
    color = {Clamp01(color.r), Clamp01(color.g), Clamp01(color.b)};
  }
  return color.WithAlpha(1);
}

}  // namespace kivo
