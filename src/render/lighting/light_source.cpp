/*
 * Runs one prop's light: its share of the scene's brightness, its sprites and the graphics that
 * shine with it. The owner's hooks drive it: Awake fills in defaults, enabling joins the shared
 * list, and the start copies the owner's switch. TurnOn and TurnOff then choose between an instant
 * change, a timed fade and a LightSourceExtender. Brightness goes through Contribute, which has
 * SceneLighting update, while ShowLight sets the visible state.
 */
#include "render/lighting/light_source.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite_renderer.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/lighting/light_source_extender.h"
#include "render/lighting/scene_lamp.h"
#include "render/lighting/scene_lighting.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"

namespace kivo {
namespace {

/// Null for an owner that has no switch of its own.
const TappableObject* SwitchOf(const Ref<ComponentContainer>& owner) {
  // The first type that matches decides. OnOwnerStart leaves isTurnedOn as it was when none does.
  if (const auto item = owner.As<Item>()) return &item->Tappable;
  if (const auto lamp = owner.As<SceneLamp>()) return &lamp->Tappable;
  if (const auto prop = owner.As<SceneObject>()) return &prop->Tappable;
  if (const auto effect = owner.As<EffectObject>()) return &effect->Tappable;
  return nullptr;
}

}  // namespace

REGISTER_STRUCT(GlowingObjectInfo, Target, MinBrightnessOn, MinBrightnessOff);
REGISTER_SUBCOMPONENT(LightSource, KivoComponent, sceneBrightnessMin, sceneBrightnessMax, ToggleTime, LightingObjects,
                      RasterLight, ExtraRasterLights, glowingObjects, lightRangeSquared, brightness, lightColor,
                      lightOriginTransform, lightCone, coneSize);
REGISTER_STATE(LightSource, isTurnedOn, sceneBrightnessCurrent);

KEPT_RECORD_FIELDS(LightSource::SerializableLightSource, LightSource,
                   records::Kept(&_::TurnedOn, &LightSource::isTurnedOn));

void LightSource::Awake(const Ref<ComponentContainer>& container) {
  owner = container;
  KivoComponent::Awake(container);
  if (!lightOriginTransform) lightOriginTransform = owner->GetObject();
  // Graphics that were set by hand win over the owner's own.
  if (!LightingObjects.empty()) return;
  if (const auto svg = owner->GetComponent<SvgMeshInterface>()) LightingObjects.Add(svg);
}

void LightSource::OnOwnerStart() {
  if (!Enabled) return;
  if (const TappableObject* tappable = SwitchOf(owner)) isTurnedOn = tappable->IsOn();
  isTurnedOn ? TurnOn() : TurnOff();
}

void LightSource::OnOwnerEnable() {
  if (!Enabled) return;
  // Counted before the light joins, so that it holds the amount without this one.
  LightSourcesPreviousAmount = LightSources.Count();
  Subscribed.Join(LightSources, this);
}

void LightSource::OnOwnerDisable() {
  // Only a light that shone. It leaves the list after this, and the scene's light counts it no more meanwhile.
  if (!LightSources.Contains(this)) return;
  LightSourcesPreviousAmount = LightSources.Count();
  if (SceneLighting::instance) SceneLighting::instance->UpdateLights();
}

void LightSource::OnOwnerUpdate() {
  if ((!isTurnedOn && !UpdatesWhileOff) || !Enabled) return;
  const Vector2 position = owner->Position();
  // The exchange stores the new position as it compares. While updates are skipped the old one
  // stays, so a move made in the dark is noticed on the first update after the light is on.
  if (std::exchange(cachePos, position) != position) isDirty = true;
}

void LightSource::TurnOn(bool /*silently*/, bool /*remotely*/) {
  if (!Enabled) return;
  // The first switch is instant even with a ToggleTime, so a light that is on when the scene
  // starts does not fade in.
  if (!toggledOnce || ToggleTime <= 0) {
    TurnOnOffInstantly(true);
  } else if (LightSourceExtender) {
    LightSourceExtender->TurnOn();
  } else {
    owner->StartCountedCoroutine(Fade(true));
  }
}

void LightSource::TurnOff(bool /*silently*/, bool /*remotely*/) {
  if (!Enabled) return;
  if (LightSourceExtender) {
    // Unlike in TurnOn, the extender comes before the test for a first switch, because it may have
    // a turn-on in progress to cancel.
    LightSourceExtender->TurnOff();
  } else if (toggledOnce && ToggleTime > 0 && owner->GetObject()->ActiveInHierarchy()) {
    owner->StartCountedCoroutine(Fade(false));
  } else {
    TurnOnOffInstantly(false);
  }
}

void LightSource::TurnOnOffInstantly(bool on) {
  // Without SceneLighting nothing changes, not even toggledOnce, so the next switch still counts
  // as the first.
  if (!SceneLighting::instance) return;
  TurnOnOffInternal(on);
  Contribute(on ? sceneBrightnessMax : sceneBrightnessMin);
}

Routine LightSource::Fade(bool on) {
  if (!SceneLighting::instance) co_return Log::Info("instance == null");
  // Begins at the present brightness, so a light that is partly up does not jump. From 0 to 20
  // over 0.5 seconds, 0.1 seconds in gives 4.
  const float start = sceneBrightnessCurrent;
  const float target = on ? sceneBrightnessMax : sceneBrightnessMin;
  for (float elapsed = 0; elapsed < ToggleTime;) {
    elapsed += Time::Delta();
    Contribute(Lerp(start, target, elapsed / ToggleTime));
    co_await NextFrame();
  }
  // Sprites and glow change at the end of the fade: they appear once the light is fully up, and
  // stay until it is fully down.
  TurnOnOffInternal(on);
}

void LightSource::Contribute(float sceneBrightness) {
  // The flag and the new brightness are set before UpdateLights, so that the scene's update finds
  // them in place.
  isDirty = true;
  sceneBrightnessCurrent = sceneBrightness;
  if (SceneLighting::instance) SceneLighting::instance->UpdateLights();
}

void LightSource::TurnOnOffInternal(bool on) {
  ShowLight(on);
  for (const GlowingObjectInfo& glow : glowingObjects)
    glow.Target->SetMinimumBrightness(on ? glow.MinBrightnessOn : glow.MinBrightnessOff);
  toggledOnce = true;
}

void LightSource::ShowLight(bool on) {
  isTurnedOn = on;
  if (RasterLight) RasterLight->SetEnabled(on);
  for (const Ref<SpriteRenderer>& sprite : ExtraRasterLights) sprite->SetEnabled(on);
  for (const Ref<SvgMeshInterface>& svg : LightingObjects) {
    // The flag is inverted: false shows the graphic unlit, as it should look while it is the
    // source of the light.
    svg->UpdateLightShader(!on);
    svg->UseAsLightSource(on ? this : nullptr);
  }
}

}  // namespace kivo
