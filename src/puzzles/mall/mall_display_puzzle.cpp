/*
 * Compares button presses with `buttonCombination` and, when the last one fits, opens the movers,
 * brings in the surfaces and locks the buttons. A release inside a button leads to `OnButtonTap`,
 * whose first right press starts a timer that `Update` counts down. Running out of time and
 * tapping the reset button both end in `OnButtonResetTap`, which closes what is open and unlocks
 * the buttons. The surfaces leave later, when the first mover reports that it has moved back.
 */
#include "puzzles/mall/mall_display_puzzle.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "core/objects/component_container.h"
#include "engine/base/log.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(MallDisplayPuzzle::EmojiButton, button, index, buttonSound);
REGISTER_COMPONENT(MallDisplayPuzzle, Behaviour, movers, buttons, buttonReset, onFinishedSound, buttonCombination,
                   timeLimit, surfacesParentObject);
REGISTER_SWITCHES(MallDisplayPuzzle, movers);
REGISTER_STATE(MallDisplayPuzzle, currentCombinationIndex, combinationTimer);

// A button

void MallDisplayPuzzle::EmojiButton::Enable(MallDisplayPuzzle* display) {
  owner = display;
  if (!button) return;
  touchInputParser = button->GetComponent<TouchInputParser>();
  animator = button->GetComponentInChildren<MeshAnimator>(Inactive::Include);
  // Without a parser the button gets no subscriptions, so it can neither be pressed nor count
  // towards the combination.
  if (!touchInputParser) return;
  display->Subscribed.To(touchInputParser->OnPick, this, &EmojiButton::OnPick);
  display->Subscribed.To(touchInputParser->OnRelease, this, &EmojiButton::OnRelease);
}

void MallDisplayPuzzle::EmojiButton::OnPick(const VTouch& /*touch*/, bool insideTouchArea) {
  if (!insideTouchArea) return;
  if (animator) animator->Jump(1);
  // Stopping first makes a quick second press sound afresh.
  buttonSound.Stop();
  buttonSound.Play(-1, false);
}

void MallDisplayPuzzle::EmojiButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  // The picture springs back even when the finger has slid off, but only a release inside counts
  // as a press.
  if (animator) animator->Jump(0);
  if (insideTouchArea && owner) owner->OnButtonTap(index);
}

void MallDisplayPuzzle::EmojiButton::SetLocked(bool locked) {
  if (touchInputParser) touchInputParser->TouchBusy = locked;
}

// The display

void MallDisplayPuzzle::OnValidate() {
  for (const EmojiButton& entry : buttons) {
    if (!entry.button) continue;
    if (!entry.button->GetComponent<TouchInputParser>()) Log::Error("Button needs a TouchInputParser!");
    if (!entry.button->GetComponentInChildren<MeshAnimator>(Inactive::Include))
      Log::Error("Button needs a MeshAnimator!");
  }
}

void MallDisplayPuzzle::OnEnable() {
  for (EmojiButton& entry : buttons) entry.Enable(this);
  if (buttonReset) Subscribed.To(buttonReset->StatelessTappable.OnTapped, this, &MallDisplayPuzzle::OnButtonResetTap);
  // Waiting for the move back keeps the shelves in place until the display has closed in front of
  // them. Only the first mover is listened to.
  if (!movers.empty() && movers[0])
    Subscribed.To(movers[0]->Mover.OnMoveBackFinished, this, &MallDisplayPuzzle::HideSurfaces);
}

void MallDisplayPuzzle::SetButtonsTouchLocked(bool locked) {
  for (EmojiButton& entry : buttons) entry.SetLocked(locked);
}

void MallDisplayPuzzle::ShowSurfaces() {
  if (!surfacesParentObject) return;
  surfacesParentObject->GetObject()->SetLocalPosition(Vector3());
  // Brought from far away, the shelves take their place in the depth order where they now stand: sorted where they
  // waited, they would lie behind the window's back and nothing could be put on them.
  surfacesParentObject->DepthSorting.Sort();
  surfacesParentObject->DepthSorting.CalculateBaseThickness();
}

void MallDisplayPuzzle::HideSurfaces() {
  if (surfacesParentObject) surfacesParentObject->GetObject()->SetLocalPosition(Vector3(kHiddenAway, kHiddenAway, 0));
}

// With the combination 2, 0, 1, the presses 2, 0, 1 take the index to 3, the count, and the
// display opens. After 2, 2 the index is 0 again, and the next press has to be another 2.
void MallDisplayPuzzle::OnButtonTap(int index) {
  const int k = currentCombinationIndex;
  // A wrong press starts over, and does not count as the first of the next try; the timer runs on.
  if (k >= buttonCombination.Count() || index != buttonCombination[k]) {
    currentCombinationIndex = 0;
    return;
  }
  // The limit covers the whole sequence, not each press: with `timeLimit` 2 the last button must
  // follow within two seconds of the first.
  if (k == 0) combinationTimer = timeLimit;
  currentCombinationIndex = k + 1;
  if (currentCombinationIndex < buttonCombination.Count()) return;
  // Stops the countdown, which would otherwise run out and close the display that has just opened.
  combinationTimer = 0;
  onFinishedSound.Play(-1, false);
  // Replays the combination as a chain of flashes: the third button lights at 0.2 seconds and goes
  // dark at 0.3, just as a fourth would light. Entries that match no button are skipped.
  for (int i = 0; i < buttonCombination.Count(); ++i) {
    const int button = buttonCombination[i];
    if (button >= 0 && button < buttons.Count()) {
      StartRoutine(AnimateButton(buttons[button].GetAnimator(), kFlashStep * static_cast<float>(i)));
    }
  }
  for (const Ref<Character>& character : FindAllInScene<Character>()) {
    if (character->FaceAnimator)
      character->FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Surprised, kSurprisedSeconds);
  }
  // The surfaces are in place before the movers start, so the opening display already has them
  // behind it.
  ShowSurfaces();
  SetButtonsTouchLocked(true);
  for (const Ref<EffectObject>& mover : movers) {
    if (mover && !mover->Tappable.IsOn()) mover->Tappable.TurnOn(false, false);
  }
}

// Also runs on a timeout, when the movers are normally still shut; the test for on then leaves
// them alone and only the progress is cleared.
void MallDisplayPuzzle::OnButtonResetTap() {
  for (const Ref<EffectObject>& mover : movers) {
    if (mover && mover->Tappable.IsOn()) mover->Tappable.TurnOff(false, false);
  }
  currentCombinationIndex = 0;
  SetButtonsTouchLocked(false);
}

void MallDisplayPuzzle::Update() {
  // Zero or below means no try is being timed, so a timeout resets once and then rests.
  if (combinationTimer <= 0) return;
  combinationTimer -= Time::Delta();
  if (combinationTimer <= 0) OnButtonResetTap();
}

Routine MallDisplayPuzzle::AnimateButton(Ref<MeshAnimator> animator, float delayUntilStart) {
  co_await Seconds(delayUntilStart);
  if (animator) animator->Jump(1);
  co_await Seconds(kFlashStep);
  if (animator) animator->Jump(0);
}

}  // namespace kivo
