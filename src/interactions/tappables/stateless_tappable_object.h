#pragma once

#include "characters/rig/face_expression.h"
#include "core/audio/play_random_clip.h"
#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class PlaysetObject;
class ShakeBehaviour;
class TouchInputParser;

/// A bell or a squeaky toy: every tap replays one animation with its sound and particles.
class StatelessTappableObject : public KivoComponent {
 public:
  enum class TouchLockTypeEnum { SoundLenght, AnimationLength, None };

  /// Cleared to lock it against taps for a while, beside whether it is on at all (`Enabled`).
  bool MyEnabled = true;
  /// How long a tap lasts.
  TouchLockTypeEnum TouchLockResetType = TouchLockTypeEnum::SoundLenght;
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> Animation;
  List<Ref<MeshAnimator>> ExtraAnimators;
  List<Ref<MeshAnimationAsset>> ExtraAnimations;
  bool ResetAnimation = true;
  PlayRandomClip TapSounds;
  Ref<ParticleSystem> TapParticles;
  /// Idle particles, which make way for the tap's.
  Ref<ParticleSystem> PauseParticles;
  FaceExpressionEnum TurnOnReactions = FaceExpressionEnum::Neutral;
  List<Ref<ShakeBehaviour>> shakeBehaviours;
  List<Ref<TouchInputParser>> TouchParsersToLock;

  Event<> OnTapped;
  Ref<ComponentContainer> owner;
  /// The owner, when it is a thing that can fall.
  Ref<PlaysetObject> ownerAsPlaysetObject;

  bool IsEnabled() const { return Enabled && MyEnabled; }
  bool IsInTapMode() const { return isInTapMode; }

  void Awake(const Ref<ComponentContainer>& container) override;
  std::string Problem(const ComponentContainer& owner) const override;
  void OnOwnerEnable() override;
  void OnOwnerDisable() override;
  void OnOwnerStart() override;

  void OnTap();
  void BecomeActiveAnimation();
  void ForceStopTapMode();
  void StopRoutines();
  void OnLeaveScene() { StopRoutines(); }

 private:
  float LockTime() const;
  Routine ActivateTouch();
  Routine WaitForParticles();

  Routine activateTouchRoutine;
  Routine waitForParticlesRoutine;
  bool isInTapMode = false;
};

}  // namespace kivo
