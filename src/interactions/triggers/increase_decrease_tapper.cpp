/*
 * Counts up and down on one or two rows of digit frames, and steps paired props so that they avoid
 * each other's frame. For the counter, a pick opens a time window for its side, and a release
 * within it calls Count, which steps the ones and carries into the tens. The digit fields follow
 * what the animators show, and Start uses them to set the frames again. A paired prop instead
 * looks at its partner's current frame on release and decides how far to step.
 */
#include "interactions/triggers/increase_decrease_tapper.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

int FramesOf(const Ref<MeshAnimationAsset>& animation) { return animation ? animation->frameReferences.Count() : 0; }

/// Also for a step that went below 0.
int Wrap(int value, int count) { return count > 0 ? (value % count + count) % count : value; }

}  // namespace

REGISTER_COMPONENT(IncreaseDecreaseTapper, ComponentContainer, StepTappable, TouchParsersIncrease, TouchParsersDecrease,
                   SecondaryAnimator, SecondaryAnimation, onIncreaseSound, onDecreaseSound);
REGISTER_STATE(IncreaseDecreaseTapper, singularDigit, tenDigit);
// The digits are put back once the switch has started.
PHASE_ORDER(IncreaseDecreaseTapper, Start, DepthSorting, StepTappable, Start);
// The number the tapper shows.
REGISTER_RECORD(IncreaseDecreaseTapper, IncreaseDecreaseTapper::SerializableIncreaseDecreaseTapper, 31);

void IncreaseDecreaseTapper::OnEnable() {
  ComponentContainer::OnEnable();
  if (TouchParsersIncrease.empty() || TouchParsersDecrease.empty()) Log::Error("{}", kMissingButtons);
  for (const Ref<TouchInputParser>& button : TouchParsersIncrease) {
    if (!button) continue;
    Subscribed.To(button->OnPick, this, &IncreaseDecreaseTapper::OnPickIncrease);
    Subscribed.To(button->OnRelease, this, &IncreaseDecreaseTapper::OnReleasedIncrease);
  }
  for (const Ref<TouchInputParser>& button : TouchParsersDecrease) {
    if (!button) continue;
    Subscribed.To(button->OnPick, this, &IncreaseDecreaseTapper::OnPickDecrease);
    Subscribed.To(button->OnRelease, this, &IncreaseDecreaseTapper::OnReleasedDecrease);
  }
  // Start and Count rely on this flag instead of testing both references again; without the pair,
  // only the ones are counted.
  animateSecondary = SecondaryAnimation && SecondaryAnimator;
  if (animateSecondary) SecondaryAnimator->SetAnimation(SecondaryAnimation);
}

void IncreaseDecreaseTapper::OnPickIncrease(const VTouch&, bool) {
  // A pick at 10.0 s accepts releases up to and including 10.2 s. Each side has its own window, so
  // a pick on one never validates a release on the other.
  increaseTapTimeWindow = Time::PreciseNow() + TAP_TIME;
}

void IncreaseDecreaseTapper::OnReleasedIncrease(const VTouch&, bool) {
  if (TouchInputParser::IsTapUntil(increaseTapTimeWindow, TapLimit::Included)) Count(+1);
}

void IncreaseDecreaseTapper::OnPickDecrease(const VTouch&, bool) {
  decreaseTapTimeWindow = Time::PreciseNow() + TAP_TIME;
}

void IncreaseDecreaseTapper::OnReleasedDecrease(const VTouch&, bool) {
  if (TouchInputParser::IsTapUntil(decreaseTapTimeWindow, TapLimit::Included)) Count(-1);
}

int IncreaseDecreaseTapper::UnitFrames() const {
  // What shows, which on a low-end device may be a shorter row.
  const Ref<MeshAnimator>& shown = StepTappable.Animator;
  // Count finds the carry from this number, so it has to match the row on screen; the asset's own
  // length serves only until the animator is loaded.
  return shown && shown->IsLoaded() ? shown->FrameCount() : FramesOf(StepTappable.Animation);
}

