#pragma once

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/kivo_component.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Container;
class MeshAnimationAsset;
class MeshAnimator;
class ParticleSystem;
class TouchInputParser;
struct VTouch;

/// A side animator that loops while its step is the current one.
struct AnimationLoopReference {
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> LoopingAnimation;
};

/// A dial or a picture book: each frame of an animation is a step, and a tap moves on to the next.
class StepTappableObject : public KivoComponent {
 public:
  struct SerializableStepTappableObject {
    int CurrentFrame = 0;

    DECLARE_KEPT_RECORD(SerializableStepTappableObject, StepTappableObject);
  };

  /// Cleared to lock it against taps for a while, beside whether it is on at all (`Enabled`).
  bool MyEnabled = true;
  PlayRandomClip OnTapSound;
  /// Each of these three is empty or has an entry for every step.
  List<PlaySoundLoop> StepSoundLoop;
  List<Ref<ParticleSystem>> StepParticles;
  List<AnimationLoopReference> StepAnimationLoops;

  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> Animation;
  Ref<MeshAnimationAsset> AnimationLowend;
  List<Ref<MeshAnimator>> ExtraAnimators;
  List<Ref<MeshAnimationAsset>> ExtraAnimations;

  /// Above 1, a tap plays that many frames and the step stays as it is.
  int FramesPerClick = 1;
  int FramesPerClickLowend = 1;
  Ref<TouchInputParser> TouchParserToLock;

  bool UnlockChildrenOnFrameX = false;
  int UnlockChildrenOnFrame = 5;
  Ref<TouchInputParser> TouchParserLockOnFrameX;
  /// The owner's two-state tappable is `SetTappableState` at this step and the opposite at all others; -1 for never.
  int SetTappableOnFrameX = -1;
  bool SetTappableState = true;
  Ref<ParticleSystem> AddParticles;

  Ref<TouchInputParser> TapRemover;
  Ref<MeshAnimator> RemoveAnimator;
  Ref<ParticleSystem> RemoveParticles;
  PlayRandomClip OnTapRemoveSound;
  Ref<Container> ToggleContainer;

  int CurrentFrame = 0;
  Event<> OnTapped;
  Ref<ComponentContainer> owner;

  bool IsEnabled() const { return Enabled && MyEnabled; }

  // The owner calls these from its own.
  void Awake(const Ref<ComponentContainer>& container) override;
  std::string Problem(const ComponentContainer& owner) const override;
  void OnOwnerEnable() override;
  void OnOwnerStart() override;

  void OnTap(int framesToMove = 1);
  void OnTapRemove(const VTouch& touch, bool insideTouchArea);
  void LockChildren(bool locked);
  void BecomeActiveAnimation();

 private:
  void Step(int framesToMove);
  void PlayOn();
  Routine StopAtTargetFrame();
  void JumpAnimators();
  void StartStepEffects();
  void StopStepEffects();
  Ref<ParticleSystem> CurrentParticles() const;
  void UnlockAtTheUnlockStep();
  void SwitchOwnersTappable();

  int frameLastClicked = 0;
  int targetFrame = 0;
  Routine play_routine_;
};

using SerializableStepTappableObject = StepTappableObject::SerializableStepTappableObject;

}  // namespace kivo
