/*
 * Runs the bar of buttons under the slots and its clear button, which has to be held until a
 * factor rises from 0 to 1. The full hold raises OnClearTriggered, and the bar answers by clearing
 * the focused slot. The bar moves two containers independently: Show and Hide slide the outer one,
 * while a change of focus or of the focused avatar slides the buttons out, chooses them anew and
 * slides them back. Initialize has to measure the resting places before anything moves.
 */
#include "creator/screens/avatar_slots_buttons_view.h"

#include "core/objects/component_container.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/screens/avatar_interface_manager.h"
#include "creator/screens/resource_package_character_creator_ui.h"
#include "creator/slots/avatar_slots_controller.h"
#include "engine/animation/animation.h"
#include "engine/animation/tweens.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/time.h"
#include "render/mesh/svg_mesh_component.h"
#include "uikit/toolkit/kivo_ui_tweening.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarClearCharacterSlotButton, KivoView, RightCover, LeftCover, buttonFace);
REGISTER_COMPONENT(AvatarSlotsButtonsView, KivoView, _container, _buttonsContainer, _clearAnchor);

namespace {

/// The covers turn clockwise as the hold goes on.
constexpr Vector3 kCoverAxis = {0, 0, -1};
/// The build-up played backwards starts this far before its end.
constexpr float kBackwardsStartBeforeEnd = 0.01f;
/// A reset from a full hold takes this long.
constexpr float kResetSecondsPerFactor = 0.5f;

Tween ScaleView(const Ref<KivoView>& view, float scale, float seconds) {
  return Tweens::Scale(view->GetObject(), {scale, scale, scale}, seconds);
}

}  // namespace

// The clear button

void AvatarClearCharacterSlotButton::Awake() {
  KivoView::Awake();
  // The covers are turned from these rotations and not from their current ones, so repeated steps
  // add up no error and factor 0 restores the pose of the art.
  if (RightCover) rightBaseRotation = RightCover->LocalRotation();
  if (LeftCover) leftBaseRotation = LeftCover->LocalRotation();
  triggerAnimation = GetObject()->GetComponentInChildren<Animation>(Inactive::Include);
  buildUpAudioSource = GetComponent<AudioSource>();
}

void AvatarClearCharacterSlotButton::OnEnable() {
  KivoView::OnEnable();
  // A button that was disabled in the middle of a hold starts empty again, without an animation.
  Reset(true);
}

void AvatarClearCharacterSlotButton::SetActivationFactor(float value) {
  const float f = Clamp01(value);
  activationFactor = f;
  // The right cover turns during the first half and the left during the second. At 0.25 they stand
  // at 90 and 0 degrees, at 0.5 at 180 and 0, at 0.75 the left is at 90, and at 1 it reaches 180.
  // The right cover keeps turning past the half, but its renderer is off from there on.
  const float g = Clamp01(f - 0.5f);
  if (RightCover) RightCover->SetLocalRotation(Quaternion::AngleAxis(f * 360, kCoverAxis) * rightBaseRotation);
  if (LeftCover) LeftCover->SetLocalRotation(Quaternion::AngleAxis(g * 360, kCoverAxis) * leftBaseRotation);
  // The cover's mesh is made when its art wakes, which may come after this button.
  if (!rightCoverMeshComponent && RightCover) rightCoverMeshComponent = RightCover->GetComponent<SVGMeshComponent>();
  if (rightCoverMeshComponent) {
    if (const Ref<Renderer> renderer = rightCoverMeshComponent->GetComponent<Renderer>()) {
      renderer->SetEnabled(f < 0.5f);
    }
  }
}

int AvatarClearCharacterSlotButton::GetRespondsToTouchTypesMask() { return static_cast<int>(TouchType::Tap); }

bool AvatarClearCharacterSlotButton::WantsTouch(Vector3) {
  // A second finger cannot take over a running hold, and no new hold begins while the animation of
  // the last clearing plays.
  return !isBeingHeld && !(triggerAnimation && triggerAnimation->IsPlaying());
}

