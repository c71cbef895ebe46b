#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "analytics/growtool/analytics_value.h"
#include "core/platform/platform.h"
#include "engine/math/color.h"

namespace kivo {
class ProductInfo;
}

namespace kivo::KivoGrowTool {

/// The one door through which the game uses analytics, the host's tiles, pages and movies, and remote settings.
class Facade {
 public:
  static constexpr const char* InAppPrefix = "[In App]-";

  static void OnApplicationStart();
  static void ShowGUI(bool animated, bool hidePromo);
  static void HideGUI(bool animated);
  static bool IsCrossPromoEnabled();
  static bool isVideoVisible();
  static bool IsModalOpen();
  static bool IsParentalLockVisible();
  static KivoPlatform::Platform GetActivePlatform();
  static ProductInfo* ProductInfo();

  static void TrackEvent(const std::string& eventName, bool addInAppPrefix);
  static void TrackEvent(const std::string& eventName, const EventProperties* eventInfo, bool addInAppPrefix);
  static void TrackEvent(const std::string& eventName, const EventProperties& eventInfo, bool addInAppPrefix) {
    TrackEvent(eventName, &eventInfo, addInAppPrefix);
  }
  static void TrackAdjustEvent(const std::string& token);
  static bool IsAppInstalled(const std::string& bundleID);
  /// The name as the analytics service receives it.
  static std::string EventName(const std::string& eventName, bool addInAppPrefix);

  /// Built once, at the first call.
  static const EventProperties& DeviceInfo();
  static EventProperties GetRemoteConfigs();
  static void OpenWebView(const std::string& url);
  static void OpenParentalLockedWebView(const std::string& url);
  static void OpenNativeWebView(const std::string& url);
  static void CloseWebView() {}
  static void ShowSettings();
  static void PlayIntroMovie(const std::string& filename);
  static void PlayMovie(const std::string& path, Color backgroundColor, float startTime, int aspectFit,
                        bool isStreamingAsset);
  static void PlayMovieWithProperties(const std::string& path, Color backgroundColor, float startTime, int aspect,
                                      bool isStreamingAsset, bool closeButton, bool closeOnTouch, bool closeOnFinish,
                                      bool showMediaControls);
  /// No crash-report service on this host.
  static void SendDetailsToCrashLytics(const std::string& /*str*/) {}
  static void SetUseAnimatedAutorotation(bool /*useAnimatedAutorotation*/) {}

  // TODO(Controller): add and remove operations, under Lock and only while a controller exists, for its events
  // OnPromoWebViewWillAppear, OnPromoWebViewDidDisappear, OnParentsWebViewWillAppear, OnParentsWebViewDidDisappear,
  // OnWebViewWillAppear (bound to its OnWebViewDidAppear), OnWebViewDidDisappear, OnWebNavigation and DeferOpenWebView.

 private:
  static inline std::mutex Lock;
  static inline std::optional<EventProperties> deviceInfo;
};

}  // namespace kivo::KivoGrowTool
