#pragma once

#include "engine/scene/component.h"

namespace kivo {

class AudioClip;
class EffectObject;
class MeshAnimationAsset;
class MeshAnimator;
class TouchInputParser;
struct VTouch;

/// Gives a prop's tap a list of animations, such as the speeds of a belt, and moves on once the current one has played.
class AnimationSwitcher : public Component {
 public:
  enum class SwitchType { None, Cycle, ByIndex };

  SwitchType switchType = SwitchType::None;
  List<Ref<MeshAnimationAsset>> animations;
  /// Empty, or one tap sound for each animation.
  List<Ref<AudioClip>> individualSounds;
  Event<Ref<AnimationSwitcher>, int> SwitchedAnimation;

  /// Switches to the next animation once the tap's animation has played.
  void Tapped();
  void Tapped(int index);
  void SwitchAnimation();
  /// At once, without the event.
  void SwitchInstant(int index);
  int GetCurrentIndex() const { return currentAnimationIndex; }
  void SetCurrentIndex(int index) { currentAnimationIndex = index; }

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void CycleTapped() { Tapped(); }
  void Show(int index);

  Ref<EffectObject> effectObject;
  int currentAnimationIndex = 0;
  float postAnimationTimer = 0;
  bool hasTapped = false;
};

/// Shows a different picture of its animation whenever it is let go, like a die.
class RandomFrameOnTap : public Component {
 public:
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> Animation;

  void RandomFrame(const VTouch& touch, bool insideTouchArea);

 protected:
  void OnEnable() override;

 private:
  Ref<TouchInputParser> touchParser;
};

}  // namespace kivo