void AvatarClearCharacterSlotButton::TouchBegan(const KivoInternalTouch& /*touch*/) {
  if (wasTriggered) return;
  isBeingHeld = true;
  // The reset would pull the factor down while the hold raises it. The factor itself is kept: let
  // go at 0.8, the way back takes 0.4 seconds, and a touch after 0.2 of them goes on from 0.4.
  resetTweener.Kill();
  scaleTweener.Kill();
  scaleTweener = Tweens::Scale(GetObject(), {HeldScale, HeldScale, 1}, ScaleSeconds);
  if (!buildUpAudioSource) return;
  // An earlier release may have left the pitch for playing backwards. A source that still plays
  // turns forward from where it is; a silent one starts at the beginning.
  buildUpAudioSource->Pitch = 1;
  if (!buildUpAudioSource->IsPlaying()) {
    buildUpAudioSource->SetPlayTime(0);
    buildUpAudioSource->Play();
  }
}

void AvatarClearCharacterSlotButton::TouchUpdated(const KivoInternalTouch& /*touch*/) {
  // A hold that was let go of stays so until the next touch, though the finger is still down.
  if (wasTriggered || !isBeingHeld) return;
  // Grows by the frame's time, so from 0 the hold is full after one second of updates.
  SetActivationFactor(activationFactor + Time::Delta());
  if (activationFactor >= 1) Trigger();
}

void AvatarClearCharacterSlotButton::EndHold() {
  // Has to come before Reset, which clears wasTriggered: after a completed hold the sound must not
  // run backwards, and this flag is what prevents it.
  CancelBuildUpSound();
  Reset(false);
}

void AvatarClearCharacterSlotButton::CancelBuildUpSound() {
  if (wasTriggered || !buildUpAudioSource) return;
  buildUpAudioSource->Pitch = BackwardsPitch;
  // A sound that still plays just turns around at its present place. One that has run out has to
  // be started again, close to the clip's end.
  if (!buildUpAudioSource->IsPlaying() && buildUpAudioSource->Clip) {
    buildUpAudioSource->SetPlayTime(buildUpAudioSource->Clip->Length() - kBackwardsStartBeforeEnd);
    buildUpAudioSource->Play();
  }
}

void AvatarClearCharacterSlotButton::Reset(bool skipAnimation) {
  isBeingHeld = false;
  wasTriggered = false;
  resetTweener.Kill();
  scaleTweener.Kill();
  if (skipAnimation) {
    SetActivationFactor(0);
    if (buttonFace) buttonFace->SetLocalRotation(Quaternion::Identity());
    GetObject()->SetLocalScale({1, 1, 1});
    return;
  }
  // The further the hold had come, the longer the way back: from 0.6 the covers and the scale both
  // take 0.3 seconds.
  const float seconds = activationFactor * kResetSecondsPerFactor;
  resetTweener =
      Tweens::To(
          this, [this] { return GetActivationFactor(); }, [this](float f) { SetActivationFactor(f); }, 0.0f, seconds)
          .SetEase(Ease::Linear);
  scaleTweener = Tweens::Scale(GetObject(), {1, 1, 1}, seconds);
}

void AvatarClearCharacterSlotButton::Trigger() {
  Reset(false);
  if (triggerAnimation) triggerAnimation->Play();
  // Reset clears this flag, so it is set afterwards. In the other order, ending the hold would
  // play the build-up backwards after a clearing.
  wasTriggered = true;
  OnClearTriggered();
  if (buildUpAudioSource) buildUpAudioSource->Stop();
  ResourcePackageCharacterCreatorUI::PlayOnce(&ResourcePackageCharacterCreatorUI::SFX_SlotClear);
}

// The bar

