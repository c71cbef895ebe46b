/*
 * The on/off switch of a prop: it turns taps, remote calls, delayed calls and loaded records into
 * animation, sound, particles, touch areas and the switching of dependants. SwitchState is the
 * guarded way in, which may refuse, and it ends in TurnOn or TurnOff, which other code also calls
 * directly. Each of those shows the change, silently or with effects, then sets State, raises its
 * event and passes the change on to dependants. Two waits run on after a switch, the pending
 * animation loop and the delayed sound loop, and the opposite switch has to cancel both.
 */
#include "interactions/tappables/tappable_object.h"

#include "characters/character/character.h"
#include "characters/face/facial_expression_forcer.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/objects/phase_order.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/face_reactions.h"
#include "interactions/tappables/show_animation.h"
#include "interactions/triggers/replace_collision_areas_on_tap.h"
#include "props/machines/cooking/cooking_area.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_SUBCOMPONENT(TappableObject, KivoComponent, MyEnabled, State, Animator, ExtraAnimators, ToggleAnimation,
                      ExtraToggleAnimations, LoopingOnAnimation, PauseAndResumeLoopingAnim, OnSoundLoop, OffSoundLoop,
                      TurnOnSound, TurnOffSound, Blocker, TouchParser, CanBeTurnedOffByMusicSetting, WhileOnParticles,
                      WhileOffParticles, PlayParticlesOnStart, ToggleContainer, RemoteActivate, OnObject, OffObject,
                      TurnOnReactions, CookingArea, CookingSurface, CookingContainer, facialExpressionForcers,
                      shakeBehaviours);
REGISTER_SWITCHES(TappableObject, RemoteActivate);
REGISTER_STATE(TappableObject, LastTimeRemoted, started, postAnimationTimer, isWaitingForDelay);
// Its sounds wake in this order rather than their registration's.
PART_WAKE_ORDER(TappableObject, TurnOnSound, TurnOffSound, OnSoundLoop, OffSoundLoop, Blocker);

namespace {

/// Loops wait this long after a silent switch, so that a scene that is just loading starts quietly.
constexpr float kSilentLoopDelay = 1;

/// The length of the clip that the one-shot has just started, so that a loop can begin when it ends.
float ClipLength(const PlayRandomClip& sound) {
  // A disabled sound, one without AudioParams or one without a clip gives 0, and the loop then
  // starts without a wait.
  if (!sound.Enabled || !sound.AudioParams) return 0;
  const Ref<AudioClip> clip = sound.AudioParams->Clip();
  return clip ? clip->Length() : 0;
}

/// Whether the thing that stands on this surface part, or on one below it, would be tipped over by a switch.
bool HoldsSomething(const Ref<GameObject>& object) {
  // Of a switch's two halves, the one that is hidden counts as empty, whatever its surfaces hold.
  if (!object || !object->ActiveSelf()) return false;
  for (const Ref<WorldSurface>& surface : object->GetComponentsInChildren<WorldSurface>()) {
    if (!surface->GetAttachedThings().empty()) return true;
  }
  return false;
}

void ShowFrame(const Ref<MeshAnimator>& animator, const Ref<MeshAnimationAsset>& animation, int frame) {
  ShowAnimation(*animator, animation);
  animator->Jump(frame);
}

/// The switch's animation on its own animator and its extra ones, on or back from wherever the last turn got to.
void PlayToggle(const TappableObject& tappable, bool back) {
  // Play and PlayReversed are given no start frame, so a turn-off in the middle of a turn-on runs
  // back from the frame reached. The caller has to make sure that the tappable has an Animator.
  const auto play = [back](MeshAnimator& animator, const Ref<MeshAnimationAsset>& animation) {
    ShowAnimation(animator, animation);
    animator.SetLoop(0);
    back ? animator.PlayReversed(1.0f) : animator.Play(1.0f);
  };
  play(*tappable.Animator, tappable.ToggleAnimation);
  for (int i = 0; i < tappable.ExtraAnimators.Count() && i < tappable.ExtraToggleAnimations.Count(); ++i) {
    if (tappable.ExtraAnimators[i]) play(*tappable.ExtraAnimators[i], tappable.ExtraToggleAnimations[i]);
  }
}

int FrameCountOf(const Ref<MeshAnimationAsset>& animation) {
  return animation ? animation->frameReferences.Count() : 0;
}

}  // namespace

