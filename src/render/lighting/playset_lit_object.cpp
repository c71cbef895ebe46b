#include "render/lighting/playset_lit_object.h"

#include <bit>

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/application.h"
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

void Mix(uint64_t& print, float value) { print = (print ^ std::bit_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull; }

void Mix(uint64_t& print, Color color) {
  for (const float channel : {color.r, color.g, color.b, color.a}) Mix(print, channel);
}

/// The lights as the cameras found them just before they called back (see below), and the frame in which they did.
uint64_t lighting_print = 0;
int lighting_frame = -2;

/// All of the lights and of the scene's light that a lit colour is worked out from, as one number: a lamp that
/// turns, fades, moves or changes colour, and the day turning to night, each change it.
uint64_t WorkOutLightingPrint() {
  uint64_t print = 0x11D;
  Mix(print, SceneLighting::instance->globalLightColor);
  Mix(print, SceneLighting::instance->globalLightLevel);
  for (const Ref<LightSource>& light : LightSource::LightSources) {
    print = (print ^ reinterpret_cast<uintptr_t>(light.Identity())) * 0x9E3779B97F4A7C15ull;
    Mix(print, light->isTurnedOn ? 1.0f : 0.0f);
    Mix(print, light->lightRangeSquared);
    Mix(print, light->brightness);
    Mix(print, light->lightColor);
    Mix(print, light->lightCone ? light->coneSize : -1.0f);
    if (!light->lightOriginTransform) continue;
    const Vector3 at = light->lightOriginTransform->Position();
    const Vector3 up = light->lightOriginTransform->Up();
    for (const float value : {at.x, at.y, up.x, up.y}) Mix(print, value);
  }
  return print;
}

/// The lights a colour worked out now is worked out from. In the draw, the cameras' own; in the logic before it (the
/// globe's skewed things ask then), the lights as they stood when first asked in the frame.
uint64_t LightingPrint() {
  if (lighting_frame == Time::FrameCount()) return lighting_print;
  static int frame = -2;
  static uint64_t print = 0;
  if (std::exchange(frame, Time::FrameCount()) != Time::FrameCount()) print = WorkOutLightingPrint();
  return print;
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

/// Before the cameras call back: a change of the lights calls back every lit thing again. The lights are taken anew
/// here every frame, never from earlier in it: a colour asked for in the frame's logic (as the globe's skewed things
/// do) must not hide a lamp that the same logic turned after it, or whatever skipped its callbacks keeps its old light.
void CallBackOnLightChange() {
  static uint64_t last = 0;
  uint64_t print = SceneLighting::OnlyAmbientLighting ? 0xA4B : 0x117;
  print = (print ^ reinterpret_cast<uintptr_t>(SceneLighting::instance.Identity())) * 0x9E3779B97F4A7C15ull;
  if (SceneLighting::instance) {
    lighting_print = WorkOutLightingPrint();
    lighting_frame = Time::FrameCount();
    print ^= lighting_print;
  }
  if (std::exchange(last, print) != print) Renderer::CallBackAll();
}

const PhaseHook kCallBackOnLightChange(Phase::Draw, &CallBackOnLightChange, -1);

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
  if (isSprite && rend) rend->SetSharedMaterials({});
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
  const bool skipped = rend && rend->SkipsCallbacks();
  Color color;
  const bool stale = TryGetUpdatedColor(color, !isSprite && SkewableMapObject);
  const Color shown = SetMinBrightness(color, minimumBrightness);
  if (isSprite) {
    if (stale && rend) rend->OwnMaterial()->SetColor(kGlobalLight, shown);
  } else {
    sharedMaterialPropertyBlock.Clear();
    // The block starts empty, so a colour that has not changed must go in too.
    if (stale || !SceneLighting::OnlyAmbientLighting) sharedMaterialPropertyBlock.SetColor(kGlobalLight, shown);
    if (SkewableMapObject) SkewableMapObject->ApplyShaderPropertiesToPropertyBlock(sharedMaterialPropertyBlock);
    if (rend) rend->SetPropertyBlock(sharedMaterialPropertyBlock);
    holds_light_ = true;
  }
  const bool same = std::exchange(shownColor, shown) == shown;
  if (skipped && !same)
    Log::Error("The light on '{}' changed while its callbacks were skipped", GetObject()->HierarchyName());
  if (same && rend && !SkewableMapObject && FollowsOnlyWhatMoves()) rend->SkipCallbacks(*this);
}

bool PlaysetLitObject::FollowsOnlyWhatMoves() const {
  // The pose of the object or of one above it reaches its renderer; the lights' all reach every lit thing.
  const auto tracked = [](const PlaysetLitObject& lit) {
    return lit.lightTransform == lit.GetObject() &&
           (!lit.currentLightSource || LightSource::LightSources.Contains(lit.currentLightSource));
  };
  const PlaysetLitObject* base = BaseToFollow();
  return tracked(*this) && (!base || (tracked(*base) && GetObject()->IsAtOrBelow(base->GetObject())));
}

void PlaysetLitObject::ApplyShaderPropertiesToPropertyBlock(PropertyBlock& block, bool force) {
  Color color;
  // The block starts empty, so a colour that has not changed must go in too.
  if (TryGetUpdatedColor(color, force) || !SceneLighting::OnlyAmbientLighting) {
    block.SetColor(kGlobalLight, SetMinBrightness(color, minimumBrightness));
  }
}

void PlaysetLitObject::UseAsLightSource(const Ref<LightSource>& newLightSource) {
  currentLightSource = newLightSource;
  // The things that follow this one follow its light too.
  Renderer::CallBackAll();
}

void PlaysetLitObject::SetMinimumBrightness(float brightness) {
  minimumBrightness = brightness;
  if (rend) rend->CallBackAgain();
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
  // What else the colour is worked out from: its own light, and all the others.
  uint64_t print = LightingPrint();
  Mix(print, useObjectLighting ? lightTransformRadius : -1.0f);
  if (currentLightSource) {
    print = (print ^ reinterpret_cast<uintptr_t>(currentLightSource.Identity())) * 0x9E3779B97F4A7C15ull;
    Mix(print, currentLightSource->lightColor);
    Mix(print, currentLightSource->brightness);
  }
  // Recorded also when a move or a return to view makes it stale anyway: a colour worked out anew under lights that
  // then change back to those of an older print would otherwise pass for the colour of those lights.
  const bool lights_changed = std::exchange(cachePrint, print) != print;
  const bool stale = !was_drawn || moved || lights_changed;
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
