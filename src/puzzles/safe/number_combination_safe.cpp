/*
 * Each release inside a digit button's area steps its digit and raises an event, on which the safe
 * compares the digits with the unlock numbers. The result picks the look of the buttons and starts
 * a routine that trades the lock for the door or back. The buttons stay busy while that routine
 * waits for animations and sounds. At start the same path runs silently, so the safe takes the
 * pose of its digits without waiting.
 */
#include "puzzles/safe/number_combination_safe.h"

#include "engine/base/log.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(NumberCombinationSafe::NumberAnimations, AnimationLocked, AnimationUnlocked);
REGISTER_STRUCT(NumberCombinationSafe::NumberButton, button, unlockNumber, tapSound);
REGISTER_COMPONENT(NumberCombinationSafe, ComponentContainer, numberAnimations, buttons, doorLock, door, contents);
REGISTER_SWITCHES(NumberCombinationSafe, doorLock, door);

// The buttons

void NumberCombinationSafe::NumberButton::Enable(const Ref<NumberCombinationSafe>& safe) {
  owner = safe;
  if (!button) return;
  touchInputParser = button->GetComponent<TouchInputParser>();
  animator = button->GetComponentInChildren<MeshAnimator>(Inactive::Include);
  if (touchInputParser) {
    safe->Subscribed.To(touchInputParser->OnPick, this, &NumberButton::OnPick);
    safe->Subscribed.To(touchInputParser->OnRelease, this, &NumberButton::OnRelease);
  }
}

void NumberCombinationSafe::NumberButton::OnPick(const VTouch& /*touch*/, bool insideTouchArea) {
  if (insideTouchArea && animator) animator->Jump(1);
}

void NumberCombinationSafe::NumberButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  // A finger that slides off before the release cancels the press: the resting frame returns and
  // the digit stays.
  if (!insideTouchArea) {
    if (animator) animator->Jump(0);
    return;
  }
  tapSound.Play(-1, false);
  // The digit wraps after 9: (9 + 1) % 10 gives 0.
  selectedNumber = (selectedNumber + 1) % DIGIT_COUNT;
  // The safe answers by redrawing the buttons, which also takes this one from its pressed frame
  // back to frame 0.
  OnIncrementNumber();
}

void NumberCombinationSafe::NumberButton::UpdateAnimationAsset(bool isUnlocked) {
  // The setter takes any number, so the range is checked here before it serves as an index.
  if (!animator || !owner || selectedNumber < 0 || selectedNumber >= owner->numberAnimations.Count()) return;
  const NumberAnimations& look = owner->numberAnimations[selectedNumber];
  const Ref<MeshAnimationAsset>& asset = isUnlocked ? look.AnimationUnlocked : look.AnimationLocked;
  animator->SetAnimation(asset);
  animator->AnimationAsset = asset;
  animator->Jump(0, 0);
}

void NumberCombinationSafe::NumberButton::Lock() {
  if (touchInputParser) touchInputParser->TouchBusy = true;
}

void NumberCombinationSafe::NumberButton::Unlock() {
  if (touchInputParser) touchInputParser->TouchBusy = false;
}

// The safe

void NumberCombinationSafe::OnValidate() {
  ComponentContainer::OnValidate();
  // A list of any other length is replaced by ten blank entries, and the looks in it are lost. The
  // digit lookup below counts on the ten entries.
  if (numberAnimations.Count() != DIGIT_COUNT) numberAnimations = List<NumberAnimations>(DIGIT_COUNT);
  for (int i = 0; i < buttons.Count(); ++i) {
    const NumberButton& entry = buttons[i];
    if (!entry.button) continue;
    if (!entry.button->GetComponent<TouchInputParser>()) Log::Error("Button needs a TouchInputParser!");
    if (!entry.button->GetComponentInChildren<MeshAnimator>(Inactive::Include))
      Log::Error("Button needs a MeshAnimator!");
    const int digit = entry.unlockNumber;
    // The range tests come first, so the lookup runs only with a digit from 0 to 9.
    if (digit < 0 || digit >= DIGIT_COUNT || !numberAnimations[digit].AnimationUnlocked) {
      Log::Error("Button #{} is missing an unlocked state animation for its unlock number ({})!", i, digit);
    }
  }
}

