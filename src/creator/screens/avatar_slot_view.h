/*
 * Declares the view of a single slot, which is a touch responder as well. The public references
 * are the parts it switches and moves; the private flags remember what was last shown or asked
 * for, so that a repeated request can be told from a real change. The controller decides what is
 * in the slot and whether it has the focus, and the view follows it.
 */
#pragma once

#include <optional>

#include "engine/animation/tween.h"
#include "uikit/toolkit/kivo_touch.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

class AnimateShowHide;
class AvatarMannequin;
class AvatarSlotController;
class AvatarSlotsView;
class GenericKivoResponderView;
class ParticleSystem;
class SvgMeshInterface;
struct AvatarFeatureSet;

/// One slot of the creator's row: a character rising out of a hole in the floor, or an outline with a plus sign.
class AvatarSlotView : public KivoView, public IKivoResponder {
 public:
  // Set on the mannequin's scale transform while a slot borrows it, and put back to 1 before it
  // returns to the pool.
  static constexpr float MannequinScale = 1.54f;
  static constexpr float ShowHideMannequinDuration = 0.25f;
  /// Where the focused slot's mannequin stands, in interface units above its rest.
  static constexpr float FocusPosition = 2.18f;

  // Parent of the borrowed mannequin. It is what moves up and down with the focus, and its box
  // decides which taps count.
  Ref<KivoView> _mannequinAnchor;
  Ref<SvgMeshInterface> _emptyOutline;
  Ref<AnimateShowHide> _plusSignShowHide;
  Ref<ParticleSystem> _plusSignSparkles;
  Ref<ParticleSystem> _deleteCharacterPoof;
  // Switched with the slot's presence on the screen, while the four parts below follow the focus
  // and SetVisible.
  Ref<GameObject> _popHoleAnchor;
  Ref<GameObject> _popHole;
  Ref<GameObject> _popHoleCover;
  Ref<GameObject> _popHoleFront;
  Ref<GameObject> _wobbin;

  float Width() const;
  Vector2 AvatarPosition() const;
  AvatarSlotController* SlotController() const { return slotController; }
  Ref<AvatarMannequin> Mannequin() const { return _mannequin; }
  bool IsPlusSignVisible() const { return _isPlusSignVisible; }
  bool IsListening() const { return _isListening; }
  bool IsVisible() const { return _isVisible; }
  /// Whether the mannequin shows as focused, up out of its hole.
  bool ShowsFocus() const { return shownFocus; }

  void Initialize(AvatarSlotController* controller, const Ref<AvatarSlotsView>& slotsView);
  void SetupPlusSign();
  void SetVisible(bool visible);
  void SetPlusSignVisible(bool visible, bool instantly);
  void SetPopHoleVisible(bool visible);
  bool IsOnScreen() const;

  int GetRespondsToTouchTypesMask() override;
  // Takes each touch that is offered; the choice by position is made only in TouchEnded.
  bool WantsTouch(Vector3) override { return true; }
  bool ShouldDelayTouchesInSubviews() override { return false; }
  void TouchBegan(const KivoInternalTouch&) override {}
  void TouchUpdated(const KivoInternalTouch&) override {}
  void TouchEnded(const KivoInternalTouch& touch) override;
  void TouchCancelled(const KivoInternalTouch&) override {}
  bool IsDestroyed() override { return !IsAlive(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateScreenPresence();
  void RegisterListeners();
  void DeregisterListeners();
  void OnFocusChanged(bool hasFocus);
  void OnFeatureSetChanged(const std::optional<AvatarFeatureSet>& featureSet);
  void RefreshMannequin(const std::optional<AvatarFeatureSet>& featureSet);
  void AddMannequin();
  void RemoveMannequin();
  void SetMannequinMask(bool masked);
  void ApplyFeatureSet(const AvatarFeatureSet& featureSet);
  void PlusSignTapped(const KivoInternalTouch& touch);
  void RecalculateThickness();

  // Null until Initialize, and not owned.
  AvatarSlotController* slotController = nullptr;
  Ref<AvatarSlotsView> _slotsView;
  // Borrowed from the manager's pool, and null while the slot shows no character.
  Ref<AvatarMannequin> _mannequin;
  Ref<GenericKivoResponderView> _plusSignResponder;
  Tween _mannequinTween;
  /// While the slot is on screen.
  Subscriptions listening;
  bool _isListening = false;
  // Starts as true, so SetVisible(true) on a fresh slot changes nothing.
  bool _isVisible = true;
  // Starts as false, so the first update or start on the screen counts as an entry and registers
  // the listeners.
  bool _wasOnScreen = false;
  bool _isPlusSignVisible = false;
  // The focus last shown, which may lag behind the controller's while the slot does not listen.
  bool shownFocus = false;
};

}  // namespace kivo
