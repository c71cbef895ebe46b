#pragma once

#include "core/update/counted_behaviour.h"

namespace kivo {

class EffectObject;
class MeshAnimationAsset;
class MeshAnimator;
class SceneObject;
class TouchInputParser;
struct VTouch;

/// More places to touch a switch, and animations of its own for when the switch goes on and off.
class TappableExtender : public CountedBehaviour {
 public:
  Ref<EffectObject> EffectObjectExtendee;
  Ref<SceneObject> SceneObjectExtendee;
  List<Ref<TouchInputParser>> ExtraTouchParsers;
  List<Ref<MeshAnimator>> ExtraAnimators;
  /// Once; without it, the loop for as long as it is on.
  Ref<MeshAnimationAsset> OnAnimation;
  Ref<MeshAnimationAsset> OnAnimationLoop;
  Ref<MeshAnimationAsset> OffAnimation;
  Ref<MeshAnimationAsset> OffAnimationLoop;
  /// Side animator i loops entry i while on.
  List<Ref<MeshAnimationAsset>> ExtraOnAnimationLoops;
  /// Side animator i rests on the first frame of entry i while off.
  List<Ref<MeshAnimationAsset>> JumpFrameWhenOff;

  void OnTouch(const VTouch& touch, bool insideTouchArea);
  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);
  void PlayAnimation(bool isTurnedOn);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool isOn = false;
};

}  // namespace kivo
