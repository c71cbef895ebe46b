/*
 * A tap picks one of three effects, and Update then carries it through its stages: play, hold for
 * the delay, apply the result, wait for sound and particles to end, release the board. canBeTapped
 * being false is what marks a run in progress, and currentEffect points at the effect being run.
 * Lamp and light states are stored before an effect changes them and put back after the delay, or
 * earlier if the world is about to be saved.
 */
#include "puzzles/haunted_house/ouija_board.h"

#include "core/items/item.h"
#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "render/lighting/light_controller.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(OuijaBoard::StateEffect, Delay, OwnLightBrightness, ShouldSetAllLightsStates, LightStateToSetTo,
                LightChangeDelayRange, Sound, ShouldRevealHideTransform, Particles, ParticlesToSpawnOnTouchedTriggers);
REGISTER_COMPONENT(OuijaBoard, ObjectTrigger, hideTransform, touchParserToLock, ownLightBrightnessDefault, effectOnFail,
                   effectOnReveal, effectOnHide);
REGISTER_STATE(OuijaBoard, canBeTapped, isHideTransformHidden);

// An effect

void OuijaBoard::StateEffect::PlayEffects() {
  HasPlayedEffects = true;
  Sound.Play(-1, false);
  for (const Ref<ParticleSystem>& particles : Particles) {
    if (particles) particles->Play();
  }
}

// The board stays busy as long as the sound or one of the particle systems plays; empty particle
// slots are passed over.
bool OuijaBoard::StateEffect::IsPlayingEffects() const {
  return Sound.IsPlaying() || std::ranges::any_of(Particles, [](const Ref<ParticleSystem>& particles) {
           return particles && particles->IsPlaying();
         });
}

// The board

void OuijaBoard::OnEnable() {
  ObjectTrigger::OnEnable();
  item = GetComponent<Item>();
  if (item) {
    Subscribed.To(item->StatelessTappable.OnTapped, this, &OuijaBoard::OnTap);
    item->LightComponent.brightness = ownLightBrightnessDefault;
  }
  // Lights changed by a running effect go back to their stored states first, so that the passing
  // change does not end up in the save.
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &OuijaBoard::ResetAllLightStates);
  // The little friend hides again whenever the board wakes.
  SetHideTransformVisibility(true);
  LightController::CacheAllLights();
}

// Update may be stopped halfway through an effect and then never reach its own release, so the
// parser is freed here.
void OuijaBoard::OnDisable() {
  ObjectTrigger::OnDisable();
  if (touchParserToLock) touchParserToLock->TouchBusy = false;
}

void OuijaBoard::SetHideTransformVisibility(bool hide) {
  isHideTransformHidden = hide;
  if (hideTransform)
    hideTransform->SetLocalPosition(hide ? Vector3(hiddenLocalPosition.x, hiddenLocalPosition.y, 0) : Vector3());
  if (item) item->DepthSorting.CalculateBaseThickness();
}

bool OuijaBoard::CanHideOrReveal() const {
  if (!CurrentTriggersTouched.empty()) return true;
  // A pointer put into the board counts as well.
  for (const Ref<ObjectTrigger>& trigger : GetObject()->GetComponentsInChildren<ObjectTrigger>(Inactive::Include)) {
    // The search also finds the board's own trigger, which naturally has the same ID, so it must
    // be left out or the answer would be true every time.
    if (trigger.Get() != this && trigger->ID == ID) return true;
  }
  return false;
}

// Each state list runs parallel to its list of lights, and the reset pairs them by index. Empty
// entries are skipped before either list grows, which keeps the two in step.
void OuijaBoard::CacheLightStates() {
  ForgetLightStates();
  for (const Ref<SceneLamp>& lamp : LightController::CachedLamps()) {
    if (!lamp) continue;
    cachedSceneLamps.Add(lamp);
    cachedSceneLampStates.Add(lamp->Tappable.State);
  }
  for (const Ref<Item>& light : LightController::CachedItemLights()) {
    if (!light) continue;
    cachedItemLights.Add(light);
    cachedItemLightStates.Add(light->Tappable.State);
  }
}

