/*
 * Watches the machine's buttons each late update and makes the fan, gauges, lamps, sounds and
 * glass door follow how many are on. `ManagedLateUpdate` compares each button with its piece's
 * `Active` and passes a change to `SetPuzzlePieceActive`, which keeps the old and new counts and
 * the time of the push. Fan and gauges are then eased between those two counts by the time since
 * that push, so the counts and the time have to change together.
 */
#include "puzzles/offices/machine_puzzle.h"

#include "core/update/behaviour_updater.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/scene_lamp.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(MachinePuzzle::PuzzlePiece, Button, Lamp, Gauge, Animator);
REGISTER_COMPONENT(MachinePuzzle, ComponentContainer, PuzzlePieces, WhileOnAudio_1, WhileOnAudio_2, WhileOnAudio_3,
                   WhileOnAudio_4, WhileOnAudio_5, OnStartAudio, WhileOnAudio, ExtraWhileOnAudio, OnStopAudio,
                   GlassDoor, Lever, MyBiggestFan, OnFinishedParticles, LightStringAnimator);
REGISTER_SWITCHES(MachinePuzzle, GlassDoor);
REGISTER_STATE(MachinePuzzle, activeAmount, oldActiveAmount, lastButtonActivated, currentFanSpeed);

void MachinePuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
}

void MachinePuzzle::Start() {
  // The door follows the buttons, never a finger.
  if (GlassDoor && GlassDoor->Tappable.TouchParser) GlassDoor->Tappable.TouchParser->TouchBusy = true;
}

float MachinePuzzle::FanSpeed(int activeButtons) {
  // Grows faster than the number of buttons: 0, 1, 2 and 3 buttons give 0.5, 3, 7.5 and 14. Even
  // with none on the fan keeps turning slowly.
  return FAN_BASESPEED * static_cast<float>(2 * activeButtons + 1) * static_cast<float>(activeButtons + 1);
}

void MachinePuzzle::ManagedLateUpdate() {
  ComponentContainer::ManagedLateUpdate();
  const float now = Time::Now();
  // The factor 0.5 spreads the change over two seconds. Going from one button to two, the speed is
  // 5.25 after one second, halfway between 3 and 7.5.
  currentFanSpeed = Lerp(FanSpeed(oldActiveAmount), FanSpeed(activeAmount), Clamp01(0.5f * (now - timeLastButtonPush)));
  if (MyBiggestFan) {
    const Vector3 angles = MyBiggestFan->LocalEulerAngles();
    MyBiggestFan->SetLocalEulerAngles(Vector3(angles.x, angles.y, angles.z + currentFanSpeed));
  }
  oldEulerZ = GAUGE_START_ROTATION + GAUGE_INCREASE_PER_BUTTON * static_cast<float>(oldActiveAmount);
  // More buttons mean a smaller angle: 28 with one on, 6 with two.
  newEulerZ = GAUGE_START_ROTATION + GAUGE_INCREASE_PER_BUTTON * static_cast<float>(activeAmount);
  for (int index = 0; index < PuzzlePieces.Count(); ++index) {
    PuzzlePiece& piece = PuzzlePieces[index];
    // Reading the state rather than listening for taps catches a button however it was switched. A
    // piece without a button counts as not pressed, so the full count cannot be reached with one
    // in the list.
    const bool pressed = piece.Button && piece.Button->Tappable.IsOn();
    if (!piece.Active && pressed) {
      SetPuzzlePieceActive(true, piece, index);
    } else if (piece.Active && !pressed) {
      SetPuzzlePieceActive(false, piece, index);
    }
    if (!piece.Gauge) continue;
    float angle;
    if (piece.Active) {
      piece.LastTimeActive = now;
      // The gauge just switched on starts from rest while the others go on from the old count's
      // angle. When a second button comes on, its gauge swings from 50 to 6 and the first from 28
      // to 6, both within a second.
      const float from = index == lastButtonActivated ? GAUGE_START_ROTATION : oldEulerZ;
      angle = Lerp(from, newEulerZ, Clamp01(now - timeLastButtonPush)) +
              Random::Range(GAUGE_FLICKER_MIN, GAUGE_FLICKER_MAX);
      // Kept with its flicker, so that the fall back to rest, which takes a second, starts where
      // the needle was last seen.
      piece.LastEulerZActive = angle;
    } else {
      angle = Lerp(piece.LastEulerZActive, GAUGE_START_ROTATION, Clamp01(now - piece.LastTimeActive));
    }
    const Vector3 angles = piece.Gauge->LocalEulerAngles();
    piece.Gauge->SetLocalEulerAngles(Vector3(angles.x, angles.y, angle));
  }
  if (GlassDoor) {
    // Comparing with the door's own state makes the door and particles change once per crossing
    // instead of every frame.
    if (activeAmount == PuzzlePieces.Count() && !GlassDoor->Tappable.IsOn()) {
      GlassDoor->Tappable.TurnOn(false, false);
      if (OnFinishedParticles) OnFinishedParticles->Play();
    } else if (activeAmount < PuzzlePieces.Count() && GlassDoor->Tappable.IsOn()) {
      GlassDoor->Tappable.TurnOff(false, false);
      if (OnFinishedParticles) OnFinishedParticles->Stop();
    }
  }
  if (Lever && LightStringAnimator) {
    // Comes after the door's step, so while the lever is off, particles started there in the same
    // frame are stopped again.
    if (!Lever->Tappable.IsOn()) {
      if (OnFinishedParticles) OnFinishedParticles->Stop();
      if (!LightStringAnimator->IsPlaying) LightStringAnimator->Play(1.0f);
    } else if (LightStringAnimator->IsPlaying) {
      LightStringAnimator->Stop(0);
    }
  }
}