void TappableObject::Awake(const Ref<ComponentContainer>& container) {
  // A switch that is not enabled at this point gets no owner here, and while owner is empty
  // Refuses turns down both TurnOn and TurnOff.
  if (!IsEnabled()) return;
  owner = container;
  KivoComponent::Awake(container);
}

// ListenForTouches stands before ShowStateAgain because it may fill in TouchParser, and the state
// shown again chooses that parser's touch area.
PART_PHASE_ORDER(TappableObject, Enable, IsEnabledWithOwner, ListenForTouches, Blocker, ShowStateAgain);

void TappableObject::ListenForTouches() {
  const Ref<TouchInputParser> judge = owner->JudgesTapsThrough();
  if (judge && !TouchParser) TouchParser = judge;
  // Without an owner that decides what a tap is, the touch-down itself switches.
  if (TouchParser && !judge && Subscribed.IsEmpty()) {
    Subscribed.To(TouchParser->OnPick, this, &TappableObject::SwitchOnPick);
  }
}

void TappableObject::ShowStateAgain() {
  replaceCollisionAreasOnTap = owner->GetComponent<ReplaceCollisionAreasOnTap>();
  // The first enabling comes before started is set and shows nothing. A later one puts the
  // animation, sound loop and touch areas back in line with State.
  if (started) ReapplyStateSilently();
}

void TappableObject::OnOwnerStart() {
  if (IsEnabled()) started = true;
}

void TappableObject::OnOwnerUpdate() {
  if (!IsEnabled()) return;
  postAnimationTimer -= Time::Delta();
  // The flag is only exchanged once the time is up, and the loop then starts a single time. With a
  // toggle of 0.5 seconds and updates of 0.2, the timer reads 0.3, 0.1 and -0.1, so the third
  // update starts it.
  if (postAnimationTimer <= 0 && std::exchange(loop_pending_, false)) PlayLoopingOnAnimation();
}

void TappableObject::OnOwnerLoadSync() {
  // Asks Enabled alone, so that a prop locked through MyEnabled still shows its loaded state.
  if (Enabled) ReapplyStateSilently();
}

// Goes through the whole of TurnOn or TurnOff, so listeners and dependants are told again even
// though State does not change.
void TappableObject::ReapplyStateSilently() {
  if (State == StateEnum::Off) {
    TurnOff(true, false);
  } else {
    TurnOn(true, false);
  }
}

bool TappableObject::Refuses(bool remotely) const {
  // Such props are worked by their own machinery, which always switches remotely.
  return !owner || (!remotely && owner->HasTag(Tag::Mechmuffle));
}

bool TappableObject::IsAnimatorTaken() const {
  // With an extender registered the animator never counts as taken, and neither does one that
  // shows no animation.
  if (TappableExtender || !Animator) return false;
  const Ref<MeshAnimationAsset>& shown = Animator->Animation();
  // What the animator shows of its own before the switch first plays (outside places nothing loads a state into it)
  // belongs to no other behaviour.
  return shown && shown != ToggleAnimation && shown != LoopingOnAnimation && shown != Animator->AnimationAsset;
}

bool TappableObject::WouldOutgrowContainer() const {
  const Ref<GameObject> parent = owner->GetObject()->Parent();
  if (!parent || !replaceCollisionAreasOnTap) return false;
  const Ref<Container> container = parent->GetComponent<Container>();
  if (!container || !container->ContainerArea) return false;
  // Measures the prop as it would be after the switch and compares widths only. In an area 3 wide,
  // a prop that opens to 4 is refused, while one of exactly 3 still fits.
  const Bounds switched = IsOn() ? replaceCollisionAreasOnTap->GetDefaultWorldCollisionBounds()
                                 : replaceCollisionAreasOnTap->GetNewWorldCollisionBounds();
  return switched.size.x > container->ContainerArea->GetBounds().size.x;
}

void TappableObject::SwitchState(bool silently) {
  // The guards against a taken animator, a narrow container and things standing on the prop apply
  // here alone; direct calls of TurnOn and TurnOff pass them by. The owner is tested before
  // WouldOutgrowContainer, which uses it.
  if (!IsEnabled() || !owner || IsAnimatorTaken() || WouldOutgrowContainer()) return;
  if (HoldsSomething(OffObject) || HoldsSomething(OnObject)) return;
  if (IsOn()) {
    TurnOff(silently, false);
  } else {
    TurnOn(silently, false);
  }
}

