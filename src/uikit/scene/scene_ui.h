#pragma once

#include <functional>

#include "core/update/counted_behaviour.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

class CanvasButton;
class CanvasImage;
class CollisionArea;
class PlayRandomClip;
class RectTransform;
class TextMesh;

/// The buttons along a place's edges, which slide in and out of view.
class SceneUI : public Behaviour {
 public:
  static constexpr float kShowSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.3f;
  static constexpr float kHeldRecordScale = 1.2f;

  Ref<RectTransform> startButton;
  Ref<RectTransform> backButton;
  /// Its button part may be missing.
  Ref<RectTransform> seasonalButton;
  Ref<CollisionArea> startButtonArea;
  Ref<CollisionArea> backButtonArea;
  Ref<CollisionArea> seasonalButtonArea;
  Vector2 backButtonVisiblePos;
  Vector2 startButtonVisiblePos;
  Vector2 seasonalButtonVisiblePos;

  void ShowButtons(bool skipAnimations);
  void HideButtons();
  /// Each frame while the record button is held.
  void HoldRecordButton();
  void DisableRecordButton();
  void RemoveRecordButton();

 protected:
  void Start() override;
};

/// The place's white flash, with which seasonal decorations change, and a line of text for testers.
class PlaySceneUI : public CountedBehaviour {
 public:
  /// The seconds into the flash after which it counts as white even if it never quite gets there.
  static constexpr float kOpaqueAfter = 0.5f;

  Ref<CanvasImage> flashImage;
  AnimationCurve flashAlphaCurve;
  Ref<PlayRandomClip> flashSound;
  Ref<CanvasButton> SeasonalToggleButton;
  Ref<RectTransform> SeasonalToggleButtonParentTransform;
  Ref<TextMesh> screenDebugText;

  static Ref<PlaySceneUI> Instance();
  void SetScreenDebugText(const std::string& text);
  /// Stops a flash that runs; `onFlashOpaque` runs once the screen is white.
  void FlashScreen(std::function<void()> onFlashOpaque, std::function<void()> onFlashComplete = nullptr);

 private:
  static Routine Flash(Ref<PlaySceneUI> self, std::function<void()> onFlashOpaque,
                       std::function<void()> onFlashComplete);

  static inline Ref<PlaySceneUI> instance;
  Routine flashRoutine;
};

/// Marks what goes with the interface when it is hidden.
class HideOnHideUi : public Component {};

}  // namespace kivo