void MachinePuzzle::SetPuzzlePieceActive(bool active, PuzzlePiece& piece, int index) {
  piece.Active = active;
  const int before = activeAmount;
  // Taken before the count changes, as the easing runs from this count to the new one.
  // `lastButtonActivated` is set on switching off as well.
  oldActiveAmount = activeAmount;
  lastButtonActivated = index;
  activeAmount += active ? 1 : -1;
  timeLastButtonPush = Time::Now();
  if (piece.Lamp) active ? piece.Lamp->Tappable.TurnOn(false, false) : piece.Lamp->Tappable.TurnOff(false, false);
  if (piece.Animator) active ? piece.Animator->Play(1.0f) : piece.Animator->Stop();
  if (activeAmount == 0 && before == 1) {
    OnStartAudio.Stop();
    WhileOnAudio.Stop();
    ExtraWhileOnAudio.Stop();
    OnStopAudio.Play(-1, false);
  } else if (activeAmount == 1 && before == 0) {
    OnStopAudio.Stop();
    ExtraWhileOnAudio.Stop();
    OnStartAudio.Play(-1, false);
    WhileOnAudio.Parameters.Clip = WhileOnAudio_1;
    const Ref<AudioClip>& started = OnStartAudio.Parameters.Clip;
    // The hum is delayed by the length of the start sound, so it sets in as that one ends.
    WhileOnAudio.Parameters.Delay = started ? started->Length() : 0;
    WhileOnAudio.Play(-1, false);
  } else if (activeAmount >= 2) {
    OnStartAudio.Stop();
    OnStopAudio.Stop();
    ExtraWhileOnAudio.Stop();
    const Ref<AudioClip> hums[] = {WhileOnAudio_2, WhileOnAudio_3, WhileOnAudio_4, WhileOnAudio_5};
    // The base hum plays on while this second layer is swapped: two buttons take the first entry,
    // `WhileOnAudio_2`, and five take the last. Beyond five the index would leave the array, so
    // the clip stays as it is and is started again.
    if (activeAmount <= 5) ExtraWhileOnAudio.Parameters.Clip = hums[activeAmount - 2];
    ExtraWhileOnAudio.Play(-1, false);
  }
}

}  // namespace kivo