void NumberCombinationSafe::OnEnable() {
  ComponentContainer::OnEnable();
  const Ref<NumberCombinationSafe> self(this);
  for (NumberButton& entry : buttons) {
    entry.Enable(self);
    Subscribed.To(entry.OnIncrementNumber, this, &NumberCombinationSafe::OnIncrementNumber);
  }
}

void NumberCombinationSafe::Start() { UpdateButtonGraphics(true); }

void NumberCombinationSafe::OnIncrementNumber() { UpdateButtonGraphics(false); }

// With no buttons at all this is true, and the safe counts as unlocked.
bool NumberCombinationSafe::IsUnlocked() const {
  return std::ranges::all_of(buttons,
                             [](const NumberButton& entry) { return entry.selectedNumber == entry.unlockNumber; });
}

void NumberCombinationSafe::UpdateButtonGraphics(bool silently) {
  // Worked out once for the whole row: a single wrong digit gives every button its locked look.
  const bool unlocked = IsUnlocked();
  for (NumberButton& entry : buttons) entry.UpdateAnimationAsset(unlocked);
  // Started on every call, also when nothing changes: the buttons stay busy while the lock moves.
  StartRoutine(unlocked ? UnlockSafe(silently) : LockSafe(silently));
}

void NumberCombinationSafe::SetButtonsLocked(bool locked) {
  for (NumberButton& entry : buttons) locked ? entry.Lock() : entry.Unlock();
}

void NumberCombinationSafe::ShowLock(bool locked) {
  if (doorLock) doorLock->GetObject()->SetActive(locked);
  if (door) door->GetObject()->SetActive(!locked);
  if (contents) {
    Vector3 position = contents->GetObject()->LocalPosition();
    // Only the height changes; x and z keep their values from the scene.
    position.y = locked ? kContentsLockedY : 0;
    contents->GetObject()->SetLocalPosition(position);
    contents->DepthSorting.CalculateBaseThickness();
  }
}

Routine NumberCombinationSafe::LockSafe(bool silently) {
  SetButtonsLocked(true);
  // The door closes while its object is still active; `ShowLock` hides it afterwards. The other
  // order would cut off the closing animation.
  if (door && door->Tappable.IsOn()) {
    door->Tappable.TurnOff(silently, false);
    if (!silently) {
      while (door->Tappable.Animator && door->Tappable.Animator->IsPlaying) co_await NextFrame();
    }
  }
  // The lock's object has to be active before it moves into its locked pose, or the movement would
  // not be seen.
  ShowLock(true);
  if (doorLock) {
    // A lock that is already on is not turned on again, but a movement or sound still running is
    // waited for.
    if (!doorLock->Tappable.IsOn()) doorLock->Tappable.TurnOn(silently, false);
    if (!silently) {
      while ((doorLock->Tappable.Animator && doorLock->Tappable.Animator->IsPlaying) ||
             doorLock->Tappable.TurnOnSound.IsPlaying()) {
        co_await NextFrame();
      }
    }
  }
  SetButtonsLocked(false);
}

// The mirror of `LockSafe`: the lock opens in full view, and only then does the door take its
// place. The door is made active here but not turned on. A silent call reaches no wait and runs
// through in one go.
Routine NumberCombinationSafe::UnlockSafe(bool silently) {
  SetButtonsLocked(true);
  if (doorLock) {
    if (doorLock->Tappable.IsOn()) doorLock->Tappable.TurnOff(silently, false);
    if (!silently) {
      while ((doorLock->Tappable.Animator && doorLock->Tappable.Animator->IsPlaying) ||
             doorLock->Tappable.TurnOffSound.IsPlaying()) {
        co_await NextFrame();
      }
    }
  }
  ShowLock(false);
  SetButtonsLocked(false);
}

}  // namespace kivo
