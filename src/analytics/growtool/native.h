#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "analytics/growtool/analytics_value.h"
#include "engine/base/list.h"
#include "engine/base/ordered_map.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"
#include "host/services/promoted_app.h"

namespace kivo::KivoGrowTool {

enum class DeviceAspectRatioType { Normal = 0, ExtraTall = 1, ExtraWide = 2 };
enum class VideoAspectMode { AspectFit = 1, AspectFill = 2, Fill = 3 };

/// How far the screen's safe area lies in from each edge, in pixels.
struct EdgeInsets {
  EdgeInsets() = default;
  EdgeInsets(float top, float left, float bottom, float right) : top(top), left(left), bottom(bottom), right(right) {}
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;
};

/// One app of the maker, as the cross-promotion service lists it.
using App = PromotedApp;

/// As a JSON array with the service's keys ("bundle_id", ...), and back; unknown keys are skipped, missing ones left
/// at their defaults. Reading raises on text that is no such array.
std::string AppsToJson(const List<App>& apps);
List<App> AppsFromJson(const std::string& text);

/// The growth tool's one way to the host: device facts, pages, the settings screen, the tiles over the start screen,
/// movies and analytics. Everything else in the tool reaches the host through it.
class Native : public Behaviour {
 public:
  enum class ConnectivityType { WIFI = 0, DATA = 1, NONE = 2 };
  /// Below this version of the host's system, pages open in its older web view.
  static constexpr int kModernWebViewVersion = 19;
  /// Below this, the intro movie is played by the game itself.
  static constexpr int kHostMovieSdkLevel = 16;

  bool isWebViewVisible = false;
  bool isPromoWebViewVisible = false;
  bool isParentsWebViewVisible = false;
  std::optional<std::string> SettingsTileError;
  bool SettingsTileReady = false;
  std::optional<std::string> ParentsWebViewError;
  bool ParentsWebViewReady = false;
  std::optional<std::string> ParentsTileError;
  bool ParentsTileReady = false;
  std::optional<std::string> PromoWebViewError;
  bool PromoWebViewReady = false;
  std::optional<std::string> PromoTileError;
  bool PromoTileReady = false;
  bool isSettingsTileVisible = false;
  bool isParentsTileVisible = false;
  bool isPromoTileVisible = false;

  // Device and app.
  std::string VendorId() const;
  std::string BundleId() const;
  std::string UrlScheme() const { return BundleId(); }
  std::string Language() const;
  std::string Region() const;
  std::string TimeZone() const;
  std::string BundleVersion() const;
  std::string BundleVersionCode() const;
  std::string OperatingSystemVersion() const;
  int64_t TotalMemory() const;
  int64_t AvailableMemory() const;
  std::string LowMemory() const;
  bool HasCamera() const;
  bool HasFrontCamera() const;
  bool HasRearCamera() const;
  std::optional<std::string> AppStoreName() const;
  std::string DisplayName() const;
  std::string Manufacturer() const;
  std::string Brand() const;
  std::string AndroidDeviceArchitecture() const;
  std::string AndroidBoard() const;
  /// The same apps, with what the host knows of their being installed.
  List<App> CheckAppsAvailability(const List<App>& apps) const;

  std::string OperatingSystem() const { return "Android"; }
  std::string Locale() const { return Language() + "-" + Region(); }
  List<std::string> PreferredLanguages() const { return {Locale()}; }
  std::string Platform() const;
  std::string AnalyticsName() const;
  std::string InternetConnectionType() const;
  OrderedMap<std::string, std::string> PlatformFeatures() const;
  float ScreenDensity() const;
  std::string ScreenOrientation() const;
  int ScreenHeight() const;
  int ScreenWidth() const;
  int ScreenAdjustedHeight() const { return ScreenHeight(); }
  int ScreenAdjustedWidth() const { return ScreenWidth(); }
  EdgeInsets SafeAreaInsets() const { return {}; }
  Rect SafeAreaRect() const;
  DeviceAspectRatioType AspectRatioType() const;
  std::string DeviceModel() const;
  std::string DeviceName() const;
  bool HasMixpanel() const { return true; }
  bool isParentalLockVisible() const;
  bool ParentsWebViewSupported() const { return true; }
  bool PromoWebViewSupported() const { return true; }
  float EngineVersion() const;
  static DeviceAspectRatioType AspectRatioTypeFor(int width, int height, bool portrait);

  // Pages, settings, tiles and movies.
  void OpenWebView(const std::string& url);
  void OpenParentsWebView(const std::string& url, bool defer);
  void OpenNativeWebView(const std::string& url);
  void ShowSettings(const std::string& settingsString);
  void ShowSettingsTile();
  void HideSettingsTile();
  void ShowParentsTile(bool animated);
  void HideParentsTile(bool animated);
  void ShowPromoTile();
  void HidePromoTile(bool animated);
  void SetGuiEnabled(bool enabled);
  void PlayIntroMovie(const std::string& filename);
  void PlayMovie(const std::string& path, Color backgroundColor, float startTime, int aspect, bool isStreamingAsset);
  void PlayMovieWithProperties(const std::string& path, Color backgroundColor, float startTime, int aspect,
                               bool isStreamingAsset, bool closeButton, bool closeOnTouch, bool closeOnFinish,
                               bool showMediaControls);
  /// Empty when the host's answer cannot be read.
  EventProperties GetRemoteConfigs();
  static EventProperties ParseRemoteConfigs(const std::string& text);

  // Analytics.
  void MixpanelEvent(const std::string& name, const EventProperties* properties);
  void SetMixpanelProperties(const EventProperties& properties);
  void SetMixpanelId(const std::string& id);
  std::string MixpanelId() const;
  void AdjustEvent(const std::string& token);
  // Without effect on this host.
  void SetMixpanelToken(const std::optional<std::string>& /*token*/) {}
  void MixpanelTimeEvent(const std::string& /*name*/) {}
  void SendDetailsToCrashLytics(const std::string& /*text*/) {}
  void SetUseAnimatedAutorotation(bool /*flag*/) {}
  void ShowCloseButton() {}
  void CloseWebView() {}

  // The host's own log.
  void EnableDebugMode();
  void DisableDebugMode();
  bool IsDebuggingEnabled() const;

  // The host needs no preloading: each of these says that its view is ready.
  void PreLoadSettingsTile() { SettingsTileReady = true; }
  void OnSettingsTileReadyToShow() { SettingsTileReady = true; }
  void PreLoadParentsWebView() { ParentsWebViewReady = true; }
  void OnParentsWebViewReadyToShow() { ParentsWebViewReady = true; }
  void PreLoadPromoWebView() { PromoWebViewReady = true; }
  void OnPromoWebViewReadyToShow() { PromoWebViewReady = true; }
  void PreLoadPromoTile() { PromoTileReady = true; }
  void OnPromoTileReadyToShow() { PromoTileReady = true; }

 private:
  /// The page's view and what the host is to call when it appears and goes.
  struct WebViewObject {
    std::string willAppear;
    std::string didDisappear;
    bool showCloseButton = false;
    bool parentalLocked = false;
    bool fullScreen = false;
  };
  /// What the host is told of a view, after the page's address, in its order.
  static constexpr std::tuple kWebViewArguments{&WebViewObject::willAppear, &WebViewObject::didDisappear,
                                                &WebViewObject::showCloseButton, &WebViewObject::parentalLocked,
                                                &WebViewObject::fullScreen};
  void Display(const WebViewObject& view, const std::string& url);
};

}  // namespace kivo::KivoGrowTool