void AvatarSlotsButtonsView::Initialize(AvatarSlotsController* slotsController) {
  _slotsController = slotsController;
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  if (_container && _buttonsContainer && manager) {
    const float bottom = _container->TransformWorldToUIPosition({0, manager->ScreenWorldRect.YMin(), 0}).y;
    const float height = _container->rect ? _container->rect->GetHeight() : 0;
    // Worked through, the hidden place is the screen's bottom less the shrunken height, wherever
    // the container rests. With the bottom at -9, a shrunken height of 2 and a rest at 1, the
    // distance is 12 and the hidden place -11. The buttons' container goes down by the same
    // distance from its own rest.
    const float distance = _container->GetUIPositionY() + height * HiddenScale - bottom;
    _visibleContainerY = _container->GetUIPositionY();
    _hiddenContainerY = _visibleContainerY - distance;
    _visibleButtonsContainerY = _buttonsContainer->GetUIPositionY();
    _hiddenButtonsContainerY = _visibleButtonsContainerY - distance;
  }
  // Both containers count as shown at their resting places, so Show does nothing until Hide has
  // run once.
  _isContainerVisible = _isButtonsContainerVisible = true;
  // Inactive objects are included, because the anchor is switched off whenever the focused slot is
  // empty.
  _clearButton =
      _clearAnchor ? _clearAnchor->GetComponentInChildren<AvatarClearCharacterSlotButton>(Inactive::Include) : nullptr;
  if (_clearButton) listening.To(_clearButton->OnClearTriggered, this, &AvatarSlotsButtonsView::ClearTriggered);
  if (_slotsController) {
    listening.To(_slotsController->OnFocusedSlotChanged, this, &AvatarSlotsButtonsView::FocusedSlotChanged);
  }
  AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
  listening.To(avatars.OnAvatarSaved, this, &AvatarSlotsButtonsView::AvatarChanged);
  listening.To(avatars.OnAvatarRemoved, this, &AvatarSlotsButtonsView::AvatarChanged);
}

void AvatarSlotsButtonsView::Start() {
  KivoView::Start();
  // The buttons go through one whole cycle at the start, so they first settle with the choice that
  // fits the focused slot.
  HideAndRefreshButtons(false);
}

void AvatarSlotsButtonsView::Show(float duration) {
  if (_isContainerVisible || !_container) return;
  // Also stops a Hide that is still running, whose last step would switch the buttons off after
  // they have been asked back.
  _showHideTween.Kill();
  if (_buttonsContainer) _buttonsContainer->GetObject()->SetActive(true);
  // Measured after the buttons are switched on, so that they are counted.
  RecalculateThickness();
  Sequence both = Tweens::NewSequence(this);
  both.Append(KivoUITweeningExtensions::DOMoveY(_container, _visibleContainerY, duration).SetEase(Ease::OutBack));
  both.Join(ScaleView(_container, 1, duration).SetEase(Ease::OutBack));
  _showHideTween = both;
  _isContainerVisible = true;
}

void AvatarSlotsButtonsView::Hide(float duration) {
  if (!_isContainerVisible || !_container) return;
  _showHideTween.Kill();
  Sequence both = Tweens::NewSequence(this);
  both.Append(KivoUITweeningExtensions::DOMoveY(_container, _hiddenContainerY, duration).SetEase(Ease::InBack));
  both.Join(ScaleView(_container, HiddenScale, duration).SetEase(Ease::InBack));
  // The buttons are switched off only when the slide is over; until then they have to be seen
  // moving away.
  both.AppendCallback(this, [this] {
    if (_buttonsContainer) _buttonsContainer->GetObject()->SetActive(false);
  });
  _showHideTween = both;
  // Changes when the slide starts and not when it ends, so a Show during the slide is accepted and
  // a second Hide is ignored.
  _isContainerVisible = false;
}

