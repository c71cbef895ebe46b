/*
 * Plays the way from the row of slots to the mannequin and back as timed coroutines. Each marks
 * the manager as transitioning, starts its animations and waits fixed times instead of asking
 * whether they have ended. The palette, the category list and the slots may be missing, but
 * without a manager or an anchor nothing happens.
 */
#include "creator/screens/avatar_interface_transition_driver.h"

#include "creator/menu/avatar_category_list_controller.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_slots_buttons_view.h"
#include "creator/screens/avatar_slots_view.h"
#include "creator/screens/avatar_wobbin_field.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/animation/tweens.h"
#include "engine/particles/particle_system.h"
#include "uikit/toolkit/kivo_ui_tweening.h"

namespace kivo {

namespace {

constexpr float kSlotsClearSeconds = 0.25f;
constexpr float kSmokeSeconds = 0.2f;
constexpr float kButtonsHideSeconds = 0.2f;
constexpr float kStepSeconds = 0.2f;
constexpr float kShowSeconds = 0.5f;

}  // namespace

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// With the smoke effect the waits add up to 0.25 + 0.2 + 0.2 + 0.2 + 0.5 = 1.35 seconds and a
// frame; without it, to 1.15.
Routine AvatarInterfaceTransitionDriver::TransitionToCustomization(
    Ref<AvatarPaletteController> paletteController, Ref<AvatarCategoryListController> categoryListController,
    Ref<AvatarSlotsView> slotsView, Ref<AvatarWobbinField> wobbinBackground, Ref<KivoView> mannequinAnchor,
    IDcomponent characterID, Ref<ParticleSystem> particleEffect, Vector2 mannequinEndPosition) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  // Leaves before the transition flag is set, so that it is not left on.
  if (!manager || !mannequinAnchor) co_return;
  manager->SetIsTransitioning(true);
  if (wobbinBackground) wobbinBackground->DoWave();
  co_await NextFrame();

  manager->GetSlotsController().SetFocusedSlot(-1);
  co_await Seconds(kSlotsClearSeconds);

  mannequinAnchor->GetObject()->SetActive(true);
  if (particleEffect) {
    particleEffect->Stop();
    particleEffect->Play();
  }
  if (slotsView) {
    // The anchor starts at the slot's place, converted from world to UI coordinates, and at scale
    // 1, so the mannequin seems to grow out of its slot.
    const Vector2 slotPosition = slotsView->ExpandSlot(characterID, ExpandSeconds);
    mannequinAnchor->SetUIPosition(mannequinAnchor->TransformWorldToUIPosition({slotPosition.x, slotPosition.y, 0}));
  }
  mannequinAnchor->GetObject()->SetLocalScale({1, 1, 1});
  if (particleEffect) co_await Seconds(kSmokeSeconds);

  KivoUITweeningExtensions::DOMove(mannequinAnchor, mannequinEndPosition, ExpandSeconds);
  Tweens::Scale(mannequinAnchor->GetObject(), {CustomizationScale, CustomizationScale, 1}, ExpandSeconds);
  if (slotsView && slotsView->SlotsButtons()) slotsView->SlotsButtons()->Hide(kButtonsHideSeconds);
  co_await Seconds(kStepSeconds);

  if (categoryListController) categoryListController->Show(kShowSeconds);
  co_await Seconds(kStepSeconds);

  if (paletteController) paletteController->Show(kShowSeconds);
  co_await Seconds(kShowSeconds);

  // The slots stay visible until the palette has had its time to appear.
  if (slotsView) slotsView->SetVisible(false);
  manager->SetIsTransitioning(false);
}

Routine AvatarInterfaceTransitionDriver::TransitionToSlots(Ref<AvatarPaletteController> paletteController,
                                                           Ref<AvatarCategoryListController> categoryListController,
                                                           Ref<AvatarSlotsView> slotsView,
                                                           Ref<AvatarWobbinField> wobbinBackground,
                                                           Ref<KivoView> mannequinAnchor, IDcomponent characterID) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!manager || !mannequinAnchor) co_return;
  manager->SetIsTransitioning(true);
  if (slotsView) slotsView->SetVisible(true);
  if (wobbinBackground) wobbinBackground->DoWave();

  if (slotsView) {
    const Vector2 slotPosition = slotsView->ContractSlot(characterID, ContractSeconds);
    KivoUITweeningExtensions::DOMove(mannequinAnchor,
                                     mannequinAnchor->TransformWorldToUIPosition({slotPosition.x, slotPosition.y, 0}),
                                     ContractSeconds);
  }
  Tweens::Scale(mannequinAnchor->GetObject(), {1, 1, 1}, ContractSeconds);
  if (categoryListController) categoryListController->Hide(ContractSeconds);
  if (paletteController) paletteController->Hide(ContractSeconds);
  // One wait covers the move, the scaling and the hiding of both menus, which all take
  // ContractSeconds; switching the anchor off earlier would cut the move short.
  co_await Seconds(ContractSeconds);

  if (slotsView && slotsView->SlotsButtons()) slotsView->SlotsButtons()->Show(ContractSeconds);
  mannequinAnchor->GetObject()->SetActive(false);
  AvatarSlotsController& slots = manager->GetSlotsController();
  // An id without a slot leaves the focus as it is. The buttons are still appearing when the
  // transition ends just after this.
  if (const AvatarSlotController* slot = slots.GetSlotController(characterID)) slots.SetFocusedSlot(slot->SlotIndex());
  manager->SetIsTransitioning(false);
}

}  // namespace kivo
