#pragma once

#include "characters/rig/face_expression.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"
#include "world/collision/scene_blocker.h"

namespace kivo {

class Container;
class CookingArea;
class EffectObject;
class FacialExpressionForcer;
class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class ReplaceCollisionAreasOnTap;
class ShakeBehaviour;
class TappableExtender;
class TouchInputParser;
class WorldSurface;

/// The on and off of a lamp, a door or a cooker, with everything that is seen and heard when it is switched.
class TappableObject : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  enum class StateEnum { On, Off };
  /// A handler is `void OnTurnedOn(bool silently, bool remotely)`, or takes nothing.
  using StateSwitchDelegate = Event<bool, bool>;

  struct SerializableTappableObject {
    StateEnum TappableState = StateEnum::On;
    bool MyEnabled = false;

    DECLARE_KEPT_RECORD(SerializableTappableObject, TappableObject);
  };

  /// Cleared to lock the prop against taps for a while, beside whether it is on at all (`Enabled`); saved.
  bool MyEnabled = true;
  StateEnum State = StateEnum::Off;

  Ref<MeshAnimator> Animator;
  List<Ref<MeshAnimator>> ExtraAnimators;
  /// From off to on; played backwards to turn off.
  Ref<MeshAnimationAsset> ToggleAnimation;
  List<Ref<MeshAnimationAsset>> ExtraToggleAnimations;
  Ref<MeshAnimationAsset> LoopingOnAnimation;
  bool PauseAndResumeLoopingAnim = false;

  PlaySoundLoop OnSoundLoop;
  PlaySoundLoop OffSoundLoop;
  PlayRandomClip TurnOnSound;
  PlayRandomClip TurnOffSound;
  SceneBlocker Blocker;
  Ref<TouchInputParser> TouchParser;

  bool CanBeTurnedOffByMusicSetting = false;
  Ref<ParticleSystem> WhileOnParticles;
  Ref<ParticleSystem> WhileOffParticles;
  bool PlayParticlesOnStart = true;

  Ref<Container> ToggleContainer;
  List<Ref<EffectObject>> RemoteActivate;
  Ref<GameObject> OnObject;
  Ref<GameObject> OffObject;
  FaceExpressionEnum TurnOnReactions = FaceExpressionEnum::Neutral;
  Ref<class CookingArea> CookingArea;
  Ref<WorldSurface> CookingSurface;
  Ref<Container> CookingContainer;
  List<Ref<FacialExpressionForcer>> facialExpressionForcers;
  List<Ref<ShakeBehaviour>> shakeBehaviours;

  /// Handlers of the first two still see the old state.
  StateSwitchDelegate PreTurnedOn, PreTurnedOff, OnTurnedOn, OnTurnedOff;

  Ref<ComponentContainer> owner;
  Ref<class TappableExtender> TappableExtender;
  float LastTimeRemoted = 0;

  bool IsEnabled() const { return Enabled && MyEnabled; }
  bool IsOn() const { return State == StateEnum::On; }
  static StateEnum StateFor(bool on) { return on ? StateEnum::On : StateEnum::Off; }
  static StateEnum Opposite(StateEnum state) { return StateFor(state == StateEnum::Off); }

  void Awake(const Ref<ComponentContainer>& container) override;
  std::string Problem(const ComponentContainer& owner) const override;
  /// Where the owner judges what a tap is (`JudgesTapsThrough`), its parser is the switch's too; otherwise
  /// `TouchParser` switches on touch-down. The blocker joins between, and leaves by itself on the disable, locked or
  /// not.
  void OnOwnerEnable() override;
  void OnOwnerStart() override;
  void OnOwnerUpdate() override;
  void OnOwnerLoadSync() override;

  /// What a tap does: toggles, unless the prop is locked or something is in the way.
  void SwitchState(bool silently = false);
  /// These never ask what the state is: turning on twice replays the turn-on.
  void TurnOn(bool silently = false, bool remotely = false);
  void TurnOff(bool silently = false, bool remotely = false);
  void SetState(StateEnum newState, bool silently = false, bool remotely = false);
  void SwitchStateWithDelay(float delay, bool silently = false);
  /// While one call is pending, further ones only replace the state that it applies.
  void SetStateWithDelay(StateEnum newState, float delay, bool silently = false, bool remotely = false);
  void RemoteToggle(bool on, bool silently);

  /// From now on every enable re-applies the state, as after a start.
  void MarkStarted() { started = true; }

  void PlayOnAnimationRegardlessOfState();
  void PlayAnimationFromStart();
  void BecomeActiveAnimation();
  void PlayToggleOrLoopingAnimation();
  void PlayLoopingOnAnimation();

 private:
  bool IsEnabledWithOwner() const { return IsEnabled() && owner; }
  void ListenForTouches();
  void ShowStateAgain();
  bool Refuses(bool remotely) const;
  bool IsAnimatorTaken() const;
  bool WouldOutgrowContainer() const;
  void SwitchOnPick() { SwitchState(false); }

  void ShowOnSilently();
  void ShowOffSilently();
  static bool HeardThisFrame(const PlayRandomClip& sound);
  void PlayTurnOn();
  void PlayTurnOff();
  void PlayWhileOnParticles();
  void StartLoopSoon(Routine& routine, PlaySoundLoop& loop);
  void SwitchDependants(bool on, bool silently);

  void ReapplyStateSilently();

  Routine PlayLoopDelayed(Ref<PlaySoundLoop> loop);
  Routine SwitchAfter(float delay, bool silently);
  Routine SetStateAfter(float delay, bool silently, bool remotely);

  bool started = false;
  /// The looping animation takes over when the timer runs out.
  bool loop_pending_ = false;
  float postAnimationTimer = 0;
  Routine playOnLoopDelayedRoutine;
  Routine playOffLoopDelayedRoutine;
  Ref<ReplaceCollisionAreasOnTap> replaceCollisionAreasOnTap;
  bool isWaitingForDelay = false;
  StateEnum stateAfterDelay = StateEnum::Off;
};

using SerializableTappableObject = TappableObject::SerializableTappableObject;

}  // namespace kivo
