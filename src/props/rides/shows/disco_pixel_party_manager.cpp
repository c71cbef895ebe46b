/*
 * Drives a shader with repeated random flashes. NewFlash picks a seed and a colour and restarts
 * the timer, Update counts down to the next flash, and LateUpdate hands the shader the colour,
 * seed and rate for the flash's present age.
 */
#include "props/rides/shows/disco_pixel_party_manager.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_COMPONENT(DiscoPixelPartyManager, Component, material, colorFadeCurve, rateCurve, colors);
REGISTER_STATE(DiscoPixelPartyManager, timer, nextFlashTimer, seed, currentColor);

void DiscoPixelPartyManager::Start() {
  pixelColorId = Shader::PropertyToId("_PixelColor");
  seedId = Shader::PropertyToId("_Seed");
  rateId = Shader::PropertyToId("_Rate");
  block = PropertyBlock();
}

void DiscoPixelPartyManager::OnEnable() { NewFlash(); }

void DiscoPixelPartyManager::NewFlash() {
  timer = 0;
  seed = Random::Range(0, kSeeds);
  nextFlashTimer = FLASH_RATE;
  // With no colours to pick from, the last one stays.
  if (!colors.empty()) currentColor = Random::Pick(colors);
}

void DiscoPixelPartyManager::Update() {
  if (nextFlashTimer < 0) {
    NewFlash();
  } else {
    nextFlashTimer -= Time::Delta();
  }
}

Ref<Renderer> DiscoPixelPartyManager::FindRenderer() {
  if (pixelRenderer) return pixelRenderer;
  pixelRenderer = GetComponent<Renderer>();
  if (!pixelRenderer) pixelRenderer = GetObject()->AddComponent<MeshRenderer>();
  // The renderer gets its own copy of the material. The early return above keeps this from being
  // repeated each frame.
  if (material) pixelRenderer->SetSharedMaterial(material->Clone());
  return pixelRenderer;
}

void DiscoPixelPartyManager::LateUpdate() {
  const Ref<Renderer> renderer = FindRenderer();
  timer += Time::Delta();
  // Both curves are read by seconds since the flash began, so their keys must fit within a flash's
  // length.
  block.SetColor(pixelColorId, currentColor.WithAlpha(colorFadeCurve.Evaluate(timer)));
  block.SetFloat(seedId, static_cast<float>(seed));
  block.SetFloat(rateId, rateCurve.Evaluate(timer));
  renderer->SetPropertyBlock(block);
}

}  // namespace kivo
