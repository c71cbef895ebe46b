/*
 * Shows what one slot controller holds: a mannequin that rises out of its hole on focus, or an
 * outline when the slot is empty. Each update compares the slot's box with the screen. On
 * entering, it reads the controller's state anew, borrows a mannequin from the shared pool and
 * starts to listen; on leaving, it gives the mannequin back and stops listening. Initialize has to
 * run before Start, which does nothing without a controller.
 */
#include "creator/screens/avatar_slot_view.h"

#include "characters/rig/character_part_helper.h"
#include "core/objects/component_container.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/avatar_mannequin.h"
#include "creator/screens/avatar_slots_view.h"
#include "creator/screens/character_item_helper.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/particles/particle_system.h"
#include "interactions/helpers/animate_show_hide.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/toolkit/kivo_responders.h"
#include "uikit/toolkit/kivo_ui_tweening.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarSlotView, KivoView, _mannequinAnchor, _emptyOutline, _plusSignShowHide, _plusSignSparkles,
                   _deleteCharacterPoof, _popHoleAnchor, _popHole, _popHoleCover, _popHoleFront, _wobbin);

float AvatarSlotView::Width() const {
  // A template has not woken, so its view has not looked up its rectangle yet.
  const Ref<CollisionArea> box = rect ? rect : GetComponent<CollisionArea>();
  return box ? box->GetWidth() : 0;
}

Vector2 AvatarSlotView::AvatarPosition() const {
  return _mannequinAnchor ? _mannequinAnchor->Position().XY() : Position().XY();
}

void AvatarSlotView::Initialize(AvatarSlotController* controller, const Ref<AvatarSlotsView>& slotsView) {
  // A plain pointer that is not owned here: the controller has to outlive this view.
  slotController = controller;
  _slotsView = slotsView;
  SetupPlusSign();
}

void AvatarSlotView::SetupPlusSign() {
  if (!_plusSignShowHide) return;
  _plusSignShowHide->ShouldBeVisible = false;
  if (_plusSignSparkles) _plusSignSparkles->Stop();
  // The target was set to hidden above, so this jumps there without an animation and agrees with
  // _isPlusSignVisible, which starts as false.
  _plusSignShowHide->SkipTransition();
  _plusSignResponder = _plusSignShowHide->GetComponent<GenericKivoResponderView>();
}

void AvatarSlotView::Start() {
  KivoView::Start();
  if (!slotController) return;
  OnFocusChanged(slotController->HasFocus());
  RefreshMannequin(slotController->FeatureSet());
  UpdateScreenPresence();
}

void AvatarSlotView::Update() {
  KivoView::Update();
  if (slotController) UpdateScreenPresence();
}

void AvatarSlotView::UpdateScreenPresence() {
  const bool on = IsOnScreen();
  // Acts only when the answer changes; in all other frames this costs one box test.
  if (on != _wasOnScreen) {
    if (on) {
      if (_mannequinAnchor) _mannequinAnchor->GetObject()->SetActive(true);
      if (_popHoleAnchor) _popHoleAnchor->SetActive(true);
      // Changes went unheard while the slot was off the screen, so the set is read anew. The
      // anchor is switched on first, since the mannequin is placed under it.
      RefreshMannequin(slotController->FeatureSet());
      RegisterListeners();
      // The focus may have moved while nobody was listening here: a return from making a character refocuses her.
      if (slotController->HasFocus() != shownFocus) OnFocusChanged(slotController->HasFocus());
    } else {
      if (_mannequinAnchor) _mannequinAnchor->GetObject()->SetActive(false);
      if (_popHoleAnchor) _popHoleAnchor->SetActive(false);
      // Off the screen the slot needs no mannequin, and the pool can lend it to another slot.
      RemoveMannequin();
      DeregisterListeners();
    }
  }
  _wasOnScreen = on;
}

