#pragma once

#include "core/audio/play_random_clip.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "world/touch/v_touch.h"

namespace kivo {

class ComponentContainer;
class EffectObject;
class MeshAnimator;
class TouchInputParser;

/// The shop display in the mall: press its picture buttons in the order of the poster beside it, quickly, and the
/// display swings open on shelves of toys while everyone gasps.
class MallDisplayPuzzle : public Behaviour {
 public:
  /// One picture button; its `index` is its place among the buttons.
  class EmojiButton : public Tracked {
   public:
    Ref<GameObject> button;
    int index = 0;
    PlayRandomClip buttonSound;
    MallDisplayPuzzle* owner = nullptr;
    Ref<TouchInputParser> touchInputParser;
    Ref<MeshAnimator> animator;
    /// Subscribes to the button in the display's own `Subscribed`, which ends with its disable.
    void Enable(MallDisplayPuzzle* display);
    void OnPick(const VTouch& touch, bool insideTouchArea);
    void OnRelease(const VTouch& touch, bool insideTouchArea);
    void SetLocked(bool locked);
    Ref<MeshAnimator> GetAnimator() const { return animator; }
  };

  List<Ref<EffectObject>> movers;
  List<EmojiButton> buttons;
  Ref<EffectObject> buttonReset;
  PlayRandomClip onFinishedSound;
  List<int> buttonCombination;
  float timeLimit = 2;
  Ref<ComponentContainer> surfacesParentObject;
  int currentCombinationIndex = 0;
  float combinationTimer = 0;

  void OnButtonTap(int index);
  void OnButtonResetTap();
  void SetButtonsTouchLocked(bool locked);
  void ShowSurfaces();
  void HideSurfaces();

 protected:
  void OnValidate() override;
  void OnEnable() override;

 private:
  /// Where the surfaces wait while hidden, and how long each success flash lasts.
  static constexpr float kHiddenAway = 500;
  static constexpr float kFlashStep = 0.1f;
  static constexpr float kSurprisedSeconds = 2;

  void Update() override;
  Routine AnimateButton(Ref<MeshAnimator> animator, float delayUntilStart);
};

}  // namespace kivo
