/*
 * Counts hundredths of a second by stepping a row of digit animations, with no stored total: the
 * digits' current frames are the time. ManagedUpdate turns elapsed time into whole hundredths, and
 * IncreaseFrameLooping adds them to the first digit and carries upward; a carry out of the last
 * digit stops the watch at its highest. The start and reset handlers pass their result to
 * synchedTimer through setters that do not pass it on, so two watches may name each other without
 * calling in circles.
 */
#include "props/rides/ski/stopwatch_timer.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "interactions/tappables/animation_switcher.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_COMPONENT(StopwatchTimer, ComponentContainer, synchedTimer, numberAnimators, timerStartButton,
                   timerResetButton);
REGISTER_STATE(StopwatchTimer, isRunning, reachedLimit, timePassed);
REGISTER_RECORD(StopwatchTimer, StopwatchTimer::SerializableStopwatchTimer, 35);

void StopwatchTimer::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  startButtonAnimSwitcher = timerStartButton ? timerStartButton->GetComponent<AnimationSwitcher>() : nullptr;
  if (timerStartButton)
    Subscribed.To(timerStartButton->StatelessTappable.OnTapped, this, &StopwatchTimer::StartStopTimer);
  if (timerResetButton) Subscribed.To(timerResetButton->StatelessTappable.OnTapped, this, &StopwatchTimer::ResetTimer);
}

void StopwatchTimer::Start() { ShowRunning(isRunning); }

void StopwatchTimer::ShowRunning(bool running) {
  if (startButtonAnimSwitcher) startButtonAnimSwitcher->SwitchInstant(running ? 1 : 0);
}

void StopwatchTimer::StartStopTimer() {
  // At the limit the digits still show their highest, so the next start first puts both rows to
  // zero; otherwise the first hundredth would overflow again.
  if (reachedLimit) {
    reachedLimit = false;
    for (int i = 0; i < numberAnimators.Count(); ++i) {
      if (numberAnimators[i]) numberAnimators[i]->Jump(0, 0);
      if (synchedTimer && i < synchedTimer->numberAnimators.Count() && synchedTimer->numberAnimators[i]) {
        synchedTimer->numberAnimators[i]->Jump(0, 0);
      }
    }
  }
  isRunning = !isRunning;
  // The partner is given the new state and not toggled, so the two agree even if they differed
  // before.
  if (synchedTimer) synchedTimer->SetIsRunning(isRunning);
}

void StopwatchTimer::SetIsRunning(bool running) {
  isRunning = running;
  ShowRunning(running);
}

void StopwatchTimer::JumpAllTo(bool highest) {
  for (const Ref<MeshAnimator>& digit : numberAnimators) {
    if (digit) digit->Jump(highest ? digit->LastIndex() : 0, 0);
  }
}

void StopwatchTimer::ResetTimer() {
  SetReset();
  if (synchedTimer) synchedTimer->SetReset();
}

void StopwatchTimer::SetReset() {
  JumpAllTo(false);
  isRunning = false;
  ShowRunning(false);
}

void StopwatchTimer::SetMaxNumber() {
  SetIsRunning(false);
  if (synchedTimer) {
    // The partner's flag is set here, while this watch's own is set by IncreaseFrameLooping after
    // the call.
    synchedTimer->reachedLimit = true;
    synchedTimer->SetIsRunning(false);
  }
  for (int i = 0; i < numberAnimators.Count(); ++i) {
    if (numberAnimators[i]) numberAnimators[i]->Jump(numberAnimators[i]->LastIndex(), 0);
    if (synchedTimer && i < synchedTimer->numberAnimators.Count() && synchedTimer->numberAnimators[i]) {
      synchedTimer->numberAnimators[i]->Jump(synchedTimer->numberAnimators[i]->LastIndex(), 0);
    }
  }
}

void StopwatchTimer::ManagedUpdate() {
  if (!isRunning) return;
  timePassed += Time::Delta();
  // With 0.025 seconds gathered this gives 2 and leaves 0.005. A long frame yields many
  // hundredths, which are added in one go.
  const int hundredths = FloorToInt(timePassed * kHundredthsPerSecond);
  if (hundredths <= 0) return;
  // What is left of a hundredth stays for the next frame, so that the watch keeps real time.
  timePassed -= static_cast<float>(hundredths) / kHundredthsPerSecond;
  IncreaseFrameLooping(0, hundredths);
}

void StopwatchTimer::IncreaseFrameLooping(int animatorIndex, int framesToMove) {
  for (int i = animatorIndex; i < numberAnimators.Count() && framesToMove > 0; ++i) {
    const Ref<MeshAnimator>& digit = numberAnimators[i];
    // A missing digit gets base 1, so its whole carry goes on to the next, and the floor of 1
    // keeps an empty animation from causing a division by zero. With base 10, a digit at 7 moved
    // by 5 makes 12: it shows 2 and carries 1.
    const int base = digit ? Max(digit->FrameCount(), 1) : 1;
    const int total = (digit ? digit->CurrentIndex() : 0) + framesToMove;
    if (digit) digit->Jump(total % base, 0);
    // Every wrap of a digit carries one into the next.
    framesToMove = total / base;
    if (framesToMove > 0 && i == numberAnimators.Count() - 1) {
      // Called after the last digit has wrapped, so that its jumps to the highest frames overwrite
      // the wrapped ones.
      SetMaxNumber();
      reachedLimit = true;
    }
  }
}

namespace {

List<int> DigitsOf(const StopwatchTimer& watch) {
  List<int> digits;
  // A missing digit still saves a 0, so that the later ones keep their place in the list.
  for (const Ref<MeshAnimator>& digit : watch.numberAnimators) digits.Add(digit ? digit->CurrentIndex() : 0);
  return digits;
}

/// A record from a damaged file may hold more digits than the watch has, or frames a digit cannot show.
void ShowDigits(const StopwatchTimer::SerializableStopwatchTimer& record, StopwatchTimer& watch) {
  const List<int>& digits = record.animatorIndexes;
  for (int i = 0; i < digits.Count() && i < watch.numberAnimators.Count(); ++i) {
    const Ref<MeshAnimator>& digit = watch.numberAnimators[i];
    // A saved 12 on a digit whose last index is 9 shows 9.
    if (digit) digit->Jump(Clamp(digits[i], 0, digit->LastIndex()), 0);
  }
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(StopwatchTimer::SerializableStopwatchTimer, SerializableBaseCC, StopwatchTimer,
                          records::Kept(&_::isRunning, &StopwatchTimer::isRunning),
                          records::SavedFrom(&_::animatorIndexes, &DigitsOf), records::OnLoad(&ShowDigits));

}  // namespace kivo