// Starts from a valid buttons container, which the caller has tested, and leaves the returned
// tween for the caller to keep. The flag changes at once, while the tween is only being built.
Tween AvatarSlotsButtonsView::HideButtonsContainer(bool longerTransition) {
  const float seconds = longerTransition ? LongHideDuration : ShowHideDuration;
  Sequence both = Tweens::NewSequence(this);
  Tween move = KivoUITweeningExtensions::DOMoveY(_buttonsContainer, _hiddenButtonsContainerY, seconds);
  Tween scale = ScaleView(_buttonsContainer, HiddenScale, seconds);
  if (longerTransition) {
    move.SetEase(Ease::InBack);
    scale.SetEase(Ease::InBack);
  }
  both.Append(move);
  both.Join(scale);
  _isButtonsContainerVisible = false;
  return both;
}

Tween AvatarSlotsButtonsView::ShowButtonsContainer() {
  Sequence both = Tweens::NewSequence(this);
  both.Append(KivoUITweeningExtensions::DOMoveY(_buttonsContainer, _visibleButtonsContainerY, ShowHideDuration)
                  .SetEase(Ease::OutBack));
  both.Join(ScaleView(_buttonsContainer, 1, ShowHideDuration).SetEase(Ease::OutBack));
  _isButtonsContainerVisible = true;
  return both;
}

void AvatarSlotsButtonsView::RefreshButtonsContainer() {
  // Without a focused slot there is nothing to act on, and buttons that were slid out stay out.
  if (!_slotsController || !_slotsController->FocusedSlot() || !_buttonsContainer) return;
  _refreshTween.Kill();
  // The choice is made before the slide in begins, so in a full cycle the buttons change while
  // they are out of the way.
  RefreshButtonSelection();
  _refreshTween = ShowButtonsContainer();
}

void AvatarSlotsButtonsView::RefreshButtonSelection() {
  const AvatarSlotController* focused = _slotsController ? _slotsController->FocusedSlot() : nullptr;
  // Only a slot with a character offers the clear button.
  if (_clearAnchor) _clearAnchor->SetActive(focused && focused->IsOccupied());
}

void AvatarSlotsButtonsView::HideAndRefreshButtons(bool longerTransition) {
  if (!_buttonsContainer) return;
  // Buttons that are already out need no slide out and come back directly.
  if (!_isButtonsContainerVisible) return RefreshButtonsContainer();
  _refreshTween.Kill();
  // While this is set, changes of focus or avatar start no further cycle. None is lost, since the
  // focused slot is read only after the slide out: a focus that goes from 0 to 1 and on to 2
  // during the slide gives one cycle, which ends with the buttons for slot 2.
  _willRefreshButtons = true;
  Sequence cycle = Tweens::NewSequence(this);
  cycle.Append(HideButtonsContainer(longerTransition));
  cycle.AppendCallback(this, [this] {
    RefreshButtonsContainer();
    _willRefreshButtons = false;
  });
  _refreshTween = cycle;
}

void AvatarSlotsButtonsView::FocusedSlotChanged(int /*slotIndex*/) {
  // A second finger that moves the focus while the first holds the clear button must not delete another character.
  if (_clearButton && _clearButton->IsBeingHeld()) _clearButton->CancelHold();
  if (!_willRefreshButtons) HideAndRefreshButtons(false);
}

void AvatarSlotsButtonsView::AvatarChanged(const IDcomponent& id) {
  const AvatarSlotController* focused = _slotsController ? _slotsController->FocusedSlot() : nullptr;
  // Only the focused slot's character concerns the bar. Its change uses the longer slide out, a
  // mere move of the focus the short one.
  if (focused && focused->CharacterID() == id && !_willRefreshButtons) HideAndRefreshButtons(true);
}

void AvatarSlotsButtonsView::ClearTriggered() {
  // The slot is looked up when the hold is full, so the character cleared is the one focused at
  // that moment.
  if (AvatarSlotController* focused = _slotsController ? _slotsController->FocusedSlot() : nullptr) focused->Clear();
}

void AvatarSlotsButtonsView::RecalculateThickness() {
  if (const Ref<ComponentContainer> container = GetComponent<ComponentContainer>()) {
    container->DepthSorting.CalculateBaseThickness();
  }
}

}  // namespace kivo
