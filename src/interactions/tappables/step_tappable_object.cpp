/*
 * Moves a prop along a row of animation frames that serve as its steps. A tap either jumps by
 * whole steps, when FramesPerClick is 1, or plays on to the next target frame in a routine.
 * CurrentFrame ties the rest together: it picks the sound, particles and loop of a step, decides
 * when children are unlocked and can turn the owner's switch on or off. A second parser,
 * TapRemover, walks the steps back. At the owner's start all of this is rebuilt from the saved
 * frame.
 */
#include "interactions/tappables/step_tappable_object.h"

#include "core/app/intro.h"
#include "core/containers/container.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/show_animation.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(AnimationLoopReference, Animator, LoopingAnimation);
REGISTER_SUBCOMPONENT(StepTappableObject, KivoComponent, MyEnabled, OnTapSound, StepSoundLoop, StepParticles,
                      StepAnimationLoops, Animator, Animation, AnimationLowend, ExtraAnimators, ExtraAnimations,
                      FramesPerClick, FramesPerClickLowend, TouchParserToLock, UnlockChildrenOnFrameX,
                      UnlockChildrenOnFrame, TouchParserLockOnFrameX, SetTappableOnFrameX, SetTappableState,
                      AddParticles, TapRemover, RemoveAnimator, RemoveParticles, OnTapRemoveSound, ToggleContainer);
// Its loops stand in a list, and wake in turn between its two sounds.
PART_WAKE_ORDER(StepTappableObject, OnTapSound, StepSoundLoop, OnTapRemoveSound);
REGISTER_STATE(StepTappableObject, CurrentFrame, frameLastClicked, targetFrame);

namespace {

/// Steps wrap at both ends of the row, as a dial does.
int Wrap(int frame, int count) {
  // The remainder keeps the sign of the frame: with 5 frames, -1 % 5 is -1 and becomes 4, while 6
  // gives 1. The count must not be 0.
  const int wrapped = frame % count;
  return wrapped < 0 ? wrapped + count : wrapped;
}

int FrameCountOf(const Ref<MeshAnimationAsset>& animation) {
  return animation ? animation->frameReferences.Count() : 0;
}

}  // namespace

void StepTappableObject::Awake(const Ref<ComponentContainer>& container) {
  if (!IsEnabled()) return;
  owner = container;
  KivoComponent::Awake(container);
}

void StepTappableObject::OnOwnerEnable() {
  if (IsEnabled() && TapRemover && Subscribed.IsEmpty()) {
    Subscribed.To(TapRemover->OnRelease, this, &StepTappableObject::OnTapRemove);
  }
}

void StepTappableObject::OnOwnerStart() {
  if (!IsEnabled()) return;
  if (Animator) {
    // Swapped before any frame is used, so the clamp below and the later comparisons with
    // Animation work on the low-end row. The stride goes with it, since it counts frames of that
    // row.
    if (Intro::IsLowEndDevice && FrameCountOf(AnimationLowend) > 0) {
      Animation = AnimationLowend;
      FramesPerClick = FramesPerClickLowend;
    }
    ShowAnimation(*Animator, Animation);
  }
  // A damaged file, or a saved step of the longer row on a low-end device.
  if (const int count = FrameCountOf(Animation); count > 0) CurrentFrame = Clamp(CurrentFrame, 0, count - 1);
  if (Animator) Animator->Jump(CurrentFrame);
  for (int i = 0; i < ExtraAnimators.Count() && i < ExtraAnimations.Count(); ++i) {
    if (!ExtraAnimators[i]) continue;
    ShowAnimation(*ExtraAnimators[i], ExtraAnimations[i]);
    ExtraAnimators[i]->Jump(CurrentFrame);
  }
  if (RemoveAnimator) RemoveAnimator->Jump(CurrentFrame);
  StartStepEffects();
  if (CurrentFrame == UnlockChildrenOnFrame) {
    UnlockAtTheUnlockStep();
  } else if (UnlockChildrenOnFrameX) {
    LockChildren(true);
  }
  SwitchOwnersTappable();
}

// The event follows at once, so with a stride above 1 the animation may still be moving when
// listeners hear of the tap. Only a stride of 1 uses framesToMove.
void StepTappableObject::OnTap(int framesToMove) {
  if (!IsEnabled()) return;
  OnTapSound.Play(-1, false);
  if (FramesPerClick == 1) {
    Step(framesToMove);
  } else if (FramesPerClick > 1) {
    PlayOn();
  }
  OnTapped();
}

