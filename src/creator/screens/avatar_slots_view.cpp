/*
 * Builds a row of slot views, one for each slot of the controller, and keeps the focus and the
 * scroll position in step both ways. Scrolling is polled in Update and passed to the controller as
 * a focus; a focus set elsewhere comes back through an event and scrolls the list. Saved or
 * removed avatars, scrolling and focus changes all lead to a new placement of the plus signs.
 * ExpandSlot takes the content away from the scroll view for a transition, and ContractSlot gives
 * it back.
 */
#include "creator/screens/avatar_slots_view.h"

#include "core/objects/component_container.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_slot_view.h"
#include "creator/screens/avatar_slots_buttons_view.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "uikit/toolkit/kivo_layout_group.h"
#include "uikit/toolkit/kivo_ui_tweening.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarSlotsView, KivoView, _slotViewPrefab, _scrollView, _slotsButtons);

void AvatarSlotsView::Awake() {
  KivoView::Awake();
  // The bake loads the scene without playing it: the slots are made in play.
  if (!Application::IsPlaying()) return;
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!manager || !_scrollView || !_slotViewPrefab) return Log::Error("The creator's slots have no creator to show");
  // The controller belongs to the manager. If the return above is taken this stays null, which
  // Update and UpdatePlusSignPlacement check for.
  slotsController = &manager->GetSlotsController();
  if (_slotsButtons) _slotsButtons->Initialize(slotsController);

  _slotWidth = _slotViewPrefab->Width();
  const Ref<KivoView> content = _scrollView->GetContentView();
  if (const Ref<KivoLayoutGroup> layout = content ? content->GetComponent<KivoLayoutGroup>() : nullptr) {
    // Half the spare width on each side lets the first and last slots reach the middle: an
    // interface 10 wide with slots 4 wide gets a padding of 3.
    layout->paddingLeft = layout->paddingRight = (manager->InterfaceRect.width - _slotWidth) * 0.5f;
  }
  // Views are added in slot order, so an index into _slotViews is also the controller's slot
  // index; the methods below rely on that.
  for (int i = 0; i < slotsController->SlotCount(); ++i) {
    const Ref<AvatarSlotView> slot = Instantiate(_slotViewPrefab, content->GetObject());
    slot->GetObject()->SetName(fmt::format("Slot{}", i));
    slot->Initialize(slotsController->GetSlotController(i), this);
    _slotViews.Add(slot);
  }
  content->RelayoutRecursively();

  AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
  listening.To(avatars.OnAvatarSaved, this, &AvatarSlotsView::AvatarChanged);
  listening.To(avatars.OnAvatarRemoved, this, &AvatarSlotsView::AvatarChanged);
  listening.To(slotsController->OnFocusedSlotChanged, this, &AvatarSlotsView::FocusedSlotChanged);
  _scrollView->AddListener(this);
}

void AvatarSlotsView::Start() {
  KivoView::Start();
  // With pages as wide as a slot, a page number is a slot index, which is how Update and
  // FocusedSlotChanged use it.
  if (_scrollView) _scrollView->SetPageSize(_slotWidth);
  // Once the scroll view knows where it stands.
  UpdatePlusSignPlacement();
}

void AvatarSlotsView::AvatarChanged(const IDcomponent& /*id*/) { UpdatePlusSignPlacement(); }

void AvatarSlotsView::Update() {
  KivoView::Update();
  if (!slotsController || !_scrollView) return;
  // The old focus is the default, so a list that still coasts, neither idle nor snapping, changes
  // nothing.
  int focus = _focusedSlotIndex;
  const bool wasUserScrolling = _isUserScrolling;
  _isUserScrolling = _scrollView->IsUserScrolling();
  if (_isUserScrolling && !wasUserScrolling) _userScrollMovement = 0;
  // The sum is signed, so it measures net movement: 0.4 one way and 0.4 back gives 0 and keeps the
  // focus, while 0.6 one way gives -1, no focus.
  if (_isUserScrolling && std::abs(_userScrollMovement) > BreakFocusDistance) {
    focus = -1;
  } else if (_scrollView->IsIdle() || _scrollView->IsSnapping()) {
    focus = _scrollView->GetClosestPage(true);
  }
  if (focus == _focusedSlotIndex) return;
  // Stored before the controller is told: if it raises OnFocusedSlotChanged during the call,
  // FocusedSlotChanged finds the index equal and does not start a scroll of its own.
  _focusedSlotIndex = focus;
  slotsController->SetFocusedSlot(focus);
}

