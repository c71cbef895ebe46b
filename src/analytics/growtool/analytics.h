#pragma once

#include <optional>
#include <string>

#include "analytics/growtool/analytics_value.h"
#include "core/platform/platform.h"
#include "engine/scene/behaviour.h"

namespace kivo {
class ProductInfo;
}

namespace kivo::KivoPlatform {

/// The names of the growth tool's own events, and the analytics projects.
struct MixpanelConstants {
  /// The projects of debug and release builds; the settings file can name others.
  static std::string TokenDebug();
  static std::string TokenRelease();
  static constexpr const char* EventAppStarted = "App Started";
  static constexpr const char* EventAppClosed = "App Closed";
  static constexpr const char* EventForParentsClicksHomeScreenIcon = "For Parents - Clicks Home Screen Icon";
  static constexpr const char* EventSettingsClicksHomeScreenIcon = "Settings - Clicks Home Screen Icon";
  static constexpr const char* EventXPromoClicksHomeScreenIcon = "X-Promo - Clicks Home Screen Icon";
  static constexpr const char* EventXPromoImpressionIconOnHomeScreen = "X-Promo - Impression Icon on Home Screen";
};

}  // namespace kivo::KivoPlatform

namespace kivo::KivoGrowTool {

class Native;
class Service;

/// Authored in the editor; the running game reads none of it.
class AnalyticsOptions : public Behaviour {
 public:
  KivoPlatform::AnalyticsMode Mode = KivoPlatform::AnalyticsMode::Debug;
};

/// Turns the game's events into calls of the host's analytics, with the facts about the device that go with each.
/// With the product's analytics off, nothing at all reaches the host.
class Analytics : public Behaviour {
 public:
  bool MixpanelInitialized = false;
  bool MixpanelNativeInitialized = false;

  void TrackEvent(const std::string& eventName) { TrackEvent(eventName, nullptr); }
  void TrackEvent(const std::string& eventName, const EventProperties* eventInfo);
  void TimeEvent(const std::string& eventName);
  void TrackAdjustEvent(const std::string& token);
  bool IsAppInstalled(const std::string& bundleID);

  /// Built on first use; "Installed Apps" is brought up to date on every read.
  const EventProperties& MixpanelProperties();
  std::optional<std::string> MixpanelId();
  std::optional<std::string> MixpanelToken();
  /// The product's analytics mode; Unknown without a product.
  KivoPlatform::AnalyticsMode Options();
  KivoGrowTool::Native* Native();
  KivoGrowTool::Service* Service();
  kivo::ProductInfo* ProductInfo();

 private:
  Routine ConfigureMixpanel();
  void Configure();

  EventProperties mixpanelProps;
};

}  // namespace kivo::KivoGrowTool
