/*
 * Hang and unhang events set a flag and a candle for each peg, and Update polls those flags. The
 * event handlers open nothing themselves: Update compares the last completeness with the new one
 * and acts on the change. Opening ends in Reveal, reached either at once or through a camera move
 * whose callback checks completeness again.
 */
#include "puzzles/haunted_house/haunted_house_candle_puzzle.h"

#include "core/attaching/hook.h"
#include "core/audio/audio_manager.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"
#include "navigation/scrolling/scrolling_background.h"

namespace kivo {

REGISTER_STRUCT(HauntedHouseCandlePuzzle::CandleHookPair, Hook, Candle, Tag);
REGISTER_COMPONENT(HauntedHouseCandlePuzzle, ComponentContainer, candleHookPairs, objectToTapOnSuccess,
                   particlesOnSuccess, smokePuffTransform, onSuccessScrollPosX, activationSwitch);
REGISTER_SWITCHES(HauntedHouseCandlePuzzle, candleHookPairs, objectToTapOnSuccess);
REGISTER_STATE(HauntedHouseCandlePuzzle, wasPuzzleComplete, isPuzzleComplete);

// A peg and its candle

void HauntedHouseCandlePuzzle::CandleHookPair::OnEnabled(Subscriptions& subscribed) {
  if (!Hook) return;
  subscribed.To(Hook->OnHangObject, this, &CandleHookPair::OnHangObject);
  subscribed.To(Hook->OnUnhangObject, this, &CandleHookPair::OnUnhangObject);
}

bool HauntedHouseCandlePuzzle::CandleHookPair::ObjectMatchesRequirements(const Ref<ComponentContainer>& thing) const {
  return thing && thing->HasTag(Tag);
}

// The flag is cleared first, so a thing with the wrong tag, or none at all, leaves the peg
// unmatched.
void HauntedHouseCandlePuzzle::CandleHookPair::OnHangObject(Ref<ComponentContainer> hungObject) {
  HasMatchingHungObject = false;
  if (!ObjectMatchesRequirements(hungObject)) return;
  HasMatchingHungObject = true;
  // A lit candle stays as it is: the hooks report their paintings again at every load.
  if (Candle && !Candle->Tappable.IsOn()) Candle->Tappable.TurnOn(false, false);
}

// The flag falls whatever was taken down, but the candle goes out only if that thing carried the
// peg's tag.
void HauntedHouseCandlePuzzle::CandleHookPair::OnUnhangObject(Ref<ComponentContainer> unhungObject) {
  HasMatchingHungObject = false;
  if (ObjectMatchesRequirements(unhungObject) && Candle && Candle->Tappable.IsOn())
    Candle->Tappable.TurnOff(false, false);
}

// The puzzle

void HauntedHouseCandlePuzzle::OnEnable() {
  ComponentContainer::OnEnable();
  for (CandleHookPair& pair : candleHookPairs) pair.OnEnabled(Subscribed);
}

// The old result must be saved before the new one is worked out, and this may run just once per
// frame: a second call would make both values equal and hide the change from Update. An empty list
// of pairs counts as complete.
void HauntedHouseCandlePuzzle::UpdateSuccessState() {
  wasPuzzleComplete = isPuzzleComplete;
  isPuzzleComplete =
      std::ranges::all_of(candleHookPairs, [](const CandleHookPair& pair) { return pair.HasMatchingHungObject; });
}

void HauntedHouseCandlePuzzle::Update() {
  UpdateSuccessState();
  if (!objectToTapOnSuccess) return;
  if (isPuzzleComplete && !wasPuzzleComplete && !objectToTapOnSuccess->Tappable.IsOn()) {
    const Ref<ScrollingBackground> scroller = ScrollingBackground::GetInstance();
    // The glide needs a switch that is present and off, and a scroller to do the moving; if one of
    // these is lacking, the prop opens at once.
    if (activationSwitch && !activationSwitch->Tappable.IsOn() && scroller) {
      scroller->StartForceMoveCamera(onSuccessScrollPosX);
      scroller->OnCurrentForceMoveCameraComplete.Add(this, &HauntedHouseCandlePuzzle::OnCameraMoveFinishedWhenUnlocked);
    } else {
      Reveal();
    }
  } else if (wasPuzzleComplete && !isPuzzleComplete) {
    objectToTapOnSuccess->Tappable.TurnOff(false, false);
    if (particlesOnSuccess) particlesOnSuccess->Stop();
  }
}

void HauntedHouseCandlePuzzle::OnCameraMoveFinishedWhenUnlocked() {
  // A painting taken down while the camera moved leaves the panel shut.
  if (isPuzzleComplete) Reveal();
}

// Relies on objectToTapOnSuccess being set, which Update checks before it calls this or subscribes
// the camera callback.
void HauntedHouseCandlePuzzle::Reveal() {
  objectToTapOnSuccess->Tappable.TurnOn(false, false);
  if (particlesOnSuccess) particlesOnSuccess->Play();
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  if (!general) return;
  if (general->Pfx_PoofOnce && smokePuffTransform) {
    Instantiate(general->Pfx_PoofOnce, smokePuffTransform->Position(), Quaternion());
  }
  if (general->Sfx_Sparkle) AudioManager::Play(general->Sfx_Sparkle);
}

}  // namespace kivo
