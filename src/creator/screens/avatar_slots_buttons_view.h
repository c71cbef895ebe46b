/*
 * Declares a hold-to-clear button and the bar that carries it. Touches reach the button through
 * the responder interface: a touch begins and updates the hold, while a lift, a cancel and an
 * outside CancelHold all end in EndHold. OnClearTriggered is the button's way out to its
 * listeners. The bar is tied to a slots controller by Initialize, and keeps separate visibility
 * flags and heights for its container and for the buttons inside it.
 */
#pragma once

#include "engine/animation/tween.h"
#include "engine/math/quaternion.h"
#include "uikit/toolkit/kivo_touch.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

// Forward declarations are enough here because the header uses these types only through Ref,
// pointer or reference; a source that touches their members has to include their headers.
class Animation;
class AudioSource;
class AvatarSlotsController;
class IDcomponent;
class SVGMeshComponent;

/// The button that deletes the focused character: held for a second, its covers turn like a clock's hand.
class AvatarClearCharacterSlotButton : public KivoView, public IKivoResponder {
 public:
  static constexpr float TIME_TO_HOLD = 1.0f;
  static constexpr float HeldScale = 1.2f;
  static constexpr float ScaleSeconds = 0.3f;
  static constexpr float BackwardsPitch = -2;

  Ref<GameObject> RightCover;
  Ref<GameObject> LeftCover;
  Ref<GameObject> buttonFace;
  Event<> OnClearTriggered;

  // Reading is open to all, but writing goes through SetActivationFactor, so a change of progress
  // has one place to act on whatever depends on it.
  float GetActivationFactor() const { return activationFactor; }
  void SetActivationFactor(float value);
  void Reset(bool skipAnimation);
  void Trigger();
  /// Lets go of a running hold as if the finger had lifted.
  void CancelHold() { EndHold(); }
  bool IsBeingHeld() const { return isBeingHeld; }
  bool WasTriggered() const { return wasTriggered; }

  int GetRespondsToTouchTypesMask() override;
  bool WantsTouch(Vector3) override;
  bool ShouldDelayTouchesInSubviews() override { return false; }
  void TouchBegan(const KivoInternalTouch& touch) override;
  void TouchUpdated(const KivoInternalTouch& touch) override;
  void TouchEnded(const KivoInternalTouch& touch) override { EndHold(); }
  void TouchCancelled(const KivoInternalTouch& touch) override { EndHold(); }
  // Answers from the object's own life, so that code holding this as a plain IKivoResponder can
  // ask whether it still exists.
  bool IsDestroyed() override { return !IsAlive(); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void EndHold();
  void CancelBuildUpSound();

  Quaternion rightBaseRotation;
  Quaternion leftBaseRotation;
  bool isBeingHeld = false;
  bool wasTriggered = false;
  float activationFactor = 0;
  // The reset and the scale have separate handles, so that one can be stopped or replaced without
  // touching the other.
  Tween resetTweener;
  Tween scaleTweener;
  Ref<Animation> triggerAnimation;
  Ref<SVGMeshComponent> rightCoverMeshComponent;
  Ref<AudioSource> buildUpAudioSource;
};

/// The bar under the creator's row of characters, with what can be done to the focused one.
class AvatarSlotsButtonsView : public KivoView {
 public:
  static constexpr float ShowHideDuration = 0.3f;
  static constexpr float LongHideDuration = 0.8f;
  static constexpr float HiddenScale = 1.5f;

  Ref<KivoView> _container;
  Ref<KivoView> _buttonsContainer;
  Ref<GameObject> _clearAnchor;

  void Initialize(AvatarSlotsController* slotsController);
  void Show(float duration);
  void Hide(float duration);
  void HideAndRefreshButtons(bool longerTransition);
  Ref<AvatarClearCharacterSlotButton> ClearButton() const { return _clearButton; }
  bool IsContainerVisible() const { return _isContainerVisible; }
  bool IsButtonsContainerVisible() const { return _isButtonsContainerVisible; }
  bool WillRefreshButtons() const { return _willRefreshButtons; }

 protected:
  void Start() override;

 private:
  Tween HideButtonsContainer(bool longerTransition);
  Tween ShowButtonsContainer();
  void RefreshButtonsContainer();
  void RefreshButtonSelection();
  void FocusedSlotChanged(int slotIndex);
  void AvatarChanged(const IDcomponent& id);
  void ClearTriggered();
  void RecalculateThickness();

  Ref<AvatarClearCharacterSlotButton> _clearButton;
  // Not owned: a plain pointer that is null until Initialize, so the controller has to outlive its
  // use here.
  AvatarSlotsController* _slotsController = nullptr;
  /// From Initialize to destruction.
  Subscriptions listening;
  bool _isContainerVisible = false;
  bool _isButtonsContainerVisible = false;
  float _visibleContainerY = 0;
  float _hiddenContainerY = 0;
  float _visibleButtonsContainerY = 0;
  float _hiddenButtonsContainerY = 0;
  bool _willRefreshButtons = false;
  Tween _showHideTween;
  Tween _refreshTween;
};

}  // namespace kivo
