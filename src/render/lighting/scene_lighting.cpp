/*
 * Sums the brightness of the lights whose owners are active, turns the sum into one level, blends
 * a colour from that level and publishes it to the shaders. Awake must settle OnlyAmbientLighting
 * and the instance before Start runs the first UpdateLights, because publishing depends on the
 * flag. Lit objects read the level and colour through the static instance when they work out their
 * own tint. The override methods store their values and run UpdateLights at once, so a change
 * shows without waiting for a light to change.
 */
#include "render/lighting/scene_lighting.h"

#include "core/app/intro.h"
#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/graphics/shader.h"
#include "render/lighting/light_source.h"

namespace kivo {
namespace {

/// The summed brightness at which an additive scene is fully lit, and the head start that softens the first lamp.
constexpr float kFullBrightness = 70;
constexpr float kHeadStart = 16;

}  // namespace

REGISTER_COMPONENT(SceneLighting, Behaviour, maxLightColor, minLightColor, waterColor, brightnessCalcMethod,
                   shouldUseStaticLightingLegacyProp);
REGISTER_STATE(SceneLighting, globalLightColor, globalLightLevel);

bool SceneLighting::TooBadForPerObjectLigting() { return Intro::IsLowEndDevice; }

// Carries the old flag over to the method, but only while the method is still Average; another
// choice wins and leaves the flag alone. Clearing the flag lets Average be chosen again later
// without being turned back into Disabled.
void SceneLighting::OnValidate() {
  if (!shouldUseStaticLightingLegacyProp || brightnessCalcMethod != BrightnessCalcMethod::Average) return;
  shouldUseStaticLightingLegacyProp = false;
  brightnessCalcMethod = BrightnessCalcMethod::Disabled;
}

void SceneLighting::Awake() {
  OnlyAmbientLighting = TooBadForPerObjectLigting() || brightnessCalcMethod == BrightnessCalcMethod::Disabled;
  instance = this;
  Shader::Globals().SetColor("_WaterTint", waterColor);
}

void SceneLighting::OnDestroy() {
  instance = nullptr;
  // A scene without lighting must not inherit this one's night.
  Publish(Color::White(), true);
}

void SceneLighting::OnPostRender(Camera&) {
  if (OnlyAmbientLighting) return;
  for (const Ref<LightSource>& light : LightSource::LightSources) light->isDirty = false;
}

// A square root curve, rescaled so that 0 gives 0 and max gives 1. With max 70, a sum of 20 gives
// sqrt(36/86) = 0.647; the curve starts at sqrt(16/86) = 0.431, so the result is about 0.38, where
// a straight line would give 0.29.
float SceneLighting::CalcAdditiveLightingWithDiminishingReturns(float val, float max) {
  if (val >= max) return 1;
  const auto level = [max](float sum) { return std::sqrt((sum + kHeadStart) / (max + kHeadStart)); };
  return InverseLerp(level(0), 1, level(val));
}

void SceneLighting::UpdateLights() {
  float current = 0;
  float most = 0;
  for (const Ref<LightSource>& light : LightSource::LightSources) {
    // One whose owner is being switched off leaves the list just after.
    if (!light->owner->IsActiveAndEnabled()) continue;
    current += light->sceneBrightnessCurrent;
    most += light->sceneBrightnessMax;
  }
  float level = 0;
  switch (brightnessCalcMethod) {
    case BrightnessCalcMethod::Disabled: return Publish(Color::White(), true);
    case BrightnessCalcMethod::AdditiveWithDiminishingReturns:
      level = CalcAdditiveLightingWithDiminishingReturns(current, kFullBrightness);
      break;
    case BrightnessCalcMethod::Average:
      // Without any possible brightness there is nothing to divide by, so the scene is shown fully
      // white. This returns before the overrides are looked at. Otherwise two lamps of maximum 10
      // with one lit give 10 / 20 = 0.5, halfway between the two colours.
      if (most == 0) return Publish(Color::White(), true);
      level = current / most;
      break;
    default: Raise("There is no lighting method {}", static_cast<int>(brightnessCalcMethod));
  }
  globalLightLevel = shouldUseOverrideLightLevel ? lightLevelOverride : level;
  const Color color = shouldUseOverrideColors ? Lerp(minLightColorOverride, maxLightColorOverride, globalLightLevel)
                                              : Lerp(minLightColor, maxLightColor, globalLightLevel);
  Publish(color, OnlyAmbientLighting || TooBadForPerObjectLigting());
}

// The global object colour is written only when objects do no lighting of their own; otherwise
// each lit object sets _GlobalLight on its own renderer. Particles take the scene's colour in both
// cases.
void SceneLighting::Publish(Color color, bool for_objects_too) {
  globalLightColor = color;
  if (for_objects_too) Shader::Globals().SetColor("_GlobalLight", color);
  Shader::Globals().SetColor("_ParticleLight", color);
}

void SceneLighting::EnableLightColorOverrides(Color minOverride, Color maxOverride) {
  shouldUseOverrideColors = true;
  minLightColorOverride = minOverride;
  maxLightColorOverride = maxOverride;
  UpdateLights();
}

void SceneLighting::EnableLightLevelOverride(float level) {
  shouldUseOverrideLightLevel = true;
  lightLevelOverride = level;
  UpdateLights();
}

void SceneLighting::DisableLightLevelOverride() {
  shouldUseOverrideLightLevel = false;
  UpdateLights();
}

}  // namespace kivo