void TappableObject::SetState(StateEnum newState, bool silently, bool remotely) {
  if (newState == StateEnum::Off) {
    TurnOff(silently, remotely);
  } else {
    TurnOn(silently, remotely);
  }
}

void TappableObject::TurnOn(bool silently, bool remotely) {
  if (Refuses(remotely)) return;
  // Raised before anything changes, so listeners still find the old State.
  PreTurnedOn(silently, remotely);
  if (silently) {
    ShowOnSilently();
  } else {
    PlayTurnOn();
  }

  // A silent turn-off may have left this routine waiting. Unless it is stopped, the off loop would
  // start within the next second on a prop that is on.
  playOffLoopDelayedRoutine.Stop();
  OffSoundLoop.Stop();
  TurnOffSound.Stop();
  // State has to change before OnTurnedOn is raised: TappableExtender asks IsOn in its handler,
  // and with the old value it would call TurnOn again without end.
  State = StateEnum::On;
  Blocker.ActivateAlternativeArea();
  if (TouchParser) TouchParser->ActivateAlternativeArea();
  OnTurnedOn(silently, remotely);
  SwitchDependants(true, silently);

  // Switching on counts as the first touch of such a thing.
  if (const auto playset = owner.As<PlaysetObject>()) {
    if (playset->OnFirstTouch.Enabled && playset->OnFirstTouch.ignoreDraggableRequirement)
      playset->OnFirstTouch.OnTouch();
  }
  if (const auto item = owner.As<Item>()) {
    // Walks a copy of the list, so that a change to MyContainers while a container is being
    // enabled does not disturb the loop.
    for (const Ref<Container>& container : List<Ref<Container>>(item->MyContainers)) container->SetEnabled(true);
  }
}

void TappableObject::TurnOff(bool silently, bool remotely) {
  if (Refuses(remotely)) return;
  PreTurnedOff(silently, remotely);
  if (silently) {
    ShowOffSilently();
  } else {
    PlayTurnOff();
  }

  // Stopped here and not in PlayTurnOff, so that a silent turn-off ends the particles as well.
  if (WhileOnParticles) WhileOnParticles->Stop();
  OnSoundLoop.Stop();
  playOnLoopDelayedRoutine.Stop();
  TurnOnSound.Stop();
  State = StateEnum::Off;
  Blocker.ActivateDefaultArea();
  if (TouchParser) TouchParser->ActivateDefaultTouchArea();
  OnTurnedOff(silently, remotely);
  SwitchDependants(false, silently);
}

void TappableObject::ShowOnSilently() {
  if (Animator) {
    // The animator clamps the count to the last frame.
    if (ToggleAnimation) ShowFrame(Animator, ToggleAnimation, FrameCountOf(ToggleAnimation));
    // Without the toggle being played there is nothing to wait for, so the loop replaces the last
    // frame at once.
    if (LoopingOnAnimation) PlayLoopingOnAnimation();
    for (int i = 0; i < ExtraAnimators.Count() && i < ExtraToggleAnimations.Count(); ++i) {
      if (ExtraAnimators[i])
        ShowFrame(ExtraAnimators[i], ExtraToggleAnimations[i], FrameCountOf(ExtraToggleAnimations[i]));
    }
  }
  if (PlayParticlesOnStart) PlayWhileOnParticles();
  if (!OnSoundLoop.Enabled) return;
  // Someone walking along the sidewalk with a radio should not be heard from the street.
  const Ref<GameObject> object = owner->GetObject();
  const Ref<Character> carrier = object->Parent() ? object->GetComponentInParent<Character>() : nullptr;
  if (!(carrier && carrier->IsOnSideWalk)) StartLoopSoon(playOnLoopDelayedRoutine, OnSoundLoop);
}

void TappableObject::ShowOffSilently() {
  if (Animator) {
    // A turn-on that is still playing must not hand over to its loop once the prop is off.
    loop_pending_ = false;
    // A switch that pauses its loop keeps the looping animation on show while off; any other goes
    // to the first frame of its toggle.
    if (PauseAndResumeLoopingAnim) {
      ShowAnimation(*Animator, LoopingOnAnimation);
      Animator->Stop();
    } else {
      Animator->Stop();
      ShowFrame(Animator, ToggleAnimation, 0);
      for (int i = 0; i < ExtraAnimators.Count() && i < ExtraToggleAnimations.Count(); ++i) {
        if (!ExtraAnimators[i]) continue;
        ExtraAnimators[i]->Stop();
        ShowFrame(ExtraAnimators[i], ExtraToggleAnimations[i], 0);
      }
    }
  }
  if (WhileOffParticles && PlayParticlesOnStart) WhileOffParticles->Play();
  if (OffSoundLoop.Enabled) StartLoopSoon(playOffLoopDelayedRoutine, OffSoundLoop);
}

