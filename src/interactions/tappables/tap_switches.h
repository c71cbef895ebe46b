#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "interactions/tappables/tappable_object.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class AudioParams;
class EffectObject;
class Item;
class MeshAnimationAsset;
class MeshAnimator;
class SceneObject;
class TouchInputParser;

/// A step tappable's settings, kept beside the prop that uses them.
class StepTappableExtender : public Component {
 public:
  Ref<EffectObject> EffectObjectWithTappable;
  int FramesPerClick = 1;
  int FramesPerClickLowend = 1;
  bool UnlockChildrenOnFrameX = false;
  int UnlockChildrenOnFrame = 5;
  Ref<TouchInputParser> TouchParserLockOnFrameX;
  int SetTappableOnFrameX = -1;
  bool SetTappableState = true;

 protected:
  void Awake() override;
};

/// Props that are on exactly while a sound plays: the speakers of a radio.
class SetTappableByAudio : public Component {
 public:
  List<Ref<EffectObject>> EffectObjectsToTap;

 protected:
  void Awake() override;

 private:
  void Update() override;

  Ref<AudioParams> Parameters;
  bool oldSourceWasNull = true;
};

/// A torch that lights up in a hand, a mask that glows when worn.
class SetTappableStateOnAttach : public Component {
 public:
  enum class AttachTypeEnum { None, All, Hand, Hook, Face };

  AttachTypeEnum OnAttachTo = AttachTypeEnum::None;
  TappableObject::StateEnum State = TappableObject::StateEnum::On;
  bool SetOppositeOnDetach = true;
  bool LockTappableOnAttach = true;

  void OnAttach(Ref<ComponentContainer> newParent);
  void OnDetach(Ref<ComponentContainer> oldParent);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  bool Matches(const Ref<ComponentContainer>& parent) const;

  Ref<Item> ownerItem;
};

/// Turns a scene object off in fewer frames than it takes to turn on: a flap that drops shut.
class SkipToggleAnimationFramesOnTurnOff : public Component {
 public:
  int numberOfFramesToSkip = 0;

 protected:
  void OnEnable() override;

 private:
  void UseWholeAnimation() { UseFrames(originalFrameList); }
  void UseShortenedAnimation() { UseFrames(truncatedFrameList); }
  void UseFrames(const List<SVGMeshResource::Reference>& frames);

  Ref<TappableObject> tappable;
  Ref<MeshAnimationAsset> ownCopy;
  List<SVGMeshResource::Reference> originalFrameList;
  List<SVGMeshResource::Reference> truncatedFrameList;
};

/// Keeps the time between automatic taps of a prop.
class AutomaticStatelessTap : public Component {
 public:
  /// The shortest and the longest wait, in seconds.
  Vector2 Interval;

 protected:
  void Awake() override;

 private:
  void Update() override;

  float timeAtLastTap = 0;
  float currentInterval = 0;
};

/// Keeps a prop from being touched until its switch's animation has played.
class DisableTouchWhileAnimating : public Component {
 public:
  Ref<TouchInputParser> touchInputParser;
  Ref<EffectObject> effectObject;
  Ref<MeshAnimator> animator;

  void DisableTouch(bool silently, bool remotely);
  void EnableTouch();

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace kivo