bool AvatarSlotView::IsOnScreen() const {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  // A slot that is set invisible counts as off the screen. That is how SetVisible(false) leads to
  // the mannequin's return and the end of listening in the next update.
  if (!_isVisible || !rect || !manager) return false;
  const Vector2 size = rect->GetLocalSize();
  const Vector2 center = GetObject()->TransformPoint(Vector3(rect->BoxTestRect.Center(), 0)).XY();
  const Rect box = Rect::FromCenter(center, size);
  const Rect& screen = manager->ScreenWorldRect;
  // Touching edges do not count as overlap. With the screen's right edge at 10, a slot 4 wide
  // centered at 12 starts exactly at 10 and is off; centered at 11.9 it starts at 9.9 and is on.
  return box.XMin() < screen.XMax() && box.XMax() > screen.XMin() && box.YMin() < screen.YMax() &&
         box.YMax() > screen.YMin();
}

void AvatarSlotView::RegisterListeners() {
  // Guards against a second subscription, with which a single tap would select twice.
  if (_isListening) return;
  listening.To(slotController->OnFeatureSetChanged, this, &AvatarSlotView::OnFeatureSetChanged);
  listening.To(slotController->OnFocusChanged, this, &AvatarSlotView::OnFocusChanged);
  if (_plusSignResponder) listening.To(_plusSignResponder->OnTouchEnded, this, &AvatarSlotView::PlusSignTapped);
  _isListening = true;
}

void AvatarSlotView::DeregisterListeners() {
  if (!_isListening) return;
  listening.Clear();
  _isListening = false;
}

void AvatarSlotView::OnFocusChanged(bool hasFocus) {
  // Noted even without an anchor, so UpdateScreenPresence can tell later whether the controller's
  // focus has moved on.
  shownFocus = hasFocus;
  // A slide down that is still under way would hide the hole at its end, although the focus has
  // come back in the meantime.
  if (_mannequinTween.IsPlaying()) _mannequinTween.Kill();
  if (hasFocus) SetPopHoleVisible(true);
  if (!_mannequinAnchor) return;
  _mannequinTween =
      KivoUITweeningExtensions::DOMoveY(_mannequinAnchor, hasFocus ? FocusPosition : 0, ShowHideMannequinDuration);
  _mannequinTween.SetEase(Ease::InOutQuad);
  // The hole is shown before the mannequin starts to rise, but goes only after it has sunk, a
  // quarter of a second later. Hiding it at once would leave the mannequin sinking into a plain
  // floor.
  if (!hasFocus) _mannequinTween.OnComplete(this, [this] { SetPopHoleVisible(false); });
}

void AvatarSlotView::SetPopHoleVisible(bool visible) {
  for (const Ref<GameObject>& part : {_wobbin, _popHole, _popHoleCover, _popHoleFront}) {
    if (part) part->SetActive(visible);
  }
  // Parts that were just switched on have to be counted in the depth; hiding them asks for no new
  // measurement here.
  if (visible) RecalculateThickness();
}

void AvatarSlotView::RefreshMannequin(const std::optional<AvatarFeatureSet>& featureSet) {
  if (featureSet) {
    // Has to come first, as ApplyFeatureSet works on _mannequin. One that is already there is kept
    // and only dressed again.
    AddMannequin();
    ApplyFeatureSet(*featureSet);
  } else {
    RemoveMannequin();
  }
  if (_emptyOutline) _emptyOutline->GetObject()->SetActive(!featureSet);
  RecalculateThickness();
}

void AvatarSlotView::AddMannequin() {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  // A slot holds at most one mannequin, so repeated refreshes take no second one from the pool.
  if (_mannequin || !manager || !_mannequinAnchor) return;
  _mannequin = manager->MannequinPool.AcquireObject(_mannequinAnchor->GetObject());
  if (_mannequinAnchor->GetComponent<ComponentContainer>()) {
    _mannequin->DepthSorting.AttachToParentDepthSorter(_mannequinAnchor->GetObject(), false, -1);
  } else {
    // An anchor without a depth of its own: the copy sorts its parts as a base, as the creator's own mannequin does.
    ZellSerialization::SetupDepth(_mannequin);
  }
  if (_mannequin->ScaleTransform) _mannequin->ScaleTransform->SetLocalScale({MannequinScale, MannequinScale, 1});
  SetMannequinMask(true);
}

