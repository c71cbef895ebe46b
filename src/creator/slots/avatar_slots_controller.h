#pragma once

#include <memory>
#include <optional>

#include "creator/avatars/avatar_feature_set.h"
#include "engine/base/event.h"
#include "engine/base/tracked.h"

namespace kivo {

class AvatarSlotsController;

/// One of the creator's slots: the character of the player's own making that belongs to it, if she made one.
class AvatarSlotController : public Tracked {
 public:
  Event<bool> OnFocusChanged;
  Event<const std::optional<AvatarFeatureSet>&> OnFeatureSetChanged;

  AvatarSlotController(AvatarSlotsController& slotsController, int slotIndex);
  AvatarSlotController(const AvatarSlotController&) = delete;
  AvatarSlotController& operator=(const AvatarSlotController&) = delete;

  /// Focuses it; opens it when it had the focus already, or when forced.
  void Select(bool forceSelect);
  /// Deletes its character, when there is one.
  void Clear();
  bool IsOccupied() const { return featureSet.has_value(); }
  /// Leaves the events of the avatar file; also done when it is discarded.
  void Unsubscribe();

  const IDcomponent& CharacterID() const { return characterID; }
  int SlotIndex() const { return slotIndex; }
  bool HasFocus() const { return hasFocus; }
  const std::optional<AvatarFeatureSet>& FeatureSet() const { return featureSet; }
  AvatarSlotsController& SlotsController() const { return slotsController; }

 private:
  void FocusedSlotChanged(int focusedIndex);
  void SaveDataChanged(const IDcomponent& id);

  AvatarSlotsController& slotsController;
  IDcomponent characterID;
  int slotIndex;
  bool hasFocus = false;
  std::optional<AvatarFeatureSet> featureSet;
  Subscriptions subscriptions;
};

/// The creator's 30 slots and which of them is in the middle of the list.
class AvatarSlotsController {
 public:
  static constexpr int DefaultSlotCount = 30;

  /// With -1 for none.
  Event<int> OnFocusedSlotChanged;

  /// Slot 0 has the focus afterwards.
  AvatarSlotsController();
  ~AvatarSlotsController();

  void InitializeSlotControllers();
  /// An index out of range means none.
  void SetFocusedSlot(int index);
  AvatarSlotController* FocusedSlot() const { return GetSlotController(_focusedSlotIndex); }
  int FocusedSlotIndex() const { return _focusedSlotIndex; }
  AvatarSlotController* GetSlotController(int index) const;
  AvatarSlotController* GetSlotController(const IDcomponent& characterID) const;
  /// Only on the slots screen.
  void SelectSlot(AvatarSlotController& slot, bool forceSelect);
  void SendToCustomization(AvatarSlotController& slot);
  int SlotCount() const { return slotCount; }
  /// Every slot leaves the avatar file's events: when the creator's scene ends.
  void UnsubscribeAll();

 private:
  int slotCount = DefaultSlotCount;
  List<std::unique_ptr<AvatarSlotController>> _slotControllers;
  int _focusedSlotIndex = -1;
};

}  // namespace kivo
