/*
 * Drives a glow's scale, colour and sound from one wandering noise value. Each update moves a
 * private clock, samples the noise there and keeps the last two samples, so that a turn from
 * falling to rising can be seen. Scale and sound follow the sample itself, while the colour blends
 * between a pair that is redrawn at such a turn.
 */
#include "props/rides/shows/tv_glow_simulator.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(TVGlowSimulator, ComponentContainer, scaleFluxMod, timeMod, lowPointColors, highPointColors,
                   playSoundChanceMod, soundEffects);
REGISTER_STATE(TVGlowSimulator, scaleOriginal, pseudoTime, perlin, previousPerlin, previousPreviousPerlin, scaleMod,
               currentLowPointColor, currentHighPointColor);

namespace {
// Zero counts as rising, so a fall followed by an equal sample is already a trough.
int SignOf(float value) { return value >= 0 ? 1 : -1; }
}  // namespace

void TVGlowSimulator::Awake() {
  ComponentContainer::Awake();
  scaleOriginal = GetObject()->LocalScale();
  svgMeshInterface = GetComponent<SvgMeshInterface>();
  renderer = GetComponent<Renderer>();
}

void TVGlowSimulator::Update() {
  if (!renderer) renderer = GetComponent<Renderer>();
  if (!renderer || !renderer->IsActiveAndEnabled()) return;
  // The glow's own time runs forwards and backwards, so that it never repeats.
  pseudoTime += Time::Delta() * std::sin(Time::Now()) * timeMod;
  previousPreviousPerlin = previousPerlin;
  previousPerlin = perlin;
  perlin = PerlinNoise(pseudoTime, 0);
  // Applied to the scale taken in Awake, not to the current one, so changes do not pile up: noise
  // 0.7 with scaleFluxMod 1 gives 0.2, and x and y become 1.2 times the original.
  scaleMod = (perlin - 0.5f) * scaleFluxMod;
  // A new pair of colours at each trough of the noise.
  if (SignOf(previousPerlin - previousPreviousPerlin) == -1 && SignOf(perlin - previousPerlin) == 1) {
    if (!lowPointColors.empty()) currentLowPointColor = Random::Pick(lowPointColors);
    if (!highPointColors.empty()) currentHighPointColor = Random::Pick(highPointColors);
  }
  if (svgMeshInterface) {
    svgMeshInterface->SetColor(Lerp(currentLowPointColor, currentHighPointColor, PerlinNoise(pseudoTime * 2, 0)));
  }
  GetObject()->SetLocalScale({scaleOriginal.x * (1 + scaleMod), scaleOriginal.y * (1 + scaleMod), scaleOriginal.z});
  if (perlin > 0.5f && Random::Value() < perlin * playSoundChanceMod) {
    soundEffects.Stop();
    soundEffects.Play();
  }
}

}  // namespace kivo