void AvatarSlotView::RemoveMannequin() {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (!_mannequin) return;
  // The mask and the scale from AddMannequin are undone before the mannequin goes back, because
  // the pool may lend it next to someone who wants neither.
  SetMannequinMask(false);
  if (_mannequin->ScaleTransform) _mannequin->ScaleTransform->SetLocalScale({1, 1, 1});
  if (manager) manager->MannequinPool.RecycleObject(_mannequin);
  _mannequin = nullptr;
}

void AvatarSlotView::SetMannequinMask(bool masked) {
  for (const Ref<SvgMeshInterface>& mesh : _mannequin->GetObject()->GetComponentsInChildren<SvgMeshInterface>()) {
    mesh->isMasked = masked;
    mesh->UpdateLightShader(true);
  }
}

void AvatarSlotView::ApplyFeatureSet(const AvatarFeatureSet& featureSet) {
  _mannequin->ShowFeatureSet(featureSet.GetCharacterFeatureSet());
  _mannequin->ScheduleRefreshDepthSorting();
}

void AvatarSlotView::OnFeatureSetChanged(const std::optional<AvatarFeatureSet>& featureSet) {
  RefreshMannequin(featureSet);
  // What follows is for a focused slot that has just become empty; an unfocused slot is emptied
  // without the effect.
  if (!slotController->HasFocus() || featureSet) return;
  if (_deleteCharacterPoof) {
    // Stopped first, so that a second deletion shortly after the first shows the effect from its
    // beginning.
    _deleteCharacterPoof->Stop();
    _deleteCharacterPoof->Play();
  }
  RecalculateThickness();
}

void AvatarSlotView::SetPlusSignVisible(bool visible, bool instantly) {
  // A request for the state already asked for is dropped, even with instantly set, so it does not
  // cut short an animation that is under way to that state.
  if (visible == _isPlusSignVisible || !_plusSignShowHide) return;
  _plusSignShowHide->ShouldBeVisible = visible;
  if (_plusSignSparkles) {
    if (visible) {
      _plusSignSparkles->GetObject()->SetActive(true);
      _plusSignSparkles->Play();
    } else {
      _plusSignSparkles->Stop();
      _plusSignSparkles->GetObject()->SetActive(false);
    }
  }
  if (instantly) _plusSignShowHide->SkipTransition();
  _isPlusSignVisible = visible;
}

// Both ways to select end in the same call: the plus sign passes true, a tap on the mannequin's
// box passes false.
void AvatarSlotView::PlusSignTapped(const KivoInternalTouch& /*touch*/) { slotController->Select(true); }

void AvatarSlotView::SetVisible(bool visible) {
  if (visible == _isVisible) return;
  if (_mannequinAnchor) _mannequinAnchor->GetObject()->SetActive(visible);
  SetPopHoleVisible(visible);
  if (visible) RecalculateThickness();
  _isVisible = visible;
  // Uses the controller untested, so Initialize has to come before the first real change of
  // visibility.
  RefreshMannequin(slotController->FeatureSet());
}

int AvatarSlotView::GetRespondsToTouchTypesMask() { return static_cast<int>(TouchType::Tap); }

void AvatarSlotView::TouchEnded(const KivoInternalTouch& touch) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || !_mannequinAnchor || !_mannequinAnchor->rect || !slotController) return;
  const Vector3 world = camera->ScreenToWorldPoint(touch.screenPositionData.currentPosition);
  // The slot accepts touches over its whole area, but only one that ends inside the anchor's box
  // selects it. The depth is set to 0 so that the camera's distance plays no part in the test.
  if (_mannequinAnchor->rect->Contains({world.x, world.y, 0})) slotController->Select(false);
}

void AvatarSlotView::RecalculateThickness() {
  if (const Ref<ComponentContainer> container = GetComponent<ComponentContainer>()) {
    container->DepthSorting.CalculateBaseThickness();
  }
}

}  // namespace kivo
