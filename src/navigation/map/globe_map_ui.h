#pragma once

#include "engine/scene/behaviour.h"
#include "uikit/widgets/base_button.h"

namespace kivo {

class CanvasButton;
class EventTrigger;
class FTUEBannerBehaviour;
class GlobeMapOnboardingController;
class NineSliceSVGMesh;
class CollisionArea;
class Renderer;

/// Fits the gift tooltip's bubble around its text, with as much room on the right as on the left.
class ResizeGlobeMapGiftToolTipToText : public Behaviour {
 public:
  Ref<NineSliceSVGMesh> nineSlicer;
  Ref<kivo::CollisionArea> collisionArea;
  Ref<Renderer> textMeshRenderer;

  void Do();
};

/// The map's shortcut into the character creator.
class CharacterCreatorButton : public BaseButton {
 public:
  std::string sceneName = "CharacterCreator";

 protected:
  void Action() override;
};

/// What lies over the globe: the home button, the creator shortcut with its first-time banner, and the tooltip that
/// points at the post office while gifts wait there.
class GlobeMapUI : public Behaviour {
 public:
  static constexpr float kTooltipScale = 25;

  Ref<GameObject> homeButton;
  Ref<GameObject> ccShortcutButton;
  Ref<EventTrigger> ccShortcutButtonEventTriggers;
  Ref<EventTrigger> ccShortcutBannerEventTriggers;
  Ref<FTUEBannerBehaviour> ccShortcutBannerBehaviour;
  Ref<GameObject> giftTooltip;

  void SetOnboardingController(const Ref<GlobeMapOnboardingController>& controller) {
    globeMapOnboardingController = controller;
  }
  void ShowCCShortcutBanner(float delay);
  void ShowGiftTooltip();
  void HideGiftTooltip();
  void HandleEnterScene();
  void HandleClickCCShorcutButtonOrBanner();
  static void SetupPointerEventListeners(const Ref<EventTrigger>& bannerEventTriggers,
                                         const Ref<EventTrigger>& buttonEventTriggers, const Ref<BaseButton>& button,
                                         const std::function<void()>& callback);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Update() override;

  Ref<GlobeMapOnboardingController> globeMapOnboardingController;
  bool hasShownCCShortcutBanner = false;
  Vector2 giftTooltipRegularPos;
  bool giftTooltipIsDisappearing = false;
  bool ccShortcutBannerEventsListenerHaveBeenSetup = false;
};

}  // namespace kivo
