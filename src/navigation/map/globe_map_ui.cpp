/*
 * Drives the overlay of the globe map: button visibility, the creator shortcut's banner, the gift
 * tooltip and the exit into a scene. The onboarding controller supplies the rules and raises the
 * events, so it has to be set before Start runs, which otherwise returns without wiring anything.
 * Showing the tooltip records where it stood, and Update then keeps it on its anchor and hides it
 * once it has drifted too far. That the banner was shown is kept in a flag and reported when the
 * overlay is destroyed.
 */
#include "navigation/map/globe_map_ui.h"

#include "core/util/extensions.h"
#include "engine/animation/tweens.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "navigation/map/ftue_banner_behaviour.h"
#include "navigation/map/globe_map_controller.h"
#include "navigation/map/globe_map_onboarding_controller.h"
#include "render/mesh/nine_slice_svg_mesh.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "uikit/canvas/pointer_events.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {

namespace {

constexpr float kPunchDelay = 2;
constexpr float kPunchSeconds = 1;
// Falls 0.1 seconds after the button's punch begins, so the banner is called up while the button
// is still wobbling.
constexpr float kBannerDelay = 2.1f;
constexpr float kTooltipStartScale = 0.1f;
constexpr float kTooltipGrowSeconds = 0.35f;
constexpr float kTooltipOvershoot = 1.2f;
constexpr float kTooltipYDelay = 0.1f;
constexpr float kTooltipWobbleSeconds = 0.6f;
constexpr float kTooltipHideSeconds = 0.2f;
// Compared with a squared length, which saves a square root; 16 stands for a distance of 4 world
// units.
constexpr float kTooltipMaxDriftSquared = 16;
// Longer than kTooltipHideSeconds, so on entering a scene the tooltip is gone at 0.2 seconds
// before the buttons start to shrink at 0.3.
constexpr float kButtonShrinkDelay = 0.3f;
constexpr float kButtonShrinkSeconds = 0.3f;

}  // namespace

REGISTER_COMPONENT(ResizeGlobeMapGiftToolTipToText, Behaviour, nineSlicer, collisionArea, textMeshRenderer);
REGISTER_COMPONENT(CharacterCreatorButton, BaseButton, sceneName);
REGISTER_COMPONENT(GlobeMapUI, Behaviour, homeButton, ccShortcutButton, ccShortcutButtonEventTriggers,
                   ccShortcutBannerEventTriggers, ccShortcutBannerBehaviour, giftTooltip);

void ResizeGlobeMapGiftToolTipToText::Do() {
  if (!nineSlicer || !textMeshRenderer) return;
  const Bounds text = textMeshRenderer->GetBounds();
  const Ref<Renderer> background = nineSlicer->GetComponent<Renderer>();
  // Without a background renderer the text's own bounds serve as the box, which leaves no margin
  // on either side.
  Bounds box = background ? background->GetBounds() : text;
  const Vector3 min = box.Min();
  // Moves the right edge alone, setting its margin equal to the left one. With the box starting at
  // 0 and text from 1 to 5, the new edge is 1 - 0 + 5 = 6, a margin of 1 on both sides.
  box.SetMax({text.Min().x - min.x + text.Max().x, box.Max().y, box.Max().z});
  nineSlicer->ResizeMesh(box);
  if (collisionArea) {
    // Measured after the resize, so that a bubble within this object counts with its new width.
    collisionArea->SetSizeToBounds(RecursiveAdditions::TotalBounds(GetObject(), true, true));
  }
}

void CharacterCreatorButton::Action() {
  // Stored before the scene lookup, so the district is remembered even when the lookup fails and
  // the map stays open.
  if (const Ref<GlobeMapController> controller = GlobeMapController::GetInstance()) {
    controller->UpdateLastVisitedDistrict();
  }
  const PlaysetScene* creator = PlaysetPlugin::GetPlaysetScene(sceneName);
  // A product built without the creator's scene keeps the shortcut harmless.
  if (!creator) return Log::Info("The creator's scene {} is not in the build", sceneName);
  if (const Ref<TouchParserManager> touches = TouchParserManager::Instance()) touches->ReleaseAll();
  LoadingManager::TransitionToScene(creator);
}

