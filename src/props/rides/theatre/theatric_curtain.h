#pragma once

#include "core/audio/play_random_clip.h"
#include "interactions/tappables/scene_object.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;
class ScrollingBackground;
class TheatricCurtainTrigger;
struct VTouch;

/// The theatre's front curtain: a tap lowers it or raises it again, and a pull on one of the stage's cords lowers it,
/// changes the stage set behind it and raises it on the new set.
class TheatricCurtain : public SceneObject {
 public:
  class SerializableTheatricCurtain;
  struct ToggleSet {
    struct SetObject {
      Ref<ComponentContainer> Object;
      /// Its world y is the prop's height on stage.
      Ref<GameObject> Transform;
    };
    Ref<TheatricCurtainTrigger> Trigger;
    /// Shown only while the set is on stage.
    Ref<GameObject> ToggleStuff;
    List<SetObject> SetObjects;
  };

  /// The set shown while the curtain is down.
  static constexpr int EMPTY_INDEX = 4;
  /// Where the props of the sets not on stage wait, far above.
  static constexpr float OFF_SCREEN_OFFSET = 50;
  static constexpr float kRaisedY = 15.24f;
  static constexpr float kLerpSpeed = 3.5f;
  static constexpr float kPollSeconds = 0.1f;

  Ref<ScrollingBackground> ScrollBackground;
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> SnapDownAnimation;
  List<ToggleSet> AllSets;
  PlayRandomClip SnapUpSound;
  PlayRandomClip SnapDownSound;

  int CurStageSet = EMPTY_INDEX;
  bool snapToOriginalHeight = true;
  Vector2 targetPos;
  bool TouchInternalBusy = false;

  void OnTrigger(const Ref<TheatricCurtainTrigger>& trigger);
  void ActivateSet(int stageSetIndex);
  void SetSnapUp();
  void SetSnapDown();
  Routine MoveCurtain();
  Routine SwitchSet(int newSetIndex);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void OnPicked(const VTouch& touch, bool insideTouchArea);
  void OnReleased(const VTouch& touch, bool insideTouchArea);
  void ScrollMove(const VTouch& touch, bool insideTouchArea);
  void ScrollRelease(const VTouch& touch, bool insideTouchArea);
  Routine LateStart();
};

/// The set on stage, whether the curtain is up, and which props belong to the sets.
class TheatricCurtain::SerializableTheatricCurtain : public SceneObject::SerializableSceneObject {
 public:
  int CurrentStageSetIndex = EMPTY_INDEX;
  bool SnapToOriginalHeight = true;
  List<IDcomponent> StageSetObjectIdComponents;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
