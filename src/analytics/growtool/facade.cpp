/*
 * Forwards the game's static calls to the controller and its parts. Most methods ask
 * Controller::Instance() afresh, test it for null and pass the work to the controller, its
 * Analytics() or its Native(), so no controller pointer is kept between calls. Two things are kept
 * in the facade itself: the device information, gathered once, and a mutex held while listeners
 * change. The listeners themselves are stored in the controller's events, not here.
 */
#include "analytics/growtool/facade.h"

#include "analytics/growtool/analytics.h"
#include "analytics/growtool/controller.h"
#include "analytics/growtool/native.h"
#include "analytics/growtool/promo.h"
#include "analytics/growtool/service.h"
#include "analytics/settings/android_settings.h"
#include "core/platform/product_info.h"
#include "engine/base/enum_name.h"
#include "engine/data/field_pairs.h"

namespace kivo::KivoGrowTool {

// The controller, its analytics part and its bridge to the host are built on the first call that needs them; while
// the game is not playing or quits, every entry point does nothing and answers false, none or an empty dictionary.

void Facade::OnApplicationStart() {
  if (Controller* controller = Controller::Instance()) controller->OnApplicationStart();
}

// The caller's wish for animation is dropped and false is passed on, whereas HideGUI passes its
// flag through.
void Facade::ShowGUI(bool /*animated*/, bool hidePromo) {
  if (Controller* controller = Controller::Instance()) controller->ShowGUI(false, hidePromo);
}

void Facade::HideGUI(bool animated) {
  if (Controller* controller = Controller::Instance()) controller->HideGUI(animated);
}

// Asks Promo directly and needs no controller, so the answer does not depend on whether the tool
// can be had.
bool Facade::IsCrossPromoEnabled() { return Promo::IsEnabled(); }

bool Facade::isVideoVisible() {
  Controller* controller = Controller::Instance();
  return controller && controller->IsVideoPlaying;
}

// Reads two of Native's flags. isPromoWebViewVisible is not among them, so a promo page counts as
// a modal only while one of these two is set as well.
bool Facade::IsModalOpen() {
  Controller* controller = Controller::Instance();
  return controller && (controller->Native().isParentsWebViewVisible || controller->Native().isWebViewVisible);
}

bool Facade::IsParentalLockVisible() {
  Controller* controller = Controller::Instance();
  return controller && controller->Native().isParentalLockVisible();
}

KivoPlatform::Platform Facade::GetActivePlatform() { return KivoPlatform::kActivePlatform; }

ProductInfo* Facade::ProductInfo() {
  Controller* controller = Controller::Instance();
  return controller ? controller->ProductInfo() : nullptr;
}

// With the prefix asked for, "Level" becomes "[In App]-Level"; otherwise the name is returned
// unchanged. TrackEvent sends its names through here, so both give the same text.
std::string Facade::EventName(const std::string& eventName, bool addInAppPrefix) {
  return addInAppPrefix ? InAppPrefix + eventName : eventName;
}

void Facade::TrackEvent(const std::string& eventName, bool addInAppPrefix) {
  TrackEvent(eventName, nullptr, addInAppPrefix);
}

void Facade::TrackEvent(const std::string& eventName, const EventProperties* eventInfo, bool addInAppPrefix) {
  if (Controller* controller = Controller::Instance()) {
    controller->Analytics().TrackEvent(EventName(eventName, addInAppPrefix), eventInfo);
  }
}

void Facade::TrackAdjustEvent(const std::string& token) {
  if (Controller* controller = Controller::Instance()) controller->Analytics().TrackAdjustEvent(token);
}

// False also stands for a tool that cannot be had, so it does not prove that the app is missing.
bool Facade::IsAppInstalled(const std::string& bundleID) {
  Controller* controller = Controller::Instance();
  return controller && controller->Analytics().IsAppInstalled(bundleID);
}

// Fills the cache on the first call that finds a controller and returns the same object
// afterwards. Values that can change while the game runs, such as ScreenOrientation or
// InternetConnectionType, therefore stay as they were at that first call.
const EventProperties& Facade::DeviceInfo() {
  if (!deviceInfo) {
    Controller* controller = Controller::Instance();
    // Asked again once the tool can be had.
    [[clang::no_destroy]] static const EventProperties kNone;
    // Returns before the cache is created; otherwise an empty dictionary would be taken for the
    // finished one by later calls.
    if (!controller) return kNone;
    deviceInfo.emplace();
    const Native& native = controller->Native();
    // The getters under their own names, then what is told in a form of its own: what holds more than one value
    // goes as compact JSON text.
    const std::tuple told{
        std::pair{"PlatformFeatures",
                  [](const Native& from) {
                    // The features are copied into an EventProperties first because ToCompactJson
                    // is given that type; the values stay the texts "true" and "false".
                    EventProperties features;
                    for (const auto& [name, value] : from.PlatformFeatures()) features[name] = value;
                    return ToCompactJson(features);
                  }},
        std::pair{"KivogrowtoolSdkVersion", [](const Native&) { return Version::Current(); }},
        std::pair{"SafeAreaInsets",
                  [](const Native& from) {
                    return NumbersAsJson(from.SafeAreaInsets(), NAMED_FIELDS(EdgeInsets, top, left, bottom, right));
                  }},
        std::pair{"SafeAreaRect",
                  [](const Native& from) {
                    return NumbersAsJson(from.SafeAreaRect(), NAMED_FIELDS(Rect, x, y, width, height));
                  }},
        std::pair{"AspectRatioType", [](const Native& from) { return EnumName(from.AspectRatioType()); }}};
    // The keys of the first group come from the getters' names, so renaming one of them in Native
    // also renames what is reported. The pairs in told carry their key as a literal and are joined
    // on behind.
    PutEach(*deviceInfo, native,
            std::tuple_cat(NAMED_FIELDS(Native, TotalMemory, BundleId, BundleVersion, BundleVersionCode,
                                        InternetConnectionType, Language, Locale, PreferredLanguages, OperatingSystem,
                                        OperatingSystemVersion, Platform, Region, ScreenDensity, ScreenOrientation,
                                        ScreenHeight, ScreenWidth, ScreenAdjustedHeight, ScreenAdjustedWidth, TimeZone,
                                        UrlScheme, VendorId, AndroidDeviceArchitecture, AndroidBoard),
                           told));
  }
  return *deviceInfo;
}

// The product is looked up through the controller, so a null product also covers a tool that
// cannot be had. When the product has remote configuration switched off, the host is not asked at
// all.
EventProperties Facade::GetRemoteConfigs() {
  const kivo::ProductInfo* product = ProductInfo();
  if (!product || !product->RemoteConfigEnabled()) return {};
  Controller* controller = Controller::Instance();
  return controller ? controller->Native().GetRemoteConfigs() : EventProperties();
}

void Facade::OpenWebView(const std::string& url) {
  if (Controller* controller = Controller::Instance()) controller->Native().OpenWebView(url);
}

void Facade::OpenParentalLockedWebView(const std::string& url) {
  if (Controller* controller = Controller::Instance()) controller->Native().OpenParentsWebView(url, false);
}

void Facade::OpenNativeWebView(const std::string& url) {
  if (Controller* controller = Controller::Instance()) controller->Native().OpenNativeWebView(url);
}

// Opens the settings at once. Controller::OnSettingsTap makes the same call, but only after the
// parental lock reports success, so a caller that wants the gate has to show it first.
void Facade::ShowSettings() {
  if (Controller* controller = Controller::Instance()) {
    controller->Native().ShowSettings(AndroidSettings::GetSettingsString());
  }
}

void Facade::PlayIntroMovie(const std::string& filename) {
  if (Controller* controller = Controller::Instance()) controller->Native().PlayIntroMovie(filename);
}

// The aspectFit number is passed unchanged to Native, whose own intro movie fills the same place
// with a VideoAspectMode cast to int.
void Facade::PlayMovie(const std::string& path, Color backgroundColor, float startTime, int aspectFit,
                       bool isStreamingAsset) {
  if (Controller* controller = Controller::Instance()) {
    controller->Native().PlayMovie(path, backgroundColor, startTime, aspectFit, isStreamingAsset);
  }
}

void Facade::PlayMovieWithProperties(const std::string& path, Color backgroundColor, float startTime, int aspect,
                                     bool isStreamingAsset, bool closeButton, bool closeOnTouch, bool closeOnFinish,
                                     bool showMediaControls) {
  if (Controller* controller = Controller::Instance()) {
    controller->Native().PlayMovieWithProperties(path, backgroundColor, startTime, aspect, isStreamingAsset,
                                                 closeButton, closeOnTouch, closeOnFinish, showMediaControls);
  }
}

// Listeners.

namespace {

// Member is a pointer to one of the controller's events, which lets a single template serve all of
// them. Without a controller the handler is dropped, not stored for later, so the listener has to
// be added again once the tool can be had.
template <class Handler, class Member>
void AddTo(std::mutex& lock, Member member, const Tracked* owner, Handler handler) {
  const std::scoped_lock guard(lock);
  if (Controller* controller = Controller::Instance()) (controller->*member).Add(owner, std::move(handler));
}

// Takes the same lock as AddTo, so adding and removing exclude each other. The owner is the only
// key: single handlers cannot be picked out.
template <class Member>
void RemoveFrom(std::mutex& lock, Member member, const Tracked* owner) {
  const std::scoped_lock guard(lock);
  if (Controller* controller = Controller::Instance()) (controller->*member).RemoveAll(owner);
}

}  // namespace

// Writes one Add and Remove pair. Name forms the facade's method names, Member is the event's name
// in Controller, and Handler must be the function type that fits the event's arguments: Listener
// for none, UrlListener for a string.
#define KIVO_FACADE_EVENT(Name, Member, Handler)                   \
  void Facade::Add##Name(const Tracked* owner, Handler listener) { \
    AddTo(Lock, &Controller::Member, owner, std::move(listener));  \
  }                                                                \
  void Facade::Remove##Name(const Tracked* owner) { RemoveFrom(Lock, &Controller::Member, owner); }

// Name and Member agree on each line but one: the facade's OnWebViewWillAppear is attached to the
// controller's OnWebViewDidAppear, as the controller has no event of the first name.
KIVO_FACADE_EVENT(OnPromoWebViewWillAppear, OnPromoWebViewWillAppear, Listener)
KIVO_FACADE_EVENT(OnPromoWebViewDidDisappear, OnPromoWebViewDidDisappear, Listener)
KIVO_FACADE_EVENT(OnParentsWebViewWillAppear, OnParentsWebViewWillAppear, Listener)
KIVO_FACADE_EVENT(OnParentsWebViewDidDisappear, OnParentsWebViewDidDisappear, Listener)
KIVO_FACADE_EVENT(OnWebViewWillAppear, OnWebViewDidAppear, Listener)
KIVO_FACADE_EVENT(OnWebViewDidDisappear, OnWebViewDidDisappear, Listener)
KIVO_FACADE_EVENT(OnWebNavigation, OnWebNavigation, UrlListener)
KIVO_FACADE_EVENT(DeferOpenWebView, DeferOpenWebView, UrlListener)

#undef KIVO_FACADE_EVENT

}  // namespace kivo::KivoGrowTool