void GlobeMapUI::Start() {
  const Ref<GlobeMapOnboardingController>& rules = globeMapOnboardingController;
  if (!rules) return;
  if (homeButton) homeButton->SetActive(rules->ShouldShowHomeButton());
  if (ccShortcutButton) ccShortcutButton->SetActive(rules->ShouldShowCCShortcutButton());
  rules->OnGiftTooltipShouldAppear.Add(this, &GlobeMapUI::ShowGiftTooltip);
  rules->OnEnterScene.Add(this, &GlobeMapUI::HandleEnterScene);
  KeepBannerInfoAcrossScenesSorryForThis::SaveState(rules->ccShortcutBanner);
  if (rules->ShouldShowCCShortcutBanner()) {
    // The punch plays on this inner object, while HandleEnterScene shrinks the button itself, so
    // the two tweens do not write the same scale.
    if (const Ref<GameObject> scaler = ccShortcutButton ? ccShortcutButton->Find("ButtonScaler") : nullptr) {
      Tweens::PunchScale(scaler, scaler->LocalScale() * 0.5f, kPunchSeconds, {.Vibrato = 3, .Elasticity = 0.2f})
          .SetDelay(kPunchDelay);
    }
    ShowCCShortcutBanner(kBannerDelay);
  }
  HideGiftTooltip();
}

void GlobeMapUI::OnDestroy() {
  // Reported once here, however often the banner was shown during the overlay's life.
  if (hasShownCCShortcutBanner && globeMapOnboardingController) {
    globeMapOnboardingController->NotifyShowedCCShortcutBanner();
  }
}

void GlobeMapUI::ShowCCShortcutBanner(float delay) {
  if (ccShortcutBannerBehaviour) ccShortcutBannerBehaviour->ShowBanner(delay);
  Log::Info("ccShortcutBannerEventsListenerHaveBeenSetup: {}", BoolText(ccShortcutBannerEventsListenerHaveBeenSetup));
  // Listeners are added once, since a second round would run the callback twice per click. The
  // triggers and the button must therefore be assigned before the first call.
  if (!ccShortcutBannerEventsListenerHaveBeenSetup) {
    const Ref<BaseButton> button = ccShortcutButton ? ccShortcutButton->GetComponent<BaseButton>() : nullptr;
    SetupPointerEventListeners(ccShortcutBannerEventTriggers, ccShortcutButtonEventTriggers, button,
                               Tied(this, [this] { HandleClickCCShorcutButtonOrBanner(); }));
    ccShortcutBannerEventsListenerHaveBeenSetup = true;
  }
  hasShownCCShortcutBanner = true;
}

void GlobeMapUI::SetupPointerEventListeners(const Ref<EventTrigger>& bannerEventTriggers,
                                            const Ref<EventTrigger>& buttonEventTriggers, const Ref<BaseButton>& button,
                                            const std::function<void()>& callback) {
  if (bannerEventTriggers && button) {
    // The parameter refers to a variable of the caller that is gone by the time an event fires, so
    // the handlers capture this copy and test it on each event.
    Ref<BaseButton> pressed = button;
    EventTriggerExtensions::AddEventListener(bannerEventTriggers, PointerEventType::PointerDown, [pressed] {
      if (pressed) pressed->OnPress();
    });
    EventTriggerExtensions::AddEventListener(bannerEventTriggers, PointerEventType::PointerUp, [pressed] {
      if (pressed) pressed->OnRelease();
    });
    EventTriggerExtensions::AddEventListener(bannerEventTriggers, PointerEventType::PointerExit, [pressed] {
      if (pressed) pressed->OnExit();
    });
  }
  if (bannerEventTriggers)
    EventTriggerExtensions::AddEventListener(bannerEventTriggers, PointerEventType::PointerClick, callback);
  if (buttonEventTriggers)
    EventTriggerExtensions::AddEventListener(buttonEventTriggers, PointerEventType::PointerClick, callback);
}

