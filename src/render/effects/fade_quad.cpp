/*
 * Fades the main colour's alpha of a material over time and reports the end through a callback.
 * Fade records the start, target and clock, and Update works out the alpha from the time passed,
 * so one fade runs at a time. A new fade first tells the waiting callback that its own was cut
 * short.
 */
#include "render/effects/fade_quad.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"

namespace kivo {
namespace {

constexpr float kShortestFade = 0.001f;

}  // namespace

REGISTER_COMPONENT(FadeQuad, Behaviour, meshRenderer);

Ref<Material> FadeQuad::GetMaterial() {
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  if (!material) material = meshRenderer->OwnMaterial();
  return material;
}

void FadeQuad::SetAlpha(float alpha) { GetMaterial()->SetMainColor(GetMaterial()->MainColor().WithAlpha(alpha)); }
float FadeQuad::GetAlpha() { return GetMaterial()->MainColor().a; }

void FadeQuad::Fade(float from, float to, float seconds, float after, Callback then) {
  if (isFading && callback) std::exchange(callback, nullptr)(false, GetAlpha());
  if (from == to) {
    if (then) then(true, to);
    return;
  }
  startAlpha = from;
  targetAlpha = to;
  duration = seconds;
  delay = after;
  callback = std::move(then);
  startTime = Time::Now();
  isFading = true;
}

void FadeQuad::FadeIn(float seconds, float after, Callback then) {
  Fade(GetAlpha(), 1, seconds, after, std::move(then));
}
void FadeQuad::FadeOut(float seconds, float after, Callback then) {
  Fade(GetAlpha(), 0, seconds, after, std::move(then));
}

void FadeQuad::Update() {
  const float elapsed = Time::Now() - startTime - delay;
  if (!isFading || elapsed <= 0) return;
  // The lower bound keeps a duration of 0 from dividing by zero; such a fade ends within a
  // millisecond of its delay.
  const float t = elapsed / Max(kShortestFade, duration);
  SetAlpha(Lerp(startAlpha, targetAlpha, t));
  if (t < 1) return;
  // Cleared before the callback runs, so that a fade started from inside it stays in force. The
  // exchange below likewise empties the field first, or the new fade's callback would be lost.
  isFading = false;
  if (callback) std::exchange(callback, nullptr)(true, GetAlpha());
}

}  // namespace kivo
