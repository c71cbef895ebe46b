#pragma once

#include "engine/animation/tween.h"
#include "uikit/toolkit/kivo_scroll_view.h"

namespace kivo {

class AvatarSlotView;
class AvatarSlotsButtonsView;
class AvatarSlotsController;
class IDcomponent;

/// The row of the player's own characters on the creator's first screen; the one in the middle has the focus.
class AvatarSlotsView : public KivoView, public IKivoScrollListener {
 public:
  /// A drag of the list by more than this, in interface units, leaves no slot in focus.
  static constexpr float BreakFocusDistance = 0.5f;

  Ref<AvatarSlotView> _slotViewPrefab;
  Ref<KivoScrollView> _scrollView;
  Ref<AvatarSlotsButtonsView> _slotsButtons;

  AvatarSlotsController* SlotsController() const { return slotsController; }
  Ref<AvatarSlotsButtonsView> SlotsButtons() const { return _slotsButtons; }
  const List<Ref<AvatarSlotView>>& SlotViews() const { return _slotViews; }
  float SlotWidth() const { return _slotWidth; }
  bool IsVisible() const { return _isVisible; }

  void SetVisible(bool visible);
  /// Widens the character's slot to the whole screen; gives where its mannequin stands.
  Vector2 ExpandSlot(const IDcomponent& characterID, float duration);
  Vector2 ContractSlot(const IDcomponent& characterID, float duration);
  void OnScrollPerformed(Vector2 movement) override;
  /// The nearest empty slot on each side of the middle shows its plus sign.
  void UpdatePlusSignPlacement();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void FocusedSlotChanged(int slotIndex);
  void AvatarChanged(const IDcomponent& id);

  AvatarSlotsController* slotsController = nullptr;
  /// From waking to destruction.
  Subscriptions listening;
  List<Ref<AvatarSlotView>> _slotViews;
  int _focusedSlotIndex = 0;
  bool _isUserScrolling = false;
  float _userScrollMovement = 0;
  bool _isVisible = true;
  float _slotWidth = 0;
};

}  // namespace kivo