void AvatarSlotsView::FocusedSlotChanged(int slotIndex) {
  // An index of -1 means no focus, and there is no page to scroll to.
  if (slotIndex < 0 || slotIndex >= slotsController->SlotCount()) return;
  if (slotIndex != _focusedSlotIndex) {
    _focusedSlotIndex = slotIndex;
    _scrollView->ScrollToPage(slotIndex, true);
  }
  UpdatePlusSignPlacement();
}

void AvatarSlotsView::OnScrollPerformed(Vector2 movement) {
  _userScrollMovement += movement.x;
  UpdatePlusSignPlacement();
}

void AvatarSlotsView::UpdatePlusSignPlacement() {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!slotsController || _slotViews.empty()) return;
  if (!manager || manager->GetInterfaceState() != AvatarInterfaceManager::InterfaceState::Slots) {
    for (const Ref<AvatarSlotView>& slot : _slotViews) slot->SetPlusSignVisible(false, false);
    return;
  }
  const int last = slotsController->SlotCount() - 1;
  // The clamp keeps the index within _slotViews whatever page the scroll view reports.
  const int center = Clamp(_scrollView ? _scrollView->GetClosestPage(false) : 0, 0, last);
  // The nearest empty slot on each side; the middle one belongs to both walks.
  bool found = false;
  // With slots 0, 3 and 4 empty and 2 in the middle, this walk marks 0 and the next marks 3. If 2
  // were empty too, both walks would stop at it and it alone would show a sign.
  for (int i = center; i >= 0; --i) {
    const bool show = !found && !_slotViews[i]->SlotController()->IsOccupied();
    found |= show;
    _slotViews[i]->SetPlusSignVisible(show, false);
  }
  found = false;
  for (int i = center; i <= last; ++i) {
    const bool show = !found && !_slotViews[i]->SlotController()->IsOccupied();
    found |= show;
    _slotViews[i]->SetPlusSignVisible(show, false);
  }
}

void AvatarSlotsView::SetVisible(bool visible) {
  if (visible == _isVisible) return;
  GetObject()->SetActive(visible);
  if (visible) {
    if (const Ref<ComponentContainer> container = GetComponent<ComponentContainer>()) {
      // Done after SetActive, so the thickness is worked out with the row active again.
      container->DepthSorting.CalculateBaseThickness();
    }
  }
  _isVisible = visible;
}

Vector2 AvatarSlotsView::ExpandSlot(const IDcomponent& characterID, float duration) {
  const AvatarSlotController* slot = slotsController->GetSlotController(characterID);
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!slot || !manager) return {};
  const int i = slot->SlotIndex();
  const Ref<AvatarSlotView> view = _slotViews[i];
  const float screenWidth = manager->ScreenWorldRect.width;
  const float w = _slotWidth;
  _scrollView->SetExternallyDriven(true);
  // The resting place is -(w * i); the rest of the sum is half of what the slot gains in width,
  // which keeps it centred. For w = 4, i = 2 and a screen 20 wide the target is -(8 + 8) = -16.
  KivoUITweeningExtensions::DOMoveX(_scrollView->GetContentView(), -(w * i + (screenWidth * 0.5f - w * 0.5f)),
                                    duration);
  KivoUITweeningExtensions::DOResizeX(view, screenWidth, duration);
  view->SetPlusSignVisible(false, true);
  view->SetVisible(false);
  return view->AvatarPosition();
}

Vector2 AvatarSlotsView::ContractSlot(const IDcomponent& characterID, float duration) {
  const AvatarSlotController* slot = slotsController->GetSlotController(characterID);
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!slot || !manager) return {};
  const int i = slot->SlotIndex();
  const Ref<AvatarSlotView> view = _slotViews[i];
  KivoUITweeningExtensions::DOMoveX(_scrollView->GetContentView(), -(_slotWidth * i), duration);
  // Until the resize ends the scroll view stays externally driven and the slot's view hidden, so
  // neither interferes with the running tweens.
  KivoUITweeningExtensions::DOResizeX(view, _slotWidth, duration).OnComplete(this, [this, view] {
    _scrollView->SetExternallyDriven(false);
    view->SetVisible(true);
  });
  // The x is the middle of the interface, where the slot will end up, because the view itself has
  // only begun to move; just the y is read from it.
  const Vector2 result = {manager->InterfaceRect.x + manager->InterfaceRect.width * 0.5f, view->AvatarPosition().y};
  UpdatePlusSignPlacement();
  return result;
}

}  // namespace kivo
