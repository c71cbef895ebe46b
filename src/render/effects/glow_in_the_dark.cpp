/*
 * Switches a set of graphics between lit and glowing, at once or after a flicker. Awake collects
 * the graphics and applies the starting state; SetGlow then works on that list, so graphics added
 * later need UpdateSvgs and another SetGlow.
 */
#include "render/effects/glow_in_the_dark.h"

#include "engine/data/register.h"
#include "engine/math/random.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {
namespace {

constexpr float kFlickerSeconds = 0.02f;

}  // namespace

REGISTER_COMPONENT(GlowInTheDark, Behaviour, applyToAllChildSVGs, isEnabled);

void GlowInTheDark::Awake() {
  UpdateSvgs();
  SetGlow(isEnabled);
}

void GlowInTheDark::UpdateSvgs() {
  svgs = applyToAllChildSVGs ? GetComponentsInChildren<SvgMeshInterface>(Inactive::Include)
                             : GetComponents<SvgMeshInterface>();
}

void GlowInTheDark::SetGlow(bool enable) {
  isEnabled = enable;
  for (const Ref<SvgMeshInterface>& svg : svgs) {
    if (svg) svg->UpdateLightShader(!enable);
  }
}

void GlowInTheDark::SetGlowWithFlicker(bool enable, float duration) { StartRoutine(Flicker(enable, duration)); }

Routine GlowInTheDark::Flicker(bool enable, float duration) {
  // Starts from the opposite state, so that a flicker is seen even when the glow already is as
  // wanted.
  if (isEnabled == enable) SetGlow(!enable);
  const float start = Time::Now();
  for (float elapsed = 0; elapsed < duration; elapsed = Time::Now() - start) {
    // The wanted state grows likelier with time: for random values spread evenly from 0 to 1, its
    // chance is a quarter halfway through and nears a half at the end. The call after the loop
    // settles it.
    SetGlow(2 * Random::Value() < elapsed / duration ? enable : !enable);
    co_await Seconds(kFlickerSeconds);
  }
  SetGlow(enable);
}

}  // namespace kivo
