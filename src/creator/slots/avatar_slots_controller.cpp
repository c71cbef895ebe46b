/*
 * Keeps the creator's row of slots, which of them has the focus, and the way from a slot into
 * customization. The controller announces a focus change through its event, and each slot compares
 * the index with its own to keep its flag. Slots also listen to the avatar store and look up their
 * save data again when their character is saved or removed. Selecting runs from the slot to the
 * controller, which either moves the focus or opens the character.
 */
#include "creator/slots/avatar_slots_controller.h"

#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/avatars/user_created_character_references.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/resource_package_character_creator_ui.h"

namespace kivo {

// One slot

AvatarSlotController::AvatarSlotController(AvatarSlotsController& slotsController, int slotIndex)
    : slotsController(slotsController), slotIndex(slotIndex) {
  if (const Ref<UserCreatedCharacterReferences> references = UserCreatedCharacterReferences::GetSharedInstance()) {
    // The list needs an entry for every slot index. Without the shared references the id keeps its
    // default value.
    characterID = references->References.at(slotIndex);
  }
  AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
  featureSet = avatars.GetSaveDataForCharacterID(characterID);
  subscriptions.To(slotsController.OnFocusedSlotChanged, this, &AvatarSlotController::FocusedSlotChanged);
  subscriptions.To(avatars.OnAvatarSaved, this, &AvatarSlotController::SaveDataChanged);
  subscriptions.To(avatars.OnAvatarRemoved, this, &AvatarSlotController::SaveDataChanged);
}

void AvatarSlotController::Unsubscribe() { subscriptions.Clear(); }

void AvatarSlotController::Select(bool forceSelect) { slotsController.SelectSlot(*this, forceSelect); }

void AvatarSlotController::Clear() {
  if (const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance())
    manager->DeleteAvatar(characterID);
}

// Each slot hears of each change, but only those whose flag flips pass it on: moving from 0 to 3
// notifies the listeners of slots 0 and 3 alone.
void AvatarSlotController::FocusedSlotChanged(int focusedIndex) {
  const bool focused = focusedIndex == slotIndex;
  if (focused == hasFocus) return;
  hasFocus = focused;
  OnFocusChanged(hasFocus);
}

// Serves saving and removal alike, because it reads the stored state afresh instead of relying on
// which event came.
void AvatarSlotController::SaveDataChanged(const IDcomponent& id) {
  if (id != characterID) return;
  featureSet = AvatarSerializationManager::GetSharedInstance().GetSaveDataForCharacterID(characterID);
  OnFeatureSetChanged(featureSet);
}

// The slots

AvatarSlotsController::AvatarSlotsController() {
  InitializeSlotControllers();
  // The slots must exist by now, since they learn of the focus only through the event. Starting
  // from -1 makes index 0 a change, so the event does fire.
  _focusedSlotIndex = -1;
  SetFocusedSlot(0);
}

AvatarSlotsController::~AvatarSlotsController() = default;

void AvatarSlotsController::InitializeSlotControllers() {
  _slotControllers.clear();
  for (int i = 0; i < slotCount; ++i) _slotControllers.Add(std::make_unique<AvatarSlotController>(*this, i));
}

// With 30 slots, 30 becomes -1 just as -5 does. The new index is stored before the event goes out,
// so listeners that ask for the focused slot get the new one.
void AvatarSlotsController::SetFocusedSlot(int index) {
  if (index < 0 || index >= slotCount) index = -1;
  if (index == _focusedSlotIndex) return;
  _focusedSlotIndex = index;
  OnFocusedSlotChanged(index);
}

AvatarSlotController* AvatarSlotsController::GetSlotController(int index) const {
  if (index < 0 || index >= static_cast<int>(_slotControllers.size())) return nullptr;
  return _slotControllers[index].get();
}

AvatarSlotController* AvatarSlotsController::GetSlotController(const IDcomponent& characterID) const {
  for (const auto& slot : _slotControllers) {
    if (slot->CharacterID() == characterID) return slot.get();
  }
  return nullptr;
}

// An unforced select on a slot without focus only moves the focus, and a second one opens it. A
// forced select does both at once.
void AvatarSlotsController::SelectSlot(AvatarSlotController& slot, bool forceSelect) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!manager || manager->GetInterfaceState() == AvatarInterfaceManager::InterfaceState::Customization) return;
  if (!slot.HasFocus()) {
    SetFocusedSlot(slot.SlotIndex());
    if (!forceSelect) return;
  }
  SendToCustomization(slot);
}

void AvatarSlotsController::SendToCustomization(AvatarSlotController& slot) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!manager) return;
  manager->TransitionToCustomizationScreen(slot.CharacterID());
  manager->RefreshRootThickness();
  manager->SetInterfaceState(AvatarInterfaceManager::InterfaceState::Customization);
  ResourcePackageCharacterCreatorUI::PlayOnce(&ResourcePackageCharacterCreatorUI::SFX_SlotEnter);
}

// This ends the focus subscription too, so the slots' HasFocus no longer follows the focused index
// afterwards.
void AvatarSlotsController::UnsubscribeAll() {
  for (const auto& slot : _slotControllers) slot->Unsubscribe();
}

}  // namespace kivo
