#include "analytics/growtool/facade.h"

#include "core/platform/product_info.h"

namespace kivo::KivoGrowTool {

// The controller, its analytics part and its bridge to the host are built on the first call that needs them; until
// they exist, every entry point does nothing and answers false, none or an empty dictionary.

void Facade::OnApplicationStart() {
  // TODO(Controller): run its one-time start when a controller can be had.
}

void Facade::ShowGUI(bool /*animated*/, bool /*hidePromo*/) {
  // TODO(Controller): ShowGUI(false, hidePromo) when a controller exists.
}

void Facade::HideGUI(bool /*animated*/) {
  // TODO(Controller): HideGUI(animated) when a controller exists.
}

bool Facade::IsCrossPromoEnabled() {
  // TODO(Promo): the promo part's IsEnabled.
  return false;
}

bool Facade::isVideoVisible() {
  // TODO(Controller): its video flag.
  return false;
}

bool Facade::IsModalOpen() {
  // TODO(Native): true while the for-parents web view or a plain web page is visible.
  return false;
}

bool Facade::IsParentalLockVisible() {
  // TODO(Native): isParentalLockVisible.
  return false;
}

KivoPlatform::Platform Facade::GetActivePlatform() { return KivoPlatform::kActivePlatform; }

ProductInfo* Facade::ProductInfo() {
  // TODO(Controller): the controller's product settings.
  return nullptr;
}

std::string Facade::EventName(const std::string& eventName, bool addInAppPrefix) {
  return addInAppPrefix ? InAppPrefix + eventName : eventName;
}

void Facade::TrackEvent(const std::string& eventName, bool addInAppPrefix) {
  TrackEvent(eventName, nullptr, addInAppPrefix);
}

void Facade::TrackEvent(const std::string& eventName, const EventProperties* /*eventInfo*/, bool addInAppPrefix) {
  const std::string name = EventName(eventName, addInAppPrefix);
  // TODO(Analytics): TrackEvent(name, eventInfo) on the controller's analytics part; nothing comes back.
  (void)name;
}

void Facade::TrackAdjustEvent(const std::string& /*token*/) {
  // TODO(Analytics): TrackAdjustEvent(token).
}

bool Facade::IsAppInstalled(const std::string& /*bundleID*/) {
  // TODO(Analytics): IsAppInstalled(bundleID).
  return false;
}

const EventProperties& Facade::DeviceInfo() {
  if (!deviceInfo) {
    deviceInfo.emplace();
    // TODO(Native): fill it once, in this order: TotalMemory, BundleId, BundleVersion, BundleVersionCode,
    // InternetConnectionType, Language, Locale, PreferredLanguages, OperatingSystem, OperatingSystemVersion, Platform,
    // PlatformFeatures, Region, ScreenDensity, ScreenOrientation, ScreenHeight, ScreenWidth, ScreenAdjustedHeight,
    // ScreenAdjustedWidth, TimeZone, UrlScheme, VendorId, KivogrowtoolSdkVersion, SafeAreaInsets, SafeAreaRect,
    // AspectRatioType, AndroidDeviceArchitecture, AndroidBoard.
  }
  return *deviceInfo;
}

EventProperties Facade::GetRemoteConfigs() {
  const kivo::ProductInfo* product = ProductInfo();
  if (!product || !product->RemoteConfigEnabled()) return {};
  // TODO(Native): GetRemoteConfigs().
  return {};
}

void Facade::OpenWebView(const std::string& /*url*/) {
  // TODO(Native): OpenWebView(url), the promo page.
}

void Facade::OpenParentalLockedWebView(const std::string& /*url*/) {
  // TODO(Native): OpenParentsWebView(url, false).
}

void Facade::OpenNativeWebView(const std::string& /*url*/) {
  // TODO(Native): OpenNativeWebView(url).
}

void Facade::ShowSettings() {
  // TODO(Native): ShowSettings(AndroidSettings::GetSettingsString()).
}

void Facade::PlayIntroMovie(const std::string& /*filename*/) {
  // TODO(Native): PlayIntroMovie(filename).
}

void Facade::PlayMovie(const std::string& /*path*/, Color /*backgroundColor*/, float /*startTime*/, int /*aspectFit*/,
                       bool /*isStreamingAsset*/) {
  // TODO(Native): PlayMovie with the colour as four floats.
}

void Facade::PlayMovieWithProperties(const std::string& /*path*/, Color /*backgroundColor*/, float /*startTime*/,
                                     int /*aspect*/, bool /*isStreamingAsset*/, bool /*closeButton*/,
                                     bool /*closeOnTouch*/, bool /*closeOnFinish*/, bool /*showMediaControls*/) {
  // TODO(Native): PlayMovieWithProperties.
}

}  // namespace kivo::KivoGrowTool
