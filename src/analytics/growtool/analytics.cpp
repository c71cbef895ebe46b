/*
 * Passes analytics events to the host's native layer and sets up Mixpanel on the first tracked or
 * timed event that the product's mode lets through. That event starts a routine which hands over
 * token, id and device properties at once, and the properties again after the service has loaded.
 * The native layer, service and product are fetched through the Controller on each use and may be
 * missing. Two flags keep the setup from repeating: one for the routine, one for the token and id.
 */
#include "analytics/growtool/analytics.h"

#include "analytics/growtool/controller.h"
#include "analytics/growtool/native.h"
#include "analytics/growtool/service.h"
#include "core/platform/product_info.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "host/services/service_settings.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Analytics, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Analytics);
REGISTER_COMPONENT(KivoGrowTool::AnalyticsOptions, Behaviour, Mode);
REGISTER_STATE(KivoGrowTool::Analytics, MixpanelInitialized, MixpanelNativeInitialized);

namespace KivoPlatform {

std::string MixpanelConstants::TokenDebug() { return ServiceSettings::Current().AnalyticsTokenDebug; }
std::string MixpanelConstants::TokenRelease() { return ServiceSettings::Current().AnalyticsTokenRelease; }

}  // namespace KivoPlatform

}  // namespace kivo

namespace kivo::KivoGrowTool {

using KivoPlatform::AnalyticsMode;

// Asking the Controller may build the whole tool on first use. The result is null when no
// controller can be had, so callers test it each time and do not keep it.
KivoGrowTool::Native* Analytics::Native() {
  Controller* controller = Controller::Instance();
  return controller ? &controller->Native() : nullptr;
}

KivoGrowTool::Service* Analytics::Service() {
  Controller* controller = Controller::Instance();
  return controller ? &controller->Service() : nullptr;
}

kivo::ProductInfo* Analytics::ProductInfo() {
  Controller* controller = Controller::Instance();
  return controller ? controller->ProductInfo() : nullptr;
}

AnalyticsMode Analytics::Options() {
  const kivo::ProductInfo* product = ProductInfo();
  return product ? product->MixpanelMode : AnalyticsMode::Unknown;
}

std::optional<std::string> Analytics::MixpanelToken() {
  switch (Options()) {
    case AnalyticsMode::Release: return KivoPlatform::MixpanelConstants::TokenRelease();
    case AnalyticsMode::Debug: return KivoPlatform::MixpanelConstants::TokenDebug();
    case AnalyticsMode::Unknown: break;
  }
  // Reached in Unknown mode, where there is no project to report to.
  return std::nullopt;
}

std::optional<std::string> Analytics::MixpanelId() {
  KivoGrowTool::Native* native = Native();
  return native ? std::optional(native->VendorId()) : std::nullopt;
}

void Analytics::TrackEvent(const std::string& eventName, const EventProperties* eventInfo) {
  if (Options() == AnalyticsMode::Unknown) return;
  if (!MixpanelInitialized) {
    // Set before the routine ends, as it can wait many frames for the service; further events in
    // that time must not start a second one.
    MixpanelInitialized = true;
    // Its first step runs at once, so the device's facts reach the host before the first event.
    StartRoutine(ConfigureMixpanel());
  }
  if (KivoGrowTool::Native* native = Native()) native->MixpanelEvent(eventName, eventInfo);
}

// Does the same setup as TrackEvent, because a timed event may be the first to reach the host.
void Analytics::TimeEvent(const std::string& eventName) {
  if (Options() == AnalyticsMode::Unknown) return;
  if (!MixpanelInitialized) {
    MixpanelInitialized = true;
    StartRoutine(ConfigureMixpanel());
  }
  if (KivoGrowTool::Native* native = Native()) native->MixpanelTimeEvent(eventName);
}

void Analytics::TrackAdjustEvent(const std::string& token) {
  if (KivoGrowTool::Native* native = Native()) native->AdjustEvent(token);
}

Routine Analytics::ConfigureMixpanel() {
  KivoGrowTool::Service* service = Service();
  if (!service) co_return;
  // Read before Configure, so that one answer decides the number of passes: a service already
  // loaded needs one, otherwise a second follows the wait.
  const bool loaded = service->IsLoaded();
  Configure();
  if (loaded) co_return;
  const Ref<KivoGrowTool::Service> watched = service;
  while (watched && !watched->IsLoaded()) co_await NextFrame();
  // Now with the installed apps, when the service found them.
  Configure();
}

// Can run repeatedly: token and id go to the host once, the properties on each run. Without a
// native layer the flag stays false, so a later run still sends the token and id.
void Analytics::Configure() {
  if (Options() == AnalyticsMode::Unknown) return;
  KivoGrowTool::Native* native = Native();
  if (!native) return;
  if (!MixpanelNativeInitialized) {
    native->SetMixpanelToken(MixpanelToken());
    if (const std::optional<std::string> id = MixpanelId()) native->SetMixpanelId(*id);
    MixpanelNativeInitialized = true;
  }
  native->SetMixpanelProperties(MixpanelProperties());
}

namespace {

// The device's facts as the analytics host names them, before the device's features and after.
constexpr std::tuple kAboutTheApp{std::pair{"App Name", &Native::AnalyticsName},
                                  std::pair{"App Id", &Native::BundleId},
                                  std::pair{"Url Scheme", &Native::BundleId},
                                  std::pair{"Internet Connection Type", &Native::InternetConnectionType},
                                  std::pair{"Language Code", &Native::Language},
                                  std::pair{"Locale", &Native::Locale},
                                  std::pair{"Platform", &Native::Platform},
                                  std::pair{"Device Country Code", &Native::Region}};
// PutEach calls the entries through std::invoke, so member functions and the lambda for the SDK
// version can stand in one table.
constexpr std::tuple kAboutTheScreen{
    std::pair{"Screen Density", &Native::ScreenDensity},
    std::pair{"Screen Orientation", &Native::ScreenOrientation},
    std::pair{"Screen Height px", &Native::ScreenHeight},
    std::pair{"Screen Width px", &Native::ScreenWidth},
    std::pair{"Timezone", &Native::TimeZone},
    std::pair{"Bundle Version", &Native::BundleVersion},
    std::pair{"Bundle Version Code", &Native::BundleVersionCode},
    std::pair{"X-Promo SDK Version", [](const Native&) { return Version::Current(); }}};

}  // namespace

const EventProperties& Analytics::MixpanelProperties() {
  KivoGrowTool::Native* native = Native();
  if (!native) return mixpanelProps;
  // "App Name" marks the facts as collected. They are read once, so values such as screen
  // orientation or connection type stay as they were on that first read; the platform's features
  // are placed between the two tables.
  if (!mixpanelProps.Contains("App Name")) {
    PutEach(mixpanelProps, *native, kAboutTheApp);
    for (const auto& [name, value] : native->PlatformFeatures()) mixpanelProps[name] = value;
    PutEach(mixpanelProps, *native, kAboutTheScreen);
  }
  KivoGrowTool::Service* service = Service();
  // Until the service has its config the key is left out, which differs from an empty list,
  // meaning that none of the configured apps was found.
  if (service && service->State == ServiceState::Complete && service->ConfigData) {
    List<std::string> installed;
    for (const App& app : native->CheckAppsAvailability(service->ConfigData->Apps)) {
      if (app.Installed) installed.Add(app.Name);
    }
    mixpanelProps["Installed Apps"] = installed;
  }
  return mixpanelProps;
}

// With a loaded config the answer comes from its list of apps, so an id outside that list gives
// false. Without one, just the given id is asked about, doubling as the URL scheme.
bool Analytics::IsAppInstalled(const std::string& bundleID) {
  KivoGrowTool::Native* native = Native();
  if (!native) return false;
  KivoGrowTool::Service* service = Service();
  try {
    List<App> asked;
    if (service && service->State == ServiceState::Complete && service->ConfigData) {
      asked = service->ConfigData->Apps;
    } else {
      asked.Add(App{.BundleId = bundleID, .UrlScheme = bundleID});
    }
    for (const App& app : native->CheckAppsAvailability(asked)) {
      if (app.Installed && app.BundleId == bundleID) return true;
    }
  } catch (const std::exception&) {
    // The host could not tell: the app counts as not installed.
  }
  return false;
}

}  // namespace kivo::KivoGrowTool
