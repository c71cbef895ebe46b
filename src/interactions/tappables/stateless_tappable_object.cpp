/*
 * Replays an animation with its sounds, particles, shakes and character reactions on each accepted
 * tap. OnTap starts everything and locks the listed touch parsers, then ActivateTouch waits for
 * LockTime and undoes the lock. Idle particles come back through one of two routes, depending on
 * whether the tap has particles of its own. The routines run on the owner, so Awake must have
 * stored it before a tap can work.
 */
#include "interactions/tappables/stateless_tappable_object.h"

#include "core/audio/audio_params.h"
#include "core/playset_object/playset_object.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/motion/wait_for_scene.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/face_reactions.h"
#include "interactions/tappables/show_animation.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_SUBCOMPONENT(StatelessTappableObject, KivoComponent, MyEnabled, TouchLockResetType, Animator, Animation,
                      ExtraAnimators, ExtraAnimations, ResetAnimation, TapSounds, TapParticles, PauseParticles,
                      TurnOnReactions, shakeBehaviours, TouchParsersToLock);
REGISTER_STATE(StatelessTappableObject, isInTapMode);

namespace {

float DurationShownBy(const Ref<MeshAnimator>& animator) {
  return animator && animator->Animation() ? animator->Animation()->Duration() : 0;
}

}  // namespace

// A part that is off when its owner wakes gets no owner, and both OnTap and StopRoutines do
// nothing without one.
void StatelessTappableObject::Awake(const Ref<ComponentContainer>& container) {
  if (!IsEnabled()) return;
  owner = container;
  ownerAsPlaysetObject = container.As<PlaysetObject>();
  KivoComponent::Awake(container);
}

void StatelessTappableObject::OnOwnerEnable() {
  // Also one that is locked meanwhile leaves the static event when it is disabled.
  if (IsEnabled() && Subscribed.IsEmpty()) {
    // The check for an empty subscription list keeps a repeated enable from subscribing twice.
    Subscribed.To(WaitForScene::WaitForSceneStart, this, &StatelessTappableObject::OnLeaveScene);
  }
}

void StatelessTappableObject::OnOwnerDisable() {
  // Stopping the routine alone would leave the parsers busy, since ActivateTouch would never reach
  // the lines that free them.
  if (isInTapMode) ForceStopTapMode();
  StopRoutines();
}

void StatelessTappableObject::OnOwnerStart() {
  if (!IsEnabled() || !Animator) return;
  ShowAnimation(*Animator, Animation);
  Animator->Jump(0);
  // Extra animators and animations pair up by position; an animator with no animation at its
  // position is left alone.
  for (int i = 0; i < ExtraAnimators.Count() && i < ExtraAnimations.Count(); ++i) {
    if (!ExtraAnimators[i]) continue;
    ShowAnimation(*ExtraAnimators[i], ExtraAnimations[i]);
    ExtraAnimators[i]->Jump(0);
  }
}

void StatelessTappableObject::OnTap() {
  if (!IsEnabled() || !owner) return;
  // Another behaviour is using the animator.
  if (Animator && Animator->Animation() && Animator->Animation() != Animation) return;
  if (ownerAsPlaysetObject && ownerAsPlaysetObject->Falling) return;

  if (TapParticles) TapParticles->Play();
  // The idle particles vanish at once. If the tap has particles, WaitForParticles brings the idle
  // ones back after them; if not, ActivateTouch does so when the lock ends.
  if (PauseParticles) {
    PauseParticles->Stop();
    PauseParticles->Clear();
    if (TapParticles) {
      owner->StopCountedCoroutine(waitForParticlesRoutine);
      waitForParticlesRoutine = owner->StartCountedCoroutine(WaitForParticles());
    }
  }
  if (TapSounds.IsPlaying()) TapSounds.Stop();
  TapSounds.Play(-1, false);
  if (Animator) Animator->Play(0, 1.0f);
  for (const Ref<MeshAnimator>& extra : ExtraAnimators) {
    if (extra) extra->Play(0, 1.0f);
  }
  ReactWithAllCharacters(TurnOnReactions);
  for (const Ref<ShakeBehaviour>& shaker : shakeBehaviours) {
    if (shaker && shaker->GetDuration() > 0) shaker->ShakeForDuration();
  }
  for (const Ref<TouchInputParser>& parser : TouchParsersToLock) {
    if (parser) parser->TouchBusy = true;
  }
  // A new tap drops the wait of the one before, which would otherwise free the parsers too early
  // for this tap.
  owner->StopCountedCoroutine(activateTouchRoutine);
  activateTouchRoutine = owner->StartCountedCoroutine(ActivateTouch());
  // Raised last, so a listener such as AnimationSwitcher still finds in Animation the one that
  // this tap has started.
  OnTapped();
}