void GlobeMapUI::HandleClickCCShorcutButtonOrBanner() {
  if (ccShortcutBannerBehaviour) ccShortcutBannerBehaviour->FoldBanner();
  if (globeMapOnboardingController) globeMapOnboardingController->NotifyClickCCShortcutButtonOrBanner();
}

void GlobeMapUI::ShowGiftTooltip() {
  if (!giftTooltip) return;
  // Ends a hide that may still be running, which would otherwise keep pulling the scale to zero
  // against the new tweens.
  Tweens::Kill(giftTooltip);
  const Vector3 scale = giftTooltip->LocalScale();
  // A fully collapsed tooltip gets a small start size before the fitter measures it; one caught
  // halfway through hiding grows on from its present size.
  if (scale.x == 0 && scale.y == 0) giftTooltip->SetLocalScale(Vector3::One() * kTooltipStartScale);
  if (const Ref<ResizeGlobeMapGiftToolTipToText> fitter =
          giftTooltip->GetComponentInChildren<ResizeGlobeMapGiftToolTipToText>(Inactive::Include)) {
    fitter->Do();
  }
  // Width leads and height follows 0.1 seconds later, so they settle at 0.35 and 0.45 seconds.
  Tweens::ScaleX(giftTooltip, kTooltipScale, kTooltipGrowSeconds).SetEase(Ease::OutBack, kTooltipOvershoot);
  Tweens::ScaleY(giftTooltip, kTooltipScale, kTooltipGrowSeconds)
      .SetEase(Ease::OutBack, kTooltipOvershoot)
      .SetDelay(kTooltipYDelay);
  Tweens::PunchRotation(giftTooltip, {0, 0, -3}, kTooltipWobbleSeconds, {.Vibrato = 5, .Elasticity = 1})
      .SetEase(Ease::OutElastic);
  giftTooltipRegularPos = giftTooltip->Position().XY();
  giftTooltipIsDisappearing = false;
}

void GlobeMapUI::HideGiftTooltip() {
  // Update calls this every frame while the tooltip is too far out; without the flag each call
  // would restart the shrinking from the beginning. ShowGiftTooltip clears the flag.
  if (giftTooltipIsDisappearing || !giftTooltip) return;
  Tweens::Kill(giftTooltip);
  Tweens::ScaleX(giftTooltip, 0, kTooltipHideSeconds).SetEase(Ease::InBack);
  Tweens::ScaleY(giftTooltip, 0, kTooltipHideSeconds).SetEase(Ease::InBack);
  giftTooltipIsDisappearing = true;
}

void GlobeMapUI::Update() {
  if (!globeMapOnboardingController || !giftTooltip || !globeMapOnboardingController->ShouldShowGiftTooltip()) return;
  const Ref<GameObject> anchor = globeMapOnboardingController->GiftTooltipAnchor();
  if (!anchor) return;
  const Vector3 at = anchor->Position();
  giftTooltip->SetPosition({at.x, at.y, giftTooltip->Position().z});
  // Drift is counted from the position recorded at showing, not from the last frame. Moving 3
  // across and 3 up gives 18 and hides the tooltip, while exactly 4 along one axis gives 16 and
  // keeps it.
  if ((at.XY() - giftTooltipRegularPos).LengthSquared() > kTooltipMaxDriftSquared) HideGiftTooltip();
}

void GlobeMapUI::HandleEnterScene() {
  HideGiftTooltip();
  if (ccShortcutBannerBehaviour) ccShortcutBannerBehaviour->FoldBanner();
  for (const Ref<GameObject>& button : {homeButton, ccShortcutButton}) {
    if (button) Tweens::Scale(button, 0.0f, kButtonShrinkSeconds).SetEase(Ease::InBack).SetDelay(kButtonShrinkDelay);
  }
}

}  // namespace kivo
