#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/component.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

class Container;
class EffectObject;
class MeshAnimator;
class SceneObject;
class TouchInputParser;

/// Switches parts, contents, art, touch areas and sounds of a prop when its animation reaches a frame.
class DoStuffOnAnimationFrame : public Component {
 public:
  enum class DirectionEnum { Forward, Reverse, Both };
  enum class TouchAreaType { Default, Alternative };
  using StateEnum = TappableObject::StateEnum;

  struct FrameEvent {
    int Frame = 0;
    /// Undone as soon as the animation stands on another frame.
    bool ShouldResetOnWrongFrame = false;
    /// Undone when the animation stops, unless it is stepped by taps.
    bool ShouldResetOnAnimationStop = false;
    bool ResetOnStart = false;
    /// Holds only while this prop is in the required state.
    Ref<EffectObject> ResetIfThisTapStateWrong;
    StateEnum RequiredTappableState = StateEnum::On;
    DirectionEnum AnimationDirection = DirectionEnum::Forward;
    bool ShouldResetOnDisable = false;
    bool EnableRenderer = false;
    Ref<GameObject> RendererToEnable;
    /// Holds only while the scene object's own tappable is in `TappableState`.
    bool UseTappableState = false;
    StateEnum TappableState = StateEnum::On;
    PlayRandomClip PlaySound;
    /// On shows `ToggleObject` and the container's contents; Off hides them.
    StateEnum ToggleState = StateEnum::Off;
    Ref<GameObject> ToggleObject;
    Ref<Container> ToggleContainer;
    Ref<TouchInputParser> InputParserToChangeArea;
    TouchAreaType ChangeToArea = TouchAreaType::Default;
    /// The frame that shows when it starts does not count as reached.
    bool IgnoreOnStart = false;

    bool isPlaying = false;
    bool hasReset = true;
    StateEnum LastRecordedTapState = StateEnum::On;
  };

  /// The animation is stepped by taps, so it counts as running while it stands still.
  bool IsStepAnimation = false;
  List<FrameEvent> AllEvents;

  void DoStuff(FrameEvent& frameEvent);
  void RevertDoStuff(FrameEvent& frameEvent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void LateUpdate() override;
  void Evaluate(FrameEvent& frameEvent, int frame);
  bool WatchedStateChanged(const FrameEvent& frameEvent) const;

  Ref<MeshAnimator> animator;
  Ref<SceneObject> so;
  int oldFrame = -1;
};

}  // namespace kivo
