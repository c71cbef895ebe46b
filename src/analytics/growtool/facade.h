/*
 * Gives the game a set of static calls, so callers need no object and no knowledge of the
 * controller behind them. Calls that act return nothing and give no sign of whether the tool was
 * there; calls that ask fall back to false, null or an empty dictionary. Listeners are added and
 * removed in pairs by owner. The only state is the listener mutex and the cached device
 * information.
 */
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/growtool/analytics_value.h"
#include "core/platform/platform.h"
#include "engine/base/tracked.h"
#include "engine/math/color.h"

namespace kivo {
// A forward declaration is enough, as only a pointer to the product is returned; a caller that
// reads its fields must include product_info.h.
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
  // Null without a controller or a product, so test it. Inside this class the method hides the
  // type of the same name, which is why the definitions write kivo::ProductInfo for the type.
  static ProductInfo* ProductInfo();

  static void TrackEvent(const std::string& eventName, bool addInAppPrefix);
  // A null eventInfo means an event without properties; the two other overloads end up here.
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
  // Empty in several cases that the caller cannot tell apart: no tool, no product, remote
  // configuration switched off, or an answer from the host that could not be read.
  static EventProperties GetRemoteConfigs();
  static void OpenWebView(const std::string& url);
  static void OpenParentalLockedWebView(const std::string& url);
  static void OpenNativeWebView(const std::string& url);
  // Has no effect on this host, so a page stays open after this call.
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

  // Listeners of the host's pages, tied to their owner; nothing while the tool cannot be had. Removing takes all of
  // an owner's handlers of that event.
  using Listener = std::function<void()>;
  using UrlListener = std::function<void(const std::string&)>;
  static void AddOnPromoWebViewWillAppear(const Tracked* owner, Listener listener);
  static void RemoveOnPromoWebViewWillAppear(const Tracked* owner);
  static void AddOnPromoWebViewDidDisappear(const Tracked* owner, Listener listener);
  static void RemoveOnPromoWebViewDidDisappear(const Tracked* owner);
  static void AddOnParentsWebViewWillAppear(const Tracked* owner, Listener listener);
  static void RemoveOnParentsWebViewWillAppear(const Tracked* owner);
  static void AddOnParentsWebViewDidDisappear(const Tracked* owner, Listener listener);
  static void RemoveOnParentsWebViewDidDisappear(const Tracked* owner);
  static void AddOnWebViewWillAppear(const Tracked* owner, Listener listener);
  static void RemoveOnWebViewWillAppear(const Tracked* owner);
  static void AddOnWebViewDidDisappear(const Tracked* owner, Listener listener);
  static void RemoveOnWebViewDidDisappear(const Tracked* owner);
  static void AddOnWebNavigation(const Tracked* owner, UrlListener listener);
  static void RemoveOnWebNavigation(const Tracked* owner);
  static void AddDeferOpenWebView(const Tracked* owner, UrlListener listener);
  static void RemoveDeferOpenWebView(const Tracked* owner);

 private:
  // Held while a listener is added or removed, including the call to Controller::Instance(). A
  // std::mutex cannot be locked twice by one thread, so neither step may call back into an Add or
  // Remove method.
  static inline std::mutex Lock;
  // Unset until DeviceInfo first finds a controller, then kept unchanged; DeviceInfo returns a
  // reference to its content, so resetting it would leave callers with a dangling one.
  static inline std::optional<EventProperties> deviceInfo;
};

}  // namespace kivo::KivoGrowTool