/// A switch and the lamps it drives would each start the same click at once, which only sounds louder: one touch is
/// heard once.
bool TappableObject::HeardThisFrame(const PlayRandomClip& sound) {
  // Any clip of the list counts, not just the one that would be played next. A sound with several
  // clips is therefore left out when another prop has started one of them in this frame.
  return std::ranges::any_of(sound.AudioClips,
                             [](const Ref<AudioClip>& clip) { return clip && AudioManager::StartedThisFrame(*clip); });
}

void TappableObject::PlayTurnOn() {
  if (WhileOffParticles) WhileOffParticles->Stop();
  PlayWhileOnParticles();
  if (!HeardThisFrame(TurnOnSound)) TurnOnSound.Play(-1, false);
  // The loop takes over when the switch's own sound has ended.
  OnSoundLoop.Play(ClipLength(TurnOnSound));
  if (Animator) PlayToggleOrLoopingAnimation();
  ReactWithAllCharacters(TurnOnReactions);
}

void TappableObject::PlayTurnOff() {
  if (WhileOffParticles) WhileOffParticles->Play();
  if (!HeardThisFrame(TurnOffSound)) TurnOffSound.Play(-1, false);
  OffSoundLoop.Play(ClipLength(TurnOffSound));
  if (!Animator) return;
  loop_pending_ = false;
  // The loop stops where it is, and PlayLoopingOnAnimation later goes on from that frame. This
  // comes before the test for a toggle, which is not played back in this case.
  if (PauseAndResumeLoopingAnim) {
    Animator->Stop();
    return;
  }
  if (!ToggleAnimation) {
    Animator->Stop(0);
    return;
  }
  PlayToggle(*this, true);
}

void TappableObject::PlayWhileOnParticles() {
  if (WhileOnParticles && (!CanBeTurnedOffByMusicSetting || AudioManager::AllowedToPlayMusic()))
    WhileOnParticles->Play();
}

void TappableObject::StartLoopSoon(Routine& routine, PlaySoundLoop& loop) {
  // Ends an earlier wait, so that two silent switches in a row start the loop once, a full delay
  // after the second.
  routine.Stop();
  routine = PlayLoopDelayed(&loop);
  if (owner->GetObject()->ActiveInHierarchy()) owner->StartRoutine(routine);
}

Routine TappableObject::PlayLoopDelayed(Ref<PlaySoundLoop> loop) {
  co_await Seconds(kSilentLoopDelay);
  // Tested after the wait and not before it, since the sound may have gone in the meantime.
  if (loop) loop->Play(0);
}

void TappableObject::SwitchDependants(bool on, bool silently) {
  if (ToggleContainer) ToggleContainer->SetContentsActive(on, true, false);
  if (OffObject || OnObject) {
    if (OffObject) OffObject->SetActive(!on);
    if (OnObject) OnObject->SetActive(on);
    // Worked out after both halves have been switched, so that the thickness belongs to the half
    // now showing.
    owner->DepthSorting.CalculateBaseThickness();
  }
  RemoteToggle(on, silently);
  if (CookingArea) CookingArea->TurnOn(on);
  if (CookingSurface) CookingSurface->TurnOnCooking(on);
  if (CookingContainer) CookingContainer->TurnOnCooking(on);
  for (const Ref<FacialExpressionForcer>& forcer : facialExpressionForcers) {
    if (forcer) forcer->SetIsEnabled(on);
  }
  for (const Ref<ShakeBehaviour>& shaker : shakeBehaviours) {
    if (!shaker) continue;
    if (on) {
      shaker->Shake();
    } else {
      shaker->StopShaking();
    }
  }
}

void TappableObject::RemoteToggle(bool on, bool silently) {
  const float now = Time::Now();
  for (const Ref<EffectObject>& target : List<Ref<EffectObject>>(RemoteActivate)) {
    if (!target) continue;
    TappableObject& other = target->Tappable;
    // Whoever switched a target in this frame is not switched back by it.
    if (other.LastTimeRemoted == now) continue;
    LastTimeRemoted = now;
    if (on) {
      other.TurnOn(silently, false);
    } else {
      other.TurnOff(silently, false);
    }
  }
}