void StepTappableObject::Step(int framesToMove) {
  // Must come before CurrentFrame changes, because the effects to stop are looked up by it.
  StopStepEffects();
  if (Animator && Animator->Animation() && Animator->Animation() == Animation) {
    // Counts from the frame the animator shows: on the last of 8 frames, 7 + 1 wraps to 0.
    CurrentFrame = Wrap(Animator->CurrentIndex() + framesToMove, Animator->FrameCount());
    JumpAnimators();
  } else {
    // Another behaviour is using the animator: count on without moving it.
    const Ref<MeshAnimationAsset> shown = Animator ? Animator->Animation() : nullptr;
    const int count = FrameCountOf(shown ? shown : Animation);
    // With no frames to count there is nothing to wrap by, so the step stays.
    if (count > 0) CurrentFrame = Wrap(CurrentFrame + framesToMove, count);
  }
  if (RemoveAnimator) RemoveAnimator->Jump(CurrentFrame);
  if (AddParticles) AddParticles->Play();
  StartStepEffects();
  // Once unlocked, the children stay so when later taps pass the step or wrap around.
  if (CurrentFrame == UnlockChildrenOnFrame) UnlockAtTheUnlockStep();
  SwitchOwnersTappable();
}

void StepTappableObject::PlayOn() {
  // A tap that cannot play would leave the parser busy for good.
  if (!owner || !Animator || !Animator->Animation() || Animator->Animation() != Animation) return;
  if (TouchParserToLock) TouchParserToLock->TouchBusy = true;
  // Each play starts from the target of the last one, not from where the animator is, so strides
  // do not drift. With 12 frames and a stride of 5, a target of 5 is followed by 10 and then 3.
  frameLastClicked = targetFrame;
  Animator->Play(1.0f);
  for (const Ref<MeshAnimator>& extra : ExtraAnimators) {
    if (extra) extra->Play(1.0f);
  }
  // Only one routine may watch the animator, or an older one would stop it at its own target.
  owner->StopCountedCoroutine(play_routine_);
  play_routine_ = owner->StartCountedCoroutine(StopAtTargetFrame());
}

Routine StepTappableObject::StopAtTargetFrame() {
  const int count = Animator->FrameCount();
  targetFrame = Wrap(frameLastClicked + FramesPerClick, count);
  Log::Info("{}", targetFrame);
  // Counted forwards, so that a slow frame that steps past the target still stops the play.
  int at = Animator->CurrentIndex();
  // The forward distance, also across the end of the row: from frame 10 to target 3 of 12, -7
  // wraps to 5.
  int toGo = Wrap(targetFrame - at, count);
  while (toGo > 0 && Animator->IsPlaying) {
    co_await NextFrame();
    const int now = Animator->CurrentIndex();
    // A slow frame from 10 to 1 counts as 3 and leaves 2 to go. If the next lands on 4, the rest
    // is -1 and the loop ends.
    toGo -= Wrap(now - at, count);
    at = now;
  }
  // Passing the target exactly brings the animators back to it after an overshoot.
  Animator->Stop(targetFrame);
  for (const Ref<MeshAnimator>& extra : ExtraAnimators) {
    if (extra) extra->Stop(targetFrame);
  }
  if (TouchParserToLock) TouchParserToLock->TouchBusy = false;
}

// Takes one step back per release and never wraps: at step 0 only the step's particles are stopped
// and started again.
void StepTappableObject::OnTapRemove(const VTouch& /*touch*/, bool insideTouchArea) {
  if (!IsEnabled() || !insideTouchArea || !TouchParserLockOnFrameX) return;
  const Ref<ParticleSystem> before = CurrentParticles();
  if (before) before->Stop();
  if (CurrentFrame > 0) {
    --CurrentFrame;
    JumpAnimators();
    if (RemoveAnimator) RemoveAnimator->Jump(CurrentFrame);
    if (RemoveParticles) RemoveParticles->Play();
    OnTapRemoveSound.Play(-1, false);
    // Falling below the unlock step undoes what UnlockAtTheUnlockStep did. With the unlock at 3,
    // going from 3 to 2 locks again, while going from 5 to 4 changes nothing.
    if (CurrentFrame < UnlockChildrenOnFrame) {
      if (UnlockChildrenOnFrameX) LockChildren(true);
      TouchParserLockOnFrameX->SetEnabled(true);
    }
  }
  if (const Ref<ParticleSystem> after = CurrentParticles()) after->Play();
}

