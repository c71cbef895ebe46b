/*
 * Fades the spotlight cones with the button and steps their colours on the igloo animator's frame
 * changes. FadeIn and FadeOut set a state that Update works off; once it is back to None and the
 * button is on, a frame change goes through ChangeColor, which recolours the lamps at once and
 * leaves the cones a new goal. Update then blends the cones towards it while blink is set. Start
 * must have filled the colour lists before any of this takes effect.
 */
#include "props/rides/shows/colored_spotlight_controller.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/scene_lamp.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(ColoredSpotlightController, Component, innerSvgs, outerSvgs, innerLamps, outerLamps, buttonObject,
                   fadeSpeed, blinkSpeed, iglooAnimator, spotLightColors);
REGISTER_STATE(ColoredSpotlightController, timer, blink, fadeState, fadeAlpha, colorIndices, newColors, currentColor,
               currentColor2, fadeMax);

namespace {
/// How opaque the cones show while their colour blends.
constexpr float kBlendAlpha = 0.8f;
}  // namespace

// The rest of the class relies on these counts: Start reads the first two colours, Update indexes
// the inner cones by the number of outer ones, and ChangeColor steps two indices.
void ColoredSpotlightController::OnValidate() {
  if (outerSvgs.Count() < 2) Log::Error("{} needs at least two outer cones", Name());
  if (innerSvgs.Count() < outerSvgs.Count()) Log::Error("{} needs an inner cone for each outer one", Name());
  if (spotLightColors.Count() < 2) Log::Error("{} needs at least two colours", Name());
}

void ColoredSpotlightController::Start() {
  currentColor = spotLightColors[0];
  currentColor2 = spotLightColors[1];
  colorIndices.clear();
  newColors.clear();
  for (int i = 0; i < outerSvgs.Count(); ++i) {
    // Index i starts on colour i, which matches the two current colours set above.
    colorIndices.Add(i);
    newColors.Add(Color());
  }
}

void ColoredSpotlightController::OnEnable() {
  if (buttonObject) {
    Subscribed.To(buttonObject->Tappable.OnTurnedOn, this, &ColoredSpotlightController::FadeIn);
    Subscribed.To(buttonObject->Tappable.OnTurnedOff, this, &ColoredSpotlightController::FadeOut);
  }
  if (iglooAnimator) Subscribed.To(iglooAnimator->OnSwitchFrame, this, &ColoredSpotlightController::ChangeColor);
}

void ColoredSpotlightController::FadeIn() {
  // Restarts the colour blend's clock. The fade itself goes on from the present fadeAlpha, so a
  // press halfway through a fade turns it round without a jump.
  timer = 0;
  fadeState = Fade::FadeIn;
}

void ColoredSpotlightController::FadeOut() {
  timer = 0;
  fadeState = Fade::FadeOut;
}

bool ColoredSpotlightController::ButtonIsOn() const { return buttonObject && buttonObject->Tappable.IsOn(); }

void ColoredSpotlightController::StepColour(int which, const List<Ref<SceneLamp>>& lamps) {
  // Wraps past the last colour: with three colours, index 2 becomes (2 + 1) % 3 = 0.
  colorIndices[which] = (colorIndices[which] + 1) % spotLightColors.Count();
  const Color colour = spotLightColors[colorIndices[which]];
  for (const Ref<SceneLamp>& lamp : lamps) {
    if (!lamp) continue;
    lamp->lightSource.lightColor = colour;
    lamp->lightSource.isDirty = true;
  }
  newColors[which] = colour;
}

void ColoredSpotlightController::ChangeColor(int /*frame*/) {
  // Colours step only at full brightness. Update sets fadeAlpha to exactly fadeMax when the fade
  // in ends, so the comparison passes from then until a fade out lowers it.
  if (fadeAlpha < fadeMax || !ButtonIsOn() || colorIndices.Count() < 2) return;
  StepColour(0, innerLamps);
  StepColour(1, outerLamps);
  blink = true;
}

void ColoredSpotlightController::SetConeAlpha(float alpha) {
  for (const Ref<SvgMeshInterface>& cone : outerSvgs) {
    if (cone) cone->SetAlpha(alpha);
  }
  for (const Ref<SvgMeshInterface>& cone : innerSvgs) {
    if (cone) cone->SetAlpha(alpha);
  }
}

void ColoredSpotlightController::Update() {
  const float step = Time::Delta();
  switch (fadeState) {
    case Fade::FadeOut:
      fadeAlpha -= step * fadeSpeed;
      if (fadeAlpha < 0) {
        fadeAlpha = 0;
        fadeState = Fade::None;
      }
      SetConeAlpha(fadeAlpha);
      break;
    case Fade::FadeIn:
      // With the default speed of 2 and limit of 0.9, a full fade takes 0.45 seconds.
      fadeAlpha += step * fadeSpeed;
      if (fadeAlpha > fadeMax) {
        fadeAlpha = fadeMax;
        fadeState = Fade::None;
      }
      SetConeAlpha(fadeAlpha);
      break;
    case Fade::None:
      if (!ButtonIsOn() || !blink || newColors.Count() < 2) break;
      timer += step * blinkSpeed;
      // Each cone carries the blend on from the colour the one before it was given.
      for (int i = 0; i < outerSvgs.Count(); ++i) {
        // The timer is a share of what is left, not of the whole way: at 0.1 and then 0.2, a
        // single cone has 0.9 * 0.8 = 0.72 of its change still to go.
        currentColor = Lerp(currentColor, newColors[0], timer).WithAlpha(kBlendAlpha);
        if (outerSvgs[i]) outerSvgs[i]->SetColor(currentColor);
        currentColor2 = Lerp(currentColor2, newColors[1], timer).WithAlpha(kBlendAlpha);
        if (innerSvgs[i]) innerSvgs[i]->SetColor(currentColor2);
      }
      if (timer >= 1) {
        blink = false;
        timer = 0;
      }
      break;
  }
}

}  // namespace kivo
