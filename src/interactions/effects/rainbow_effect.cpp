/*
 * Works out one colour a frame while turned on and pushes it to all the listed art, particles,
 * liquids and lights. Update chooses between blending through Colors and stepping r, g and b round
 * the rainbow; both end in ApplyColor, the one place that writes to the targets. An item on the
 * same object can switch the effect on and off.
 */
#include "interactions/effects/rainbow_effect.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "render/lighting/scene_lamp.h"
#include "render/mesh/svg_mesh_interface.h"
#include "world/liquids/liquid_source.h"

namespace kivo {
namespace {

constexpr float kFull = 255;

void Colour(LightSource& light, Color c, bool meshesAndSprites) {
  light.lightColor = c;
  if (!meshesAndSprites) return;
  const auto tint = [c](const Ref<SpriteRenderer>& sprite) {
    // Keeps each sprite's own alpha, so a faint glow stays faint whatever the colour.
    if (sprite) sprite->Color = c.WithAlpha(sprite->Color.a);
  };
  tint(light.RasterLight);
  for (const Ref<SpriteRenderer>& sprite : light.ExtraRasterLights) tint(sprite);
  for (const Ref<SvgMeshInterface>& mesh : light.LightingObjects) {
    if (mesh) mesh->SetColor(c);
  }
}

}  // namespace

REGISTER_COMPONENT(RainbowEffect, Component, SVGs, ParticleSystems, LiquidSources, ItemLights, SceneLamps, Colors,
                   Speed, SetLightsMeshAndSpriteColors, RandomStartColor, threshold, r, g, b);
REGISTER_STATE(RainbowEffect, isTurnedOn, tick, colorIndex, color);

void RainbowEffect::OnEnable() {
  if (const Ref<Item> item = GetComponent<Item>(); item && item->Tappable.Enabled) {
    Subscribed.To(item->Tappable.OnTurnedOn, this, &RainbowEffect::TurnOn);
    Subscribed.To(item->Tappable.OnTurnedOff, this, &RainbowEffect::TurnOff);
    // Takes over the present state, since the events tell only of later changes. With no item, or
    // one whose Tappable is off, isTurnedOn is left as it was.
    isTurnedOn = item->Tappable.IsOn();
  }
  if (RandomStartColor && !Colors.empty()) {
    colorIndex = Random::Range(0, Colors.Count());
    ApplyColor(Colors[colorIndex]);
  }
}

void RainbowEffect::TurnOff() {
  isTurnedOn = false;
  ApplyColor(Color::White());
}

void RainbowEffect::Update() {
  if (!isTurnedOn) return;
  Colors.Count() > 1 ? BlendColors() : StepRainbow();
}

void RainbowEffect::BlendColors() {
  tick += Time::Delta();
  if (tick >= threshold) {
    tick = 0;
    colorIndex = (colorIndex + 1) % Colors.Count();
  }
  // By the seconds themselves: each blend shows only its first part before the next colour takes over.
  colorIndex %= Colors.Count();
  // The second index wraps, so the last colour blends into the first: with three colours, index 2
  // is mixed with index 0.
  ApplyColor(Lerp(Colors[colorIndex], Colors[(colorIndex + 1) % Colors.Count()], tick));
}

// Moves one channel a frame, chosen from the present values alone, so no leg of the round is
// stored. The order of the tests matters, since several can hold at once. At Speed 5 a leg takes
// 255 / 5 = 51 frames, and the six legs 306.
void RainbowEffect::StepRainbow() {
  // Magenta, blue, cyan, green, yellow, red, and from red back up to magenta.
  float* channel = nullptr;
  float step = Speed;
  if (r > 0 && g <= 0 && b >= kFull) {
    channel = &r, step = -Speed;
  } else if (g < kFull && r <= 0) {
    channel = &g;
  } else if (b > 0 && r <= 0) {
    channel = &b, step = -Speed;
  } else if (r < kFull) {
    channel = &r;
  } else if (g > 0) {
    channel = &g, step = -Speed;
  } else if (b < kFull) {
    channel = &b;
  }
  // Speed need not divide 255: at 20 the thirteenth step would pass the end by 5 and is cut short
  // here.
  if (channel) *channel = Clamp(*channel + step, 0.0f, kFull);
  ApplyColor();
}

void RainbowEffect::ApplyColor() { ApplyColor(Color(r / kFull, g / kFull, b / kFull, 1)); }

void RainbowEffect::ApplyColor(Color c) {
  color = c;
  // Empty places in the lists are skipped, here and in the loops below.
  for (const Ref<SvgMeshInterface>& mesh : SVGs) {
    if (mesh) mesh->SetColor(c);
  }
  for (const Ref<ParticleSystem>& particles : ParticleSystems) {
    if (particles) particles->StartColor = c;
  }
  for (const Ref<LiquidSource>& source : LiquidSources) {
    if (source) source->LiquidComponent.Randomize(c);
  }
  for (const Ref<Item>& item : ItemLights) {
    if (item) Colour(item->LightComponent, c, SetLightsMeshAndSpriteColors);
  }
  for (const Ref<SceneLamp>& lamp : SceneLamps) {
    if (lamp) Colour(lamp->lightSource, c, SetLightsMeshAndSpriteColors);
  }
}

}  // namespace kivo
