#pragma once

#include <string>

#include "core/objects/component_container.h"
#include "engine/math/vector.h"
#include "host/services/promotion_button_settings.h"

namespace kivo {

class Animation;
class AnimationClip;
class StartScreenCharacters;
class Texture;
class TouchInputParser;
struct VTouch;

/// The start screen's promotion button: it sits at the screen's left edge at the size its settings give, slides in,
/// swells under a finger, and a tap leaves the start screen for the maker's page.
class ZellMixButton : public ComponentContainer {
 public:
  enum class Size { Small = 0, Medium = 1, Large = 2 };
  static constexpr float LERP_TIME = 0.25f;
  static constexpr float PUSH_SCALE_MOD = 1.15f;
  static constexpr float PUSH_SCALE_MOD_LARGE = 1.05f;
  static constexpr const char* ON_RELEASE_ANIMATION = "OnRelease";

  bool isInitiated = false;
  Ref<AnimationClip> buttonAnimationClip;
  float currentLerpTime = 0;
  float startPosition = 0;
  float targetPositionX = 0;
  Ref<TouchInputParser> touchInputParser;
  bool lostTouch = false;
  Vector3 originalScale = Vector3(1, 1, 1);
  Vector3 targetScale = Vector3(1, 1, 1);
  Vector3 pushedScale = Vector3(1, 1, 1);
  float pushScaleMod = PUSH_SCALE_MOD;
  Ref<GameObject> scaleObject;
  Ref<StartScreenCharacters> startScreenCharacters;
  float timeFullyInstantiated = -1;

  void SetUpForSize(Size size);
  static Routine LoadZellMix();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void OnPick(const VTouch& touch, bool insideTouchArea);
  void OnMove(const VTouch& touch, bool insideTouchArea);
  void OnRelease(const VTouch& touch, bool insideTouchArea);
};

/// Asks the promotion's service whether the start screen shows its button, with which picture and how large, and
/// makes the button from its template.
class ZellMixSettingsFetcher : public Behaviour {
 public:
  static constexpr const char* kSettingsPath = PromotionButtonSettings::kPath;
  static constexpr const char* kEnabledKey = "zellmix_enabled";

  Ref<ZellMixButton> buttonTemplate;
  /// The button made from the template, once there is one.
  Ref<ZellMixButton> button;

  static bool ZellMixEnabledInBuild();
  static bool ZellMixEnabledInSettings();
  static std::string SettingsAddress();
  /// Only web addresses count: http and https with a host.
  static bool IsValidPictureAddress(const std::string& address);

 protected:
  void Start() override;

 private:
  Routine LoadZellMixSettingsAsync();
};

}  // namespace kivo
