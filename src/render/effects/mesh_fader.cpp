/*
 * Moves the alpha of a list of graphics towards 0 or 1 as a neighbouring switch turns. Awake picks
 * the switch, a lamp's before an effect object's, and OnEnable subscribes to it; without one,
 * fades start just by direct calls. The handlers merely set the direction, and LateUpdate does the
 * work, so a fade reversed midway goes on from the alpha reached.
 */
#include "render/effects/mesh_fader.h"

#include "engine/data/register.h"
#include "interactions/effects/rainbow_effect.h"
#include "interactions/tappables/effect_object.h"
#include "render/lighting/scene_lamp.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(MeshFader, Behaviour, svgs, rainbowEffects, fadeSpeed);
REGISTER_STATE(MeshFader, currentAlpha);

void MeshFader::Awake() {
  if (const auto lamp = GetComponent<SceneLamp>()) {
    tappable_ = &lamp->Tappable;
  } else if (const auto effect = GetComponent<EffectObject>()) {
    tappable_ = &effect->Tappable;
  }
}

void MeshFader::OnEnable() {
  if (!tappable_) return;
  Subscribed.To(tappable_->OnTurnedOn, this, &MeshFader::FadeIn);
  Subscribed.To(tappable_->OnTurnedOff, this, &MeshFader::FadeOut);
}

void MeshFader::FadeIn(bool /*silently*/, bool /*remotely*/) {
  for (const Ref<RainbowEffect>& rainbow : rainbowEffects) rainbow->Pause(false);
  fadeState = Fade::FadeIn;
}

void MeshFader::FadeOut(bool /*silently*/, bool /*remotely*/) { fadeState = Fade::FadeOut; }

void MeshFader::LateUpdate() {
  if (fadeState == Fade::None) return;
  const float target = fadeState == Fade::FadeIn ? 1 : 0;
  currentAlpha = MoveTowards(currentAlpha, target, Time::Delta() * fadeSpeed);
  ApplyAlpha(currentAlpha);
  // Until the target is met, the first test returns and leaves fadeState alone. Once met, the
  // exchange ends the fade, and a fade-out alone goes on to pause the rainbows, which thus keep
  // running while still visible.
  if (currentAlpha != target || std::exchange(fadeState, Fade::None) == Fade::FadeIn) return;
  for (const Ref<RainbowEffect>& rainbow : rainbowEffects) rainbow->Pause(true);
}

void MeshFader::ApplyAlpha(float a) {
  for (const Ref<SvgMeshInterface>& svg : svgs) svg->SetAlpha(a);
}

}  // namespace kivo
