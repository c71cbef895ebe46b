/*
 * Runs the life of the gift tooltip. Start decides once whether it is wanted: if not, the object
 * is switched off, and if so, the text is fitted and a routine scales the bubble up and then bops
 * its parent without end. A tap and a received gift both end in Hide, which stops that routine and
 * shrinks the bubble.
 */
#include "online/post_office/gifts_onboarding.h"

#include "core/util/extensions.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/text/text_mesh.h"
#include "frontend/onboarding/onboarding.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/post_office/gift_indicators.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "scenes/loading/loading_manager.h"
#include "uikit/localisation/locale_service.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(GiftsOnboardingBehaviour, Behaviour, _touchArea);

namespace {

constexpr float kFirstWait = 1;
constexpr float kBetweenBops = 3;
constexpr float kBopSeconds = 0.4f;
constexpr float kBop = 0.1f;
constexpr int kBopVibrations = 8;

}  // namespace

void GiftsOnboardingBehaviour::Awake() {
  if (const Ref<TouchInputParser> parser = GetComponent<TouchInputParser>())
    parser->OnRelease.Add(this, &GiftsOnboardingBehaviour::OnTapped);
}

void GiftsOnboardingBehaviour::Start() {
  if (Onboarding::ShouldShowGiftTooltip()) {
    // Fitted before the routine starts, since ShowAndBop begins by scaling this object to zero.
    LocalizeNotificationText();
    _boppingAnimation = StartRoutine(ShowAndBop());
    return;
  }
  // The toggle goes first: its Refresh sets its listed objects active when the waiting state
  // changes, which could bring this one back.
  if (const Ref<HasPendingGiftsToggle> toggle = GetObject()->GetComponentInParent<HasPendingGiftsToggle>())
    toggle->SetEnabled(false);
  GetObject()->SetActive(false);
}

void GiftsOnboardingBehaviour::OnEnable() {
  Subscribed.To(GiftSerializationManager::OnReceiveGift, this, &GiftsOnboardingBehaviour::OnReceivedGift);
}

void GiftsOnboardingBehaviour::OnDisable() {
  // The bop loop ends by itself only when the parent is gone, so it has to be stopped here.
  if (_boppingAnimation) StopRoutine(_boppingAnimation);
}

void GiftsOnboardingBehaviour::LocalizeNotificationText() {
  const std::string text = Locale::GetLocalizedString("ZELL_GIFTS_TOOLTIP");
  const Ref<NineSliceSVGMesh> bubble = GetObject()->GetComponentInChildren<NineSliceSVGMesh>(Inactive::Include);
  const Ref<TextMesh> mesh = GetObject()->GetComponentInChildren<TextMesh>(Inactive::Include);
  if (!mesh) return;
  const Ref<Renderer> bubbleRenderer = bubble ? bubble->GetObject()->GetComponent<Renderer>() : nullptr;
  Bounds bubbleBounds = bubbleRenderer ? bubbleRenderer->GetBounds() : Bounds{};
  // Measured before the new text is set, as only the difference counts. With the bubble's right
  // edge at 5 and the text's moving from 4 to 6.5, the bubble ends at 7.5 and the margin stays 1.
  const float oldTextRight = mesh->GetBounds().Max().x;
  mesh->Text = text;
  const float newTextRight = mesh->GetBounds().Max().x;
  // The bubble grows or shrinks to the right with the text and keeps its margins.
  if (bubble) {
    const Vector3 max = bubbleBounds.Max();
    bubbleBounds.SetMax(Vector3(max.x - oldTextRight + newTextRight, max.y, max.z));
    bubble->ResizeMesh(bubbleBounds);
  }
  // Last, so that the touch area takes in the resized bubble.
  if (_touchArea) _touchArea->SetSizeToBounds(RecursiveAdditions::TotalBounds(GetObject(), true, true));
}

Routine GiftsOnboardingBehaviour::ShowAndBop() {
  GetObject()->SetLocalScale(Vector3(0, 0, 0));
  while (LoadingManager::IsLoadingScreenVisible()) co_await NextFrame();
  co_await Seconds(kFirstWait);
  scaleTween = Tweens::Scale(GetObject(), Vector3(1, 1, 1), ShowHideDuration).SetEase(Ease::OutBack);
  // The first bop comes four seconds after the loading screen has gone, one before growing and
  // three after, by when the 0.3 second tween is over.
  co_await Seconds(kBetweenBops);
  const Ref<GameObject> parent = GetObject()->Parent();
  while (parent) {
    // The parent is punched, not this object, whose own scale belongs to the show and hide tweens.
    Tweens::PunchScale(parent, Vector3(kBop, kBop, kBop), kBopSeconds, {kBopVibrations, 1});
    co_await Seconds(kBetweenBops);
  }
}

void GiftsOnboardingBehaviour::Hide() {
  if (_boppingAnimation) StopRoutine(_boppingAnimation);
  scaleTween = Tweens::Scale(GetObject(), Vector3(0, 0, 0), ShowHideDuration).SetEase(Ease::InBack);
}

void GiftsOnboardingBehaviour::OnReceivedGift() { Hide(); }

void GiftsOnboardingBehaviour::OnTapped(const VTouch& /*touch*/, bool /*insideTouchArea*/) { Hide(); }

}  // namespace kivo
