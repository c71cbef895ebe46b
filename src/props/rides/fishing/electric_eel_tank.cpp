/*
 * Turns the presence of an eel into a charge between 0 and 1, and the charge into lit bars and a
 * pool party. The attach and detach events of the surface beside it set theEelIsInTheTank, and
 * Update raises or lowers the charge accordingly. RefreshPowerupState acts only when the number of
 * lit bars changes, and calls SetParty when the party has to begin or end.
 */
#include "props/rides/fishing/electric_eel_tank.h"

#include "characters/rig/face_expression.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/animation/tweens.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "props/rides/fishing/electric_eel.h"
#include "render/effects/glow_in_the_dark.h"
#include "render/lighting/scene_lamp.h"
#include "world/bobbing/bob_stuff_on_surface_modifiable.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(ElectricEelTank, Component, powerupCurve, powerupBarStates, poolParty, powerupWobbler, surfaceBob,
                   discoBallMover, discoBallLamp, glowInTheDark, discoLoop, generatorLoop, panelBlipSound,
                   turnOffSound);
REGISTER_SWITCHES(ElectricEelTank, discoBallLamp);
REGISTER_STATE(ElectricEelTank, theEelIsInTheTank, powerupValue, currentPowerupState, isPoolParty);

void ElectricEelTank::Awake() { surface = GetComponent<WorldSurface>(); }

void ElectricEelTank::OnEnable() {
  if (!surface) return;
  Subscribed.To(surface->OnAttachPost, this, &ElectricEelTank::CheckForAddedEel);
  Subscribed.To(surface->OnDetachPost, this, &ElectricEelTank::CheckForRemovedEel);
}

// An eel that is already in the tank counts as fully charged, so the scene opens with the charge
// at 1 instead of building it up.
void ElectricEelTank::Start() {
  if (!surface) return Log::Error("{} needs a WorldSurface beside it", Name());
  const Ref<ElectricEel> eel = surface->GetComponentInChildren<ElectricEel>();
  theEelIsInTheTank = eel != nullptr;
  if (eel) {
    powerupValue = 1;
    eel->AddedToTank();
  }
  RefreshPowerupState(true);
}

void ElectricEelTank::CheckForAddedEel(Ref<ComponentContainer> thing) {
  if (!thing) return;
  if (const Ref<ElectricEel> eel = thing->GetComponent<ElectricEel>()) {
    theEelIsInTheTank = true;
    eel->AddedToTank();
  }
}

void ElectricEelTank::CheckForRemovedEel(Ref<ComponentContainer> thing) {
  // Other things leave the surface too; only one that carries an ElectricEel cuts the power.
  if (!theEelIsInTheTank || !thing) return;
  if (const Ref<ElectricEel> eel = thing->GetComponent<ElectricEel>()) {
    theEelIsInTheTank = false;
    eel->RemovedFromTank();
  }
}

void ElectricEelTank::Update() {
  const float step = Time::Delta();
  // Both speeds are added, so POWERDOWN_SPEED has to be negative for the charge to fall.
  powerupValue = Clamp01(powerupValue + step * (theEelIsInTheTank ? POWERUP_SPEED : POWERDOWN_SPEED));
  RefreshPowerupState(false);
  if (powerupWobbler) {
    // A new random scale each frame makes the shaking; without an eel the scale returns to one, so
    // no distortion stays behind.
    const Vector3 scale = theEelIsInTheTank ? Vector3(Random::Range(1 - WOBBLE_X, 1 + WOBBLE_X),
                                                      Random::Range(1 - WOBBLE_Y, 1 + WOBBLE_Y), 1)
                                            : Vector3::One();
    powerupWobbler->SetLocalScale(scale);
  }
  generatorLoop.SetIntensity(powerupValue);
}

void ElectricEelTank::RefreshPowerupState(bool isFromSceneStartup) {
  const int bars = powerupBarStates.Count();
  // Rounds down to whole bars: with 5 bars, a curve value of 0.5 gives 2.5 and lights 2. The last
  // bar needs the curve to reach 1.
  const int state = FloorToInt(LerpUnclamped(0.0f, static_cast<float>(bars), powerupCurve.Evaluate(powerupValue)));
  // Update calls this every frame, and this return keeps the blip and the party switch to one for
  // each change of the bars.
  if (state == currentPowerupState) return;
  currentPowerupState = state;
  for (int i = 0; i < bars; ++i) {
    if (powerupBarStates[i]) powerupBarStates[i]->SetActive(i < state);
  }
  if (!isFromSceneStartup) {
    if (panelBlipSound) {
      // The pitch follows the share of lit bars: 2 of 5 lies 0.4 of the way from the lowest to the
      // highest.
      const float fill = bars > 0 ? static_cast<float>(state) / bars : 0;
      AudioManager::Play(
          AudioParams::Create(panelBlipSound, GetObject(),
                              {.Volume = kBlipVolume, .Pitch = LerpUnclamped(BLIP_PITCH_MIN, BLIP_PITCH_MAX, fill)}),
          true);
    }
    // Goes on only when the party must change. With 5 bars, falling from 5 to 4 ends it, while
    // falling from 4 to 3 returns here. At scene start the test is skipped, so that the props are
    // set for either case.
    if ((isPoolParty && state == bars) || (!isPoolParty && state < bars)) return;
  }
  SetParty(state == bars, isFromSceneStartup);
}

// Sets the decoration, bobbing, faces, ball, lamp, music and glow together, so they cannot
// disagree about the party.
void ElectricEelTank::SetParty(bool party, bool isFromSceneStartup) {
  isPoolParty = party;
  if (poolParty) {
    poolParty->SetActive(party);
    if (const Ref<ComponentContainer> decoration = poolParty->GetComponent<ComponentContainer>()) {
      decoration->DepthSorting.CalculateBaseThickness();
      decoration->DepthSorting.Sort();
    }
  }
  if (surfaceBob) {
    surfaceBob->SetValues(party ? BOB_LENGTH_DISCO : BOB_LENGTH_NORMAL, party ? BOB_SPEED_DISCO : BOB_SPEED_NORMAL);
    surfaceBob->ForceFacialExpression = party;
    surfaceBob->FacialExpression = party ? FaceExpressionEnum::Happy : FaceExpressionEnum::Neutral;
  }
  if (discoBallMover) {
    // A party that flips while the ball is still moving would otherwise leave two tweens pulling
    // at the same height.
    discoBallTween.Kill();
    discoBallTween = Tweens::LocalMoveY(discoBallMover, party ? 0 : DISCO_BALL_HIDDEN_POSITION_Y, DISCO_BALL_ANIM_TIME)
                         .SetEase(Ease::InOutCubic);
  }
  if (party) {
    if (discoBallLamp) discoBallLamp->Tappable.TurnOn(true);
    discoLoop.Play();
  } else {
    if (discoBallLamp) discoBallLamp->Tappable.TurnOff(true);
    discoLoop.Stop();
    // A scene that merely starts without a party makes no turn-off sound.
    if (!isFromSceneStartup && turnOffSound.Clip) AudioManager::Play(AudioParams::Create(GetObject(), turnOffSound));
  }
  if (glowInTheDark) glowInTheDark->SetGlow(party);
}

}  // namespace kivo