void TappableObject::SwitchStateWithDelay(float delay, bool silently) {
  if (owner) owner->StartCountedCoroutine(SwitchAfter(delay, silently));
}

Routine TappableObject::SwitchAfter(float delay, bool silently) {
  co_await Seconds(delay);
  // The direction is chosen when the wait ends, from the State and guards of that moment. Two such
  // calls are not merged: on a prop that is off, the first turns it on and the second off again.
  SwitchState(silently);
}

void TappableObject::SetStateWithDelay(StateEnum newState, float delay, bool silently, bool remotely) {
  // The last call decides the state, the first one the time and the two flags. On after 2 seconds,
  // followed a second later by Off after 5, gives Off at the 2-second mark.
  stateAfterDelay = newState;
  if (isWaitingForDelay || !owner) return;
  isWaitingForDelay = true;
  // A prop that is inactive runs nothing, and must not stay waiting for ever.
  if (!owner->StartCountedCoroutine(SetStateAfter(delay, silently, remotely)).IsRunning()) isWaitingForDelay = false;
}

Routine TappableObject::SetStateAfter(float delay, bool silently, bool remotely) {
  // However the wait ends, stopped with its scene or not, later calls may start another.
  struct Pending {
    bool& flag;
    bool applied = false;
    // Runs when the coroutine is destroyed, also while it is still waiting. Without this, a
    // stopped wait would leave the flag set and later calls would be turned away.
    ~Pending() {
      if (!applied) flag = false;
    }
  } pending{isWaitingForDelay};
  co_await Seconds(delay);
  // From here the last line clears the flag. It stays set during SetState, so a listener that
  // calls SetStateWithDelay in the meantime starts no second wait.
  pending.applied = true;
  SetState(stateAfterDelay, silently, remotely);
  isWaitingForDelay = false;
}

void TappableObject::PlayOnAnimationRegardlessOfState() {
  if (IsOn()) {
    PlayAnimationFromStart();
  } else {
    // Still subject to the guards of SwitchState, so a prop that is off may stay off and play
    // nothing.
    SwitchState(false);
  }
}

void TappableObject::PlayAnimationFromStart() {
  OnSoundLoop.Play(0);
  // The leading 0 starts from the first frame, where Play with a speed alone goes on from the
  // present one.
  if (Animator) Animator->Play(0, 1.0f);
}

// Puts the switch's own animation back on an animator that something else has used, so that
// IsAnimatorTaken no longer refuses a tap. It sets the picture and the loop count but starts
// nothing.
void TappableObject::BecomeActiveAnimation() {
  if (!IsEnabled() || !Animator) return;
  if (IsOn() && LoopingOnAnimation) {
    ShowAnimation(*Animator, LoopingOnAnimation);
    Animator->SetLoop(MeshAnimator::kEndless);
  } else {
    ShowAnimation(*Animator, ToggleAnimation);
    Animator->SetLoop(0);
  }
}

void TappableObject::PlayToggleOrLoopingAnimation() {
  loop_pending_ = false;
  if (!Animator) return;
  if (!ToggleAnimation) return PlayLoopingOnAnimation();
  PlayToggle(*this, false);
  // The wait is the toggle's full duration, even when the toggle sets out from a middle frame.
  // Without a LoopingOnAnimation the loop call does nothing when the time is up, and the toggle's
  // picture stays.
  postAnimationTimer = ToggleAnimation->Duration();
  loop_pending_ = true;
}

void TappableObject::PlayLoopingOnAnimation() {
  if (!LoopingOnAnimation || !Animator) return;
  ShowAnimation(*Animator, LoopingOnAnimation);
  Animator->SetLoop(MeshAnimator::kEndless);
  if (PauseAndResumeLoopingAnim) {
    Animator->Play(1.0f);
  } else {
    Animator->Play(0, 1.0f);
  }
}

KEPT_RECORD_FIELDS(TappableObject::SerializableTappableObject, TappableObject,
                   records::Kept(records::OnOff<StateEnum::On>(&_::TappableState), &TappableObject::State),
                   records::OnLoad(&TappableObject::ReapplyStateSilently),
                   records::Kept(&_::MyEnabled, &TappableObject::MyEnabled));

std::string TappableObject::Problem(const ComponentContainer& owner) const {
  // A touch parser is enough to make the switch tappable, so the owner is only examined when there
  // is none.
  return TouchParser ? std::string() : UntappableSwitch(*this, owner);
}

}  // namespace kivo
