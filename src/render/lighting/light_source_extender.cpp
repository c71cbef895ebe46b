/*
 * Takes over the switching of a lamp's light so that its rise can end with the switch's animation.
 * Awake registers it with the light, whose TurnOn and TurnOff then call here. TurnOn runs a
 * coroutine on the lamp, and TurnOff ends it through the cancel flag.
 */
#include "render/lighting/light_source_extender.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/scene_lamp.h"
#include "render/lighting/scene_lighting.h"

namespace kivo {

REGISTER_COMPONENT(LightSourceExtender, Behaviour, LightSourceExtendee);

void LightSourceExtender::Awake() { LightSourceExtendee->lightSource.LightSourceExtender = this; }

void LightSourceExtender::TurnOn() {
  // A cancelled turn-on that has not noticed yet must not end this one.
  LightSourceExtendee->StopCountedCoroutine(turning_on_);
  cancel = false;
  turning_on_ = LightSourceExtendee->StartCountedCoroutine(TurnOnRoutine());
}

Routine LightSourceExtender::TurnOnRoutine() {
  if (!SceneLighting::instance) co_return Log::Info("instance == null");
  const Ref<LightSource> light = &LightSourceExtendee->lightSource;
  const Ref<MeshAnimator> animator = LightSourceExtendee->Tappable.Animator;
  const float start = light->sceneBrightnessCurrent;
  for (float elapsed = 0; elapsed < light->ToggleTime;) {
    // An animation that ends early cuts the rise short: done at 0.6 of a 1 second ToggleTime, it
    // lifts the light straight to its maximum. The first pass ignores the animator, so at least
    // one step of the rise is made.
    if (elapsed > 0 && animator && animator->IsComplete) {
      light->Contribute(light->sceneBrightnessMax);
      break;
    }
    elapsed += Time::Delta();
    light->Contribute(Lerp(start, light->sceneBrightnessMax, elapsed / light->ToggleTime));
    co_await NextFrame();
    // Looked at right after the wait, before the next Contribute, so a cancelled rise cannot
    // overwrite the minimum that TurnOff has set. The exchange uses up the flag.
    if (std::exchange(cancel, false)) {
      light->isTurnedOn = false;
      co_return;
    }
  }
  light->ShowLight(true);
}

void LightSourceExtender::TurnOff() {
  if (!SceneLighting::instance) return;
  LightSource& light = LightSourceExtendee->lightSource;
  CancelTurnOn();
  light.ShowLight(false);
  light.Contribute(light.sceneBrightnessMin);
}

}  // namespace kivo