void StepTappableObject::LockChildren(bool locked) {
  if (owner) {
    const Ref<GameObject> own = owner->GetObject();
    // Inactive children are included, so one that is shown later already has the right lock.
    for (const Ref<TouchInputParser>& parser : own->GetComponentsInChildren<TouchInputParser>(Inactive::Include)) {
      // The prop's own parser is left out, or locking the children would also block the taps that
      // unlock them.
      if (parser->GetObject() != own) parser->TouchBusy = locked;
    }
  }
  if (ToggleContainer) ToggleContainer->SetEnabled(!locked);
}

// Takes the animators back after another behaviour has used them. Step then finds Animation on the
// main one and moves it again instead of only counting.
void StepTappableObject::BecomeActiveAnimation() {
  if (!IsEnabled() || !Animator) return;
  ShowAnimation(*Animator, Animation);
  Animator->Jump(CurrentFrame);
  for (int i = 0; i < ExtraAnimators.Count() && i < ExtraAnimations.Count(); ++i) {
    if (!ExtraAnimators[i]) continue;
    ShowAnimation(*ExtraAnimators[i], ExtraAnimations[i]);
    ExtraAnimators[i]->Jump(CurrentFrame);
  }
}

void StepTappableObject::JumpAnimators() {
  if (Animator) Animator->Jump(CurrentFrame);
  for (const Ref<MeshAnimator>& extra : ExtraAnimators) {
    if (extra) extra->Jump(CurrentFrame);
  }
}

Ref<ParticleSystem> StepTappableObject::CurrentParticles() const {
  // The list may be shorter than the row; steps past its end have no particles.
  return StepParticles.HasIndex(CurrentFrame) ? StepParticles[CurrentFrame] : nullptr;
}

void StepTappableObject::StartStepEffects() {
  if (StepSoundLoop.HasIndex(CurrentFrame)) StepSoundLoop[CurrentFrame].Play(0);
  if (const Ref<ParticleSystem> particles = CurrentParticles()) particles->Play();
  if (StepAnimationLoops.empty()) return;
  // Every listed animator is set to loop endlessly, but only the one at the current step is
  // played.
  for (const AnimationLoopReference& loop : StepAnimationLoops) {
    if (loop.Animator) loop.Animator->SetLoop(MeshAnimator::kEndless);
  }
  if (!StepAnimationLoops.HasIndex(CurrentFrame)) return;
  const AnimationLoopReference& current = StepAnimationLoops[CurrentFrame];
  if (current.Animator && current.LoopingAnimation) {
    ShowAnimation(*current.Animator, current.LoopingAnimation);
    current.Animator->Play(1.0f);
  }
}

void StepTappableObject::StopStepEffects() {
  if (StepSoundLoop.HasIndex(CurrentFrame)) StepSoundLoop[CurrentFrame].Stop();
  if (const Ref<ParticleSystem> particles = CurrentParticles()) particles->Stop();
  if (StepAnimationLoops.HasIndex(CurrentFrame) && StepAnimationLoops[CurrentFrame].Animator)
    StepAnimationLoops[CurrentFrame].Animator->Stop();
}

void StepTappableObject::UnlockAtTheUnlockStep() {
  // The flag governs the children only; the parser below is switched off at this step either way.
  if (UnlockChildrenOnFrameX) LockChildren(false);
  if (TouchParserLockOnFrameX) TouchParserLockOnFrameX->SetEnabled(false);
}

// With SetTappableOnFrameX 3 and SetTappableState true, the owner's switch is on at step 3 and off
// elsewhere; with false it is the other way round. A negative frame leaves the switch alone, as
// does an owner that is not an effect object.
void StepTappableObject::SwitchOwnersTappable() {
  if (SetTappableOnFrameX < 0) return;
  const auto effect = owner.As<EffectObject>();
  if (!effect) return;
  // Not silent: the lamp of a dial clicks on at its step, also when a saved step is shown.
  if ((CurrentFrame == SetTappableOnFrameX) == SetTappableState) {
    effect->Tappable.TurnOn(false, false);
  } else {
    effect->Tappable.TurnOff(false, false);
  }
}

// The frame is all that is saved, because OnOwnerStart derives the effects, locks and switch from
// it.
KEPT_RECORD_FIELDS(StepTappableObject::SerializableStepTappableObject, StepTappableObject,
                   records::Kept(&_::CurrentFrame, &StepTappableObject::CurrentFrame));

std::string StepTappableObject::Problem(const ComponentContainer& owner) const {
  return UntappableSwitch(*this, owner);
}

}  // namespace kivo
