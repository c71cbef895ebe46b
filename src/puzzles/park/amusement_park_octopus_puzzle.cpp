/*
 * Turns a prop on once each listed container holds its wanted item, and off again when one is
 * missing. Each attach or detach recounts the conditions; a full count starts the `TurnOn`
 * routine, which shakes, plays the opening sound and then switches the prop. `turnOnRoutine` also
 * marks that an opening was begun, so it decides whether a shortfall is a closing, with its sound,
 * or just an unfinished puzzle.
 */
#include "puzzles/park/amusement_park_octopus_puzzle.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

REGISTER_STRUCT(AmusementParkOctopusPuzzle::IDComponentRefStruct, OriginalScene, SceneID);
REGISTER_STRUCT(AmusementParkOctopusPuzzle::WinCondition, Container, CorrectItemID);
REGISTER_COMPONENT(AmusementParkOctopusPuzzle, Behaviour, winConditions, tappableToTrigger, onProgressShake, onWinShake,
                   openSfx, closeSfx, feedbackSfx);
REGISTER_SWITCHES(AmusementParkOctopusPuzzle, tappableToTrigger);
REGISTER_STATE(AmusementParkOctopusPuzzle, winConditionsFulfilledCount);

void AmusementParkOctopusPuzzle::Start() {
  // Items already lying in the containers are counted here, before the first change is reported.
  UpdateOnOffState();
  // These stay for as long as the puzzle does.
  for (const WinCondition& condition : winConditions) {
    if (!condition.Container) continue;
    condition.Container->DepthSorting.OnAttachPost.Add(this, &AmusementParkOctopusPuzzle::HandleAddOrRemoveContents);
    condition.Container->DepthSorting.OnDetachPost.Add(this, &AmusementParkOctopusPuzzle::HandleAddOrRemoveContents);
  }
}

// One matching item is enough, whatever else lies in the container. A condition without a
// container is never met, so it keeps the prop off.
bool AmusementParkOctopusPuzzle::IsFulfilled(const WinCondition& condition) const {
  if (!condition.Container) return false;
  const IDcomponent& wanted = condition.CorrectItemID;
  return std::ranges::any_of(condition.Container->ListContents(),
                             [&](const Ref<Item>& item) { return item && item->ID() == wanted; });
}

void AmusementParkOctopusPuzzle::HandleAddOrRemoveContents(Ref<ComponentContainer> /*attachedOrDetached*/) {
  UpdateOnOffState();
}

void AmusementParkOctopusPuzzle::UpdateOnOffState() {
  // The old count tells progress from loss. With three conditions, going from 1 to 2 shakes and
  // plays the feedback, while going from 3 to 2 closes without it.
  const int before = winConditionsFulfilledCount;
  winConditionsFulfilledCount = static_cast<int>(
      std::ranges::count_if(winConditions, [this](const WinCondition& condition) { return IsFulfilled(condition); }));
  if (winConditionsFulfilledCount == winConditions.Count()) {
    // The routine before is stopped first, so that only the newest can turn the prop on.
    turnOnRoutine.Stop();
    turnOnRoutine = StartRoutine(TurnOn());
    return;
  }
  if (turnOnRoutine) {
    // Stopping the routine also covers an item taken out during the opening shake: the prop is
    // then not switched on afterwards. Clearing the handle keeps later changes from playing the
    // closing sound again.
    turnOnRoutine.Stop();
    turnOnRoutine = nullptr;
    PlayOpenOrClose(closeSfx);
    if (onProgressShake) onProgressShake->StopShaking();
    if (onWinShake) onWinShake->StopShaking();
  }
  SetTappableState(false);
  if (winConditionsFulfilledCount > before) {
    if (onProgressShake) onProgressShake->ShakeForDuration();
    AudioManager::Play(AudioParams::Create(GetObject(), feedbackSfx));
  }
}

void AmusementParkOctopusPuzzle::PlayOpenOrClose(const AudioParameters& sound) {
  // Opening and closing share one handle, so each cuts the other off. The stop must come before
  // the handle is replaced, or the sound still playing could no longer be reached through it.
  AudioManager::Stop(openCloseAudioParams);
  openCloseAudioParams = AudioParams::Create(GetObject(), sound);
  AudioManager::Play(openCloseAudioParams);
}

Routine AmusementParkOctopusPuzzle::TurnOn() {
  if (onWinShake) onWinShake->ShakeForDuration();
  PlayOpenOrClose(openSfx);
  // The prop turns on only when the shake's time is over; without a shake the wait is zero
  // seconds.
  co_await Seconds(onWinShake ? onWinShake->GetDuration() : 0);
  SetTappableState(true);
}

void AmusementParkOctopusPuzzle::SetTappableState(bool on) {
  if (!tappableToTrigger) return;
  const TappableObject::StateEnum state = TappableObject::StateFor(on);
  // The prop may carry several tappables, so each is brought to the state; those already in it are
  // left alone, which makes repeated calls harmless.
  for (const Ref<KivoComponent>& part : tappableToTrigger->Components()) {
    const Ref<TappableObject> tappable = part.As<TappableObject>();
    if (tappable && tappable->State != state) tappable->SetState(state, false, true);
  }
}

}  // namespace kivo