// The seconds for which a tap holds its locks: with SoundLenght and a clip of 1.5 seconds, the
// parsers stay busy for 1.5 seconds. A missing clip or animation gives 0.
float StatelessTappableObject::LockTime() const {
  switch (TouchLockResetType) {
    case TouchLockTypeEnum::SoundLenght: {
      const Ref<AudioClip> clip = TapSounds.AudioParams ? TapSounds.AudioParams->Clip() : nullptr;
      return clip ? clip->Length() : 0;
    }
    case TouchLockTypeEnum::AnimationLength:
      if (Animator && Animator->Animation()) return DurationShownBy(Animator);
      // A bell that shares the animator of its prop's switch.
      if (const auto effect = owner.As<EffectObject>()) return DurationShownBy(effect->Tappable.Animator);
      return 0;
    case TouchLockTypeEnum::None: return 0;
  }
  return 0;
}

Routine StatelessTappableObject::ActivateTouch() {
  isInTapMode = true;
  co_await Seconds(LockTime());
  for (const Ref<TouchInputParser>& parser : TouchParsersToLock) {
    if (parser) parser->TouchBusy = false;
  }
  // The extra animators are reset only along with a main one.
  if (ResetAnimation && Animator) {
    Animator->Stop(0);
    for (const Ref<MeshAnimator>& extra : ExtraAnimators) {
      if (extra) extra->Stop(0);
    }
  }
  if (TapParticles) {
    if (TapParticles->IsPlaying()) TapParticles->Stop();
  } else if (PauseParticles) {
    PauseParticles->Play();
  }
  isInTapMode = false;
}

Routine StatelessTappableObject::WaitForParticles() {
  // Also ends the wait when the tap's particles are gone, so the idle ones still return.
  co_await Until([this] { return !TapParticles || !TapParticles->IsPlaying(); });
  if (PauseParticles) PauseParticles->Play();
}

// Takes the animator back after another behaviour has used it; OnTap then accepts taps again, as
// the animator shows Animation.
void StatelessTappableObject::BecomeActiveAnimation() {
  if (!IsEnabled() || !Animator) return;
  ShowAnimation(*Animator, Animation);
  Animator->Jump(0);
}

// Frees the parsers and resets the animators at once, but leaves particles and running routines
// alone. OnOwnerDisable therefore calls StopRoutines after it.
void StatelessTappableObject::ForceStopTapMode() {
  for (const Ref<TouchInputParser>& parser : TouchParsersToLock) {
    if (parser) parser->TouchBusy = false;
  }
  if (ResetAnimation && Animator) {
    Animator->Stop(0);
    for (const Ref<MeshAnimator>& extra : ExtraAnimators) {
      if (extra) extra->Stop(0);
    }
  }
  isInTapMode = false;
}

void StatelessTappableObject::StopRoutines() {
  if (!owner) return;
  owner->StopCountedCoroutine(activateTouchRoutine);
  owner->StopCountedCoroutine(waitForParticlesRoutine);
}

std::string StatelessTappableObject::Problem(const ComponentContainer& owner) const {
  return UntappableSwitch(*this, owner);
}

}  // namespace kivo