void OuijaBoard::ForgetLightStates() {
  cachedSceneLamps.clear();
  cachedSceneLampStates.clear();
  cachedItemLights.clear();
  cachedItemLightStates.clear();
}

void OuijaBoard::ResetAllLightStates(bool /*pauseSaving*/) {
  for (int i = 0; i < cachedSceneLamps.Count(); ++i) {
    if (cachedSceneLamps[i]) cachedSceneLamps[i]->Tappable.SetState(cachedSceneLampStates[i], true, true);
  }
  for (int i = 0; i < cachedItemLights.Count(); ++i) {
    if (cachedItemLights[i]) cachedItemLights[i]->Tappable.SetState(cachedItemLightStates[i], true, true);
  }
}

void OuijaBoard::OnTap() {
  // The tap is not refused while an effect runs: the busy parser keeps the next ones away.
  if (touchParserToLock) touchParserToLock->TouchBusy = true;
  canBeTapped = false;
  // With no matching pointer the fail effect runs; with one, a hidden friend is revealed and a
  // visible one hides.
  currentEffect = CanHideOrReveal() ? (isHideTransformHidden ? &effectOnReveal : &effectOnHide) : &effectOnFail;
  currentEffect->CurrentTimeRunning = 0;
  if (currentEffect->ShouldSetAllLightsStates) {
    // Storing must come before the change, or the effect's own light state would be what is
    // restored later.
    CacheLightStates();
    LightController::SetAllLightsStates(currentEffect->LightStateToSetTo, false, currentEffect->LightChangeDelayRange);
  }
}

void OuijaBoard::Update() {
  ObjectTrigger::Update();
  if (canBeTapped || !currentEffect) return;
  StateEffect& effect = *currentEffect;
  // Sounds and particles start once per run; the flag is cleared again when the run ends.
  if (!effect.HasPlayedEffects) {
    effect.PlayEffects();
    if (effect.ParticlesToSpawnOnTouchedTriggers) {
      for (const Ref<ObjectTrigger>& trigger : CurrentTriggersTouched) {
        const Ref<PlaysetObject> piece = trigger ? trigger->GetComponent<PlaysetObject>() : nullptr;
        if (!piece || !piece->ScaleComponent.ScaleTransform) continue;
        const Ref<GameObject> scale = piece->ScaleComponent.ScaleTransform;
        const Ref<GameObject> made =
            Instantiate(effect.ParticlesToSpawnOnTouchedTriggers, scale->Position(), Quaternion());
        // The particles become children of the piece's scale object, so they move along with it
        // while keeping the pose they were made in.
        made->SetParent(scale, Keep::WorldPose);
        piece->DepthSorting.CalculateBaseThickness();
      }
    }
  }
  if (item) item->LightComponent.brightness = effect.OwnLightBrightness;
  // With Delay 2 and frames of 0.5 seconds, four frames bring the count to 2 and the fifth goes on
  // to the result. A delay of 0 passes straight through in the first frame.
  if (effect.CurrentTimeRunning < effect.Delay) {
    effect.CurrentTimeRunning += Time::Delta();
    return;
  }
  if (item) item->LightComponent.brightness = ownLightBrightnessDefault;
  // The fail effect leaves the friend as it was, whatever its own reveal flag says.
  if (&effect != &effectOnFail) SetHideTransformVisibility(!effect.ShouldRevealHideTransform);
  if (effect.ShouldSetAllLightsStates) ResetAllLightStates(false);
  // Until the effects end, each frame comes back to this point and applies the same brightness,
  // visibility and light states again.
  if (effect.IsPlayingEffects()) return;
  canBeTapped = true;
  if (touchParserToLock) touchParserToLock->TouchBusy = false;
  effect.HasPlayedEffects = false;
  // Emptied lists turn a later reset, such as the one before a save, into a no-op, so lights the
  // player has switched since then keep their state.
  ForgetLightStates();
}

void OuijaBoard::LateUpdate() {
  // The item's own switch mirrors whether the little friend is hidden.
  if (item)
    item->Tappable.State = isHideTransformHidden ? TappableObject::StateEnum::On : TappableObject::StateEnum::Off;
}

}  // namespace kivo
