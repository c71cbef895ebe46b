#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum_name.h"
#include "engine/base/event.h"
#include "engine/base/strings.h"
#include "engine/scene/behaviour.h"

namespace kivo {
class ProductInfo;
}

namespace kivo::KivoGrowTool {

class Analytics;
class Native;
class Parents;
class Promo;
class Service;
class Settings;

enum class ControllerState : int32_t {
  Unknown = 0,
  Starting = 1,
  Started = 2,
  Visible = 3,
  SansPromoVisible = 4,
  Hidden = 5
};
enum class ServiceMode : int32_t { Unknown = 0, Local = 1, Debug = 2, Release = 3 };

/// The heart of the growth tool: it starts the tool once, decides when the host's tiles show over the start screen,
/// hears the host's messages, and lowers the game's sound while a page or a movie covers it.
class Controller : public Behaviour {
 public:
  static constexpr const char* kRootName = "KivoGrowTool";
  static constexpr const char* InstanceResourcePath = "KivoGrowTool";
  static constexpr const char* kLaunchCountKey = "numberOfLaunches";
  static constexpr const char* kLaunchCountProperty = "count";
  /// Each step of the sound ramps around pages and movies.
  static constexpr float kVolumeStep = 0.05f;
  static constexpr float kVolumeStepSeconds = 0.05f;

  using WebNavigationCallback = Event<const std::string&>;
  using DeferOpenWebCallback = Event<const std::string&>;

  bool IsVideoPlaying = false;
  ControllerState State = ControllerState::Unknown;
  bool ShouldReloadPromoAfterWebViewClose = false;
  bool ShouldReloadParentsAfterWebViewClose = false;

  Event<> OnPromoWebViewWillAppear;
  Event<> OnPromoWebViewDidDisappear;
  Event<> OnParentsWebViewWillAppear;
  Event<> OnParentsWebViewDidDisappear;
  Event<> OnWebViewDidDisappear;
  Event<> OnWebViewDidAppear;
  Event<> OnVideoDidDisappear;
  Event<> OnVideoDidAppear;
  Event<> OnCloseButtonClicked;
  WebNavigationCallback OnWebNavigation;
  DeferOpenWebCallback DeferOpenWebView;

  static inline bool IsQuitting = false;

  /// Builds the tool's objects on first use while the game plays; never while it quits.
  static Controller* Instance();

  KivoGrowTool::Analytics& Analytics();
  KivoGrowTool::Native& Native();
  KivoGrowTool::Settings& Settings();
  KivoGrowTool::Parents& Parents();
  KivoGrowTool::Promo& Promo();
  KivoGrowTool::Service& Service();
  /// The product whose identifier the host reports; none when the build has none.
  kivo::ProductInfo* ProductInfo();

  bool SettingsEnabled();
  bool ParentsEnabled();
  bool PromoEnabled();
  KivoGrowTool::ServiceMode ServiceMode();
  bool IsShowing() const { return State == ControllerState::Visible || State == ControllerState::SansPromoVisible; }
  /// The data of the promotion is older than two minutes, or there is none yet.
  bool IsExpired();

  void OnApplicationStart();
  /// Registers the Android product's own settings, where the product is one.
  void RegisterSettings();
  void ShowGUI(bool animated, bool hidePromo);
  void HideGUI(bool animated);

  void TurnSettingsContentOn(bool animated);
  void TurnSettingsContentOff(bool animated);
  void ReloadSettingsContent();
  void TurnParentsContentOn(bool animated);
  void TurnParentsContentOff(bool animated);
  void ReloadParentsContent(bool forceReload);
  void TurnPromoContentOn(bool animated);
  void TurnPromoContentOff(bool animated);
  void ReloadPromoContent(bool forceReload);
  /// Has no effect on this host.
  void ShowParentalLock() {}

  // The host's messages, by their names.
  void InvokeOnWebViewWillAppear(const std::string& data);
  void InvokeOnWebViewDidDisappear(const std::string& data);
  void InvokeOnPromoWebViewWillAppear(const std::string& data);
  void InvokeOnParentsWebViewWillAppear(const std::string& data);
  void InvokeOnPromoWebViewDidDisappear(const std::string& data);
  void InvokeOnParentsWebViewDidDisappear(const std::string& data);
  void InvokeOnVideoWillAppear();
  void InvokeOnVideoDidDisappear(const std::string& data);
  void InvokeOnCloseButtonClicked(const std::string& data);
  void disableGui();
  void enableGui();
  void OnSettingsTap();
  void OnParentsTap();
  void OnPromoTap(const std::string& data);
  void OnWebViewCustomLink(const std::string& url);
  void OnParentsDeferred(const std::string& url);
  void OnAudioFocusChange(const std::string& message) {}

  /// The member of an enumeration whose name matches, ignoring case.
  template <class E>
  static std::optional<E> ParseEnum(std::string_view text);

 protected:
  void OnPause(bool paused) override;
  void OnQuit() override { IsQuitting = true; }

 private:
  static void Build();
  void SendEventAppStarted();
  void OnServiceComplete();
  void OnPromoComplete();
  void OnPromoError();
  void OnLockClosed(bool success, bool forSettings);
  Routine PauseAudio();
  Routine ResumeAudio();

  template <class T>
  T& Part(Ref<T>& cache);

  static inline Ref<Controller> instance;
  Ref<KivoGrowTool::Analytics> m_Analytics;
  Ref<KivoGrowTool::Native> m_Native;
  Ref<KivoGrowTool::Settings> m_Settings;
  Ref<KivoGrowTool::Parents> m_Parents;
  Ref<KivoGrowTool::Promo> m_Promo;
  Ref<KivoGrowTool::Service> m_Service;
  Ref<kivo::ProductInfo> m_ProductInfo;
  bool productLookedUp_ = false;
};

template <class E>
std::optional<E> Controller::ParseEnum(std::string_view text) {
  for (const E value : EnumValues<E>()) {
    if (ToLower(EnumName(value)) == ToLower(text)) return value;
  }
  return std::nullopt;
}

}  // namespace kivo::KivoGrowTool