int IncreaseDecreaseTapper::TenFrames() const { return FramesOf(SecondaryAnimation); }

void IncreaseDecreaseTapper::Start() {
  // A damaged file, or a shorter row of digits, must not point past the last one.
  singularDigit = Clamp(singularDigit, 0, Max(UnitFrames() - 1, 0));
  // OnTap takes a number of steps, not a target frame, so the digit is applied as steps from where
  // the switch starts. That is why StepTappable has to start first.
  StepTappable.OnTap(singularDigit);
  if (!animateSecondary) return;
  tenDigit = Clamp(tenDigit, 0, Max(TenFrames() - 1, 0));
  SecondaryAnimator->Jump(tenDigit);
}

void IncreaseDecreaseTapper::Count(int step) {
  StepTappable.OnTap(step);
  singularDigit = StepTappable.CurrentFrame;
  const int units = UnitFrames();
  // The ones have wrapped when they land here: on 0 going up, on the last frame going down. With
  // ten frames, 19 up shows 0 and carries to 20, and 20 down shows 9 and borrows to 19.
  const int wrappedTo = step > 0 ? 0 : units - 1;
  if (animateSecondary && units > 0 && Wrap(StepTappable.CurrentFrame, units) == wrappedTo) {
    // The tens wrap as well, with no further digit to carry into: from 0, a step of -1 gives (-1 %
    // 10 + 10) % 10 = 9, so 00 down becomes 99.
    SecondaryAnimator->Jump(Wrap(SecondaryAnimator->CurrentIndex() + step, TenFrames()));
    tenDigit = SecondaryAnimator->CurrentIndex();
  }
  PlayRandomClip& sound = step > 0 ? onIncreaseSound : onDecreaseSound;
  if (!sound.Enabled) return;
  // Quick taps restart the sound rather than layering it.
  if (sound.IsPlaying()) sound.Stop();
  sound.Play(-1, false);
}

// Synched tappers

REGISTER_COMPONENT(SynchedMultipleTapper, ComponentContainer, StepTappable, TapperToSynchWith);
PHASE_ORDER(SynchedMultipleTapper, Start, DepthSorting, StepTappable, Start);
REGISTER_STATE(SynchedMultipleTapper, frameCount);
REGISTER_RECORD(SynchedMultipleTapper, SynchedMultipleTapper::SerializableSynchedMultipleTapper, 29);

void SynchedMultipleTapper::Awake() {
  ComponentContainer::Awake();
  touchParser = GetComponent<TouchInputParser>();
}

void SynchedMultipleTapper::OnEnable() {
  ComponentContainer::OnEnable();
  if (touchParser) Subscribed.To(touchParser->OnRelease, this, &SynchedMultipleTapper::OnReleased);
}

// Without an animation this is 0, and OnReleased then returns before it would divide by it.
void SynchedMultipleTapper::Start() { frameCount = FramesOf(StepTappable.Animation); }

void SynchedMultipleTapper::OnReleased() {
  if (frameCount <= 0 || !StepTappable.Animator) return;
  // The frame that one step would reach is compared with the partner's. With four frames, this
  // prop on 1 and the partner on 2, next is 2, so it takes two steps and lands on 3. Without a
  // partner it moves by one.
  const int next = (StepTappable.Animator->CurrentIndex() + 1) % frameCount;
  const Ref<MeshAnimator> partner = TapperToSynchWith ? TapperToSynchWith->StepTappable.Animator : Ref<MeshAnimator>();
  StepTappable.OnTap(partner && next == partner->CurrentIndex() ? 2 : 1);
}

KEPT_OBJECT_RECORD_FIELDS(SynchedMultipleTapper::SerializableSynchedMultipleTapper, SerializableBaseCC,
                          SynchedMultipleTapper,
                          records::KeptWhile(&_::serializableStepTappable, &SynchedMultipleTapper::StepTappable,
                                             &StepTappableObject::Enabled));

}  // namespace kivo
