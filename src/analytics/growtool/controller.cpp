/*
 * Runs the growth tool's tiles, web pages and sound from one object that lives across scenes, with
 * a child for each part. ShowGUI starts the tool once, sets State and reloads the tiles, which
 * depend on State to appear. Promotion content comes in two stages, service first and then promo,
 * joined by completion handlers. The host reports pages and movies through the InvokeOn methods,
 * which take tiles off or bring them back and fade the sound. When the app resumes with a page
 * open, two flags put off the reload until that page closes.
 */
#include "analytics/growtool/controller.h"

#include "host/host.h"

#include "analytics/growtool/analytics.h"
#include "analytics/growtool/native.h"
#include "analytics/growtool/promo.h"
#include "analytics/growtool/service.h"
#include "analytics/settings/android_settings.h"
#include "analytics/settings/settings_tiles.h"
#include "core/platform/platform_util.h"
#include "core/platform/product_info.h"
#include "engine/audio/audio_listener.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "engine/scene/game_object.h"
#include "engine/storage/settings.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Controller, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Controller);
REGISTER_STATE(KivoGrowTool::Controller, State, IsVideoPlaying, ShouldReloadPromoAfterWebViewClose,
               ShouldReloadParentsAfterWebViewClose);
REGISTER_METHODS(KivoGrowTool::Controller, InvokeOnWebViewWillAppear, InvokeOnWebViewDidDisappear,
                 InvokeOnPromoWebViewWillAppear, InvokeOnParentsWebViewWillAppear, InvokeOnPromoWebViewDidDisappear,
                 InvokeOnParentsWebViewDidDisappear, InvokeOnVideoWillAppear, InvokeOnVideoDidDisappear,
                 InvokeOnCloseButtonClicked, disableGui, enableGui, OnSettingsTap, OnParentsTap, OnPromoTap,
                 OnWebViewCustomLink, OnParentsDeferred, OnAudioFocusChange);

}  // namespace kivo

namespace kivo::KivoGrowTool {

// The tool's objects.

Controller* Controller::Instance() {
  // Built on the first request while the game plays. Nothing is created outside play or during
  // quitting, so callers must expect null there.
  if (!instance && Application::IsPlaying() && !IsQuitting) Build();
  return instance.Get();
}

void Controller::Build() {
  const Ref<GameObject> root = GameObject::Create(kRootName);
  root->KeepAcrossScenes();
  // Set before the parts are made, so a part that asks for Instance() during its own setup finds
  // this controller and does not build a second tree.
  instance = root->AddComponent<Controller>();
  List<Ref<GameObject>> children;
  const auto child = [&]<class T>(const char* name, std::type_identity<T>) {
    const Ref<GameObject> object = GameObject::Create(name);
    if constexpr (!std::is_void_v<T>) object->AddComponent<T>();
    children.Add(object);
  };
  child("Analytics", std::type_identity<KivoGrowTool::Analytics>());
  child("Lock", std::type_identity<void>());
  child("Parents", std::type_identity<KivoGrowTool::Parents>());
  child("Promo", std::type_identity<KivoGrowTool::Promo>());
  child("Native", std::type_identity<KivoGrowTool::Native>());
  child("Service", std::type_identity<KivoGrowTool::Service>());
  child("Settings", std::type_identity<KivoGrowTool::Settings>());
  // Part searches below the controller's object, so the parts cannot be found before this step.
  for (const Ref<GameObject>& object : children) object->SetParent(root);
}

template <class T>
T& Controller::Part(Ref<T>& cache) {
  // Inactive objects are searched too, because a part whose object is switched off must still be
  // reachable. An empty cache is filled again on the next use, and a part that cannot be found
  // raises, so callers get a reference and need no null test.
  if (!cache) cache = GetObject()->GetComponentInChildren<T>(Inactive::Include);
  if (!cache) Raise("The growth tool has no {}", typeid(T).name());
  return *cache;
}

KivoGrowTool::Analytics& Controller::Analytics() { return Part(m_Analytics); }
KivoGrowTool::Native& Controller::Native() { return Part(m_Native); }
KivoGrowTool::Settings& Controller::Settings() { return Part(m_Settings); }
KivoGrowTool::Parents& Controller::Parents() { return Part(m_Parents); }
KivoGrowTool::Promo& Controller::Promo() { return Part(m_Promo); }
KivoGrowTool::Service& Controller::Service() { return Part(m_Service); }

kivo::ProductInfo* Controller::ProductInfo() {
  // A separate flag remembers that the lookup was made, so a bundle id without a product is not
  // looked up again on each call.
  if (!productLookedUp_) {
    productLookedUp_ = true;
    m_ProductInfo = PlatformUtil::GetActiveProductInfo(Native().BundleId());
  }
  return m_ProductInfo.Get();
}

// Switches, read afresh on every use.

bool Controller::SettingsEnabled() {
  // The cast gives null both for no product and for a product of another kind, so settings are off
  // in either case.
  const auto* product = dynamic_cast<const AndroidProductInfo*>(ProductInfo());
  return product && product->SettingsEnabled;
}

bool Controller::ParentsEnabled() {
  const kivo::ProductInfo* product = ProductInfo();
  return product && product->ParentsEnabled && Parents::ForParentsEnabled();
}

bool Controller::PromoEnabled() {
  const kivo::ProductInfo* product = ProductInfo();
  return product && product->PromoEnabled;
}

KivoGrowTool::ServiceMode Controller::ServiceMode() {
  const kivo::ProductInfo* product = ProductInfo();
  if (!product) return KivoGrowTool::ServiceMode::Unknown;
  // The two enums are matched by name and not by number, so their orders may differ; a name
  // without a counterpart gives Unknown.
  return ParseEnum<KivoGrowTool::ServiceMode>(EnumName(product->CrossPromoAPI))
      .value_or(KivoGrowTool::ServiceMode::Unknown);
}

bool Controller::IsExpired() {
  constexpr float kPromoLifetime = 120;
  // With a timestamp of 100, content is still current at 220 seconds and expired at 221.
  return Time::Real() - Service().Timestamp > kPromoLifetime;
}

// Start, show and hide.

void Controller::RegisterSettings() {
  if (const auto* product = dynamic_cast<const AndroidProductInfo*>(ProductInfo())) {
    AndroidSettings::RegisterProductSettings(*product);
  }
}

void Controller::OnApplicationStart() {
  // ShowGUI calls this on each showing. State leaves Unknown at once, so later calls return here
  // and neither add the handlers again nor count another launch.
  if (State != ControllerState::Unknown) return;
  State = ControllerState::Starting;
  SendEventAppStarted();
  Analytics().TimeEvent(KivoPlatform::MixpanelConstants::EventAppClosed);
  RegisterSettings();
  // The host's remote settings start from the product's defaults.
  if (const kivo::ProductInfo* product = ProductInfo()) {
    // Indexed by the config type's number, so the order must follow that enum: type 2 is sent as
    // "Number".
    static constexpr const char* kTypeNames[] = {"String", "Boolean", "Number"};
    for (const kivo::ProductInfo::KivoRemoteConfig& config : product->RemoteConfig) {
      Host::Get().SetRemoteConfigDefault(config.Key, kTypeNames[static_cast<int>(config.Type)], config.DefaultValue);
    }
  }
  TurnSettingsContentOn(true);
  Promo().Clear();
  Promo().OnComplete.Add(this,
                         [this](Ref<KivoGrowTool::Promo>, const std::optional<std::string>&) { OnPromoComplete(); });
  Promo().OnError.Add(this, [this](Ref<KivoGrowTool::Promo>, const std::optional<std::string>&) { OnPromoError(); });
  Service().Clear();
  Service().OnComplete.Add(this, [this](Ref<KivoGrowTool::Service>) { OnServiceComplete(); });
  // A failed service leaves the tile off; the next reload after two minutes tries again.
  Service().OnError.Add(this, [](Ref<KivoGrowTool::Service>) {});
  if (ParentsEnabled()) TurnParentsContentOn(true);
  if (Promo::IsEnabled()) Service().Load();
  State = ControllerState::Started;
}

// The count is saved before it is reported. On a first launch the missing key becomes 0 and the
// event carries 1; a stored 4 is saved and sent as 5.
void Controller::SendEventAppStarted() {
  if (!kivo::Settings::HasKey(kLaunchCountKey)) kivo::Settings::SetInt(kLaunchCountKey, 0);
  const int count = kivo::Settings::GetInt(kLaunchCountKey) + 1;
  kivo::Settings::SetInt(kLaunchCountKey, count);
  kivo::Settings::Save();
  EventProperties properties;
  properties[kLaunchCountProperty] = static_cast<int64_t>(count);
  Analytics().TrackEvent(KivoPlatform::MixpanelConstants::EventAppStarted, &properties);
}

void Controller::ShowGUI(bool /*animated*/, bool hidePromo) {
  OnApplicationStart();
  // Set after the start, which would otherwise overwrite it with Started, and before the reloads,
  // which depend on it. With SansPromoVisible, ReloadPromoContent turns the promo tile off.
  State = hidePromo ? ControllerState::SansPromoVisible : ControllerState::Visible;
  ReloadParentsContent(false);
  ReloadSettingsContent();
  ReloadPromoContent(false);
}

void Controller::HideGUI(bool animated) {
  // State changes first, so a promo load that completes later finds it is not Visible and does not
  // bring the tile back.
  State = ControllerState::Hidden;
  TurnSettingsContentOff(animated);
  TurnParentsContentOff(animated);
  TurnPromoContentOff(animated);
}

// The settings and for-parents tiles.

void Controller::TurnSettingsContentOn(bool animated) {
  if (!SettingsEnabled() || AndroidSettings::IsEmpty()) return;
  // Outside a showing state the tile waits for ShowGUI.
  if (IsShowing()) Settings().TurnContentOn(animated);
}

void Controller::TurnSettingsContentOff(bool animated) {
  if (SettingsEnabled()) Settings().TurnContentOff(animated);
}

void Controller::ReloadSettingsContent() {
  if (!SettingsEnabled()) return;
  if (IsShowing()) {
    TurnSettingsContentOn(false);
  } else {
    TurnSettingsContentOff(false);
  }
}

void Controller::TurnParentsContentOn(bool animated) {
  if (!ParentsEnabled()) return;
  if (IsShowing()) Parents().TurnContentOn(animated);
}

// Unlike turning on, this does not ask ParentsEnabled, so the tile can still be taken off after
// that switch has changed.
void Controller::TurnParentsContentOff(bool animated) { Parents().TurnContentOff(animated); }

void Controller::ReloadParentsContent(bool forceReload) {
  if (!IsShowing()) return TurnParentsContentOff(false);
  if (forceReload) {
    Parents().StopAllRoutines();
    Parents().Error.reset();
  }
  TurnParentsContentOn(true);
}

// The promo tile.

void Controller::ReloadPromoContent(bool forceReload) {
  if (!Promo::IsEnabled()) return;
  if (State != ControllerState::Visible) return TurnPromoContentOff(false);
  // Content within the time limit is reused: fetched 30 seconds ago it is shown again, while after
  // 121 seconds, or when forced, it is loaded anew.
  if (!IsExpired() && !forceReload) return TurnPromoContentOn(true);
  // Fetched anew; the tile comes back when both loads have completed.
  Promo().Clear();
  Service().Clear();
  Service().Load();
}

// A disabled promo is taken off, but a wrong state or an unfinished load leaves the tile as it is.
// With promotion data present, an impression is tracked whenever these checks pass, so calling
// this again for a shown tile counts another one.
void Controller::TurnPromoContentOn(bool /*animated*/) {
  if (!PromoEnabled() || !Promo::IsEnabled()) return Promo().TurnContentOff(false);
  if (State != ControllerState::Visible || Promo().State != PromoState::Complete) return;
  if (const std::shared_ptr<ServicePromoData> data = Service().PromoData) {
    const EventProperties properties = Service::PromoDataAsProperties(*data);
    Analytics().TrackEvent(KivoPlatform::MixpanelConstants::EventXPromoImpressionIconOnHomeScreen, &properties);
  }
  Promo().TurnContentOn(false);
}

void Controller::TurnPromoContentOff(bool animated) { Promo().TurnContentOff(animated); }

// The promo load needs the service to finish first, so it starts here; OnPromoComplete then shows
// the tile.
void Controller::OnServiceComplete() { Promo().Load(); }
void Controller::OnPromoComplete() { TurnPromoContentOn(true); }
void Controller::OnPromoError() { TurnPromoContentOff(false); }

// Pause and resume.

void Controller::OnPause(bool paused) {
  if (!IsShowing()) return;
  if (paused) {
    TurnPromoContentOff(false);
    // The parents tile is left alone while its page is open; on resume its reload waits for that
    // page to close.
    if (!Native().isParentsWebViewVisible) TurnParentsContentOff(false);
    return;
  }
  // The fade at the page's opening silenced the game; a resume under an open page sets the silence
  // again.
  if (Native().isParentsWebViewVisible || Native().isPromoWebViewVisible) AudioListener::SetVolume(0);
  if (Native().isParentsWebViewVisible) {
    ShouldReloadParentsAfterWebViewClose = true;
  } else if (Parents::ForParentsEnabled()) {
    TurnParentsContentOn(false);
  } else {
    TurnParentsContentOff(false);
  }
  if (Native().isPromoWebViewVisible) {
    ShouldReloadPromoAfterWebViewClose = true;
  } else if (!Promo::IsEnabled()) {
    TurnPromoContentOff(false);
  } else {
    const std::shared_ptr<ServicePromoData> data = Service().PromoData;
    // Missing data, or data without an image address, forces a new fetch even within the two
    // minutes.
    ReloadPromoContent(!data || data->ImageUrl.empty());
  }
  ReloadSettingsContent();
}

// The host's messages.

void Controller::InvokeOnWebViewWillAppear(const std::string& /*data*/) {
  OnWebViewDidAppear();
  StartRoutine(PauseAudio());
}

void Controller::InvokeOnWebViewDidDisappear(const std::string& /*data*/) {
  OnWebViewDidDisappear();
  StartRoutine(ResumeAudio());
}

void Controller::InvokeOnPromoWebViewWillAppear(const std::string& data) {
  Native().isPromoWebViewVisible = true;
  OnPromoWebViewWillAppear();
  InvokeOnWebViewWillAppear(data);
}

void Controller::InvokeOnParentsWebViewWillAppear(const std::string& data) {
  Native().isParentsWebViewVisible = true;
  OnParentsWebViewWillAppear();
  InvokeOnWebViewWillAppear(data);
}

void Controller::InvokeOnPromoWebViewDidDisappear(const std::string& data) {
  // Reloads when the app resumed under the page or the page ended with "error". The mark is
  // cleared before the reload, so the next closing does not repeat it.
  if (ShouldReloadPromoAfterWebViewClose || data == "error") {
    ShouldReloadPromoAfterWebViewClose = false;
    ReloadPromoContent(true);
  }
  Native().isPromoWebViewVisible = false;
  OnPromoWebViewDidDisappear();
  InvokeOnWebViewDidDisappear(data);
}

void Controller::InvokeOnParentsWebViewDidDisappear(const std::string& data) {
  if (ShouldReloadParentsAfterWebViewClose || data == "error") {
    ShouldReloadParentsAfterWebViewClose = false;
    ReloadParentsContent(true);
  }
  Native().isParentsWebViewVisible = false;
  OnParentsWebViewDidDisappear();
  InvokeOnWebViewDidDisappear(data);
}

// State is left alone while the movie hides the tiles, so InvokeOnVideoDidDisappear can tell from
// it whether to bring them back.
void Controller::InvokeOnVideoWillAppear() {
  IsVideoPlaying = true;
  OnVideoDidAppear();
  Promo().TurnContentOff(false);
  Parents().TurnContentOff(false);
  Settings().TurnContentOff(false);
  StartRoutine(PauseAudio());
}

void Controller::InvokeOnVideoDidDisappear(const std::string& /*data*/) {
  IsVideoPlaying = false;
  OnVideoDidDisappear();
  if (State == ControllerState::Visible) {
    ReloadParentsContent(false);
    ReloadPromoContent(false);
    ReloadSettingsContent();
  }
  StartRoutine(ResumeAudio());
}

void Controller::InvokeOnCloseButtonClicked(const std::string& /*data*/) {
  OnCloseButtonClicked();
  Application::Quit();
}

void Controller::disableGui() { Native().SetGuiEnabled(false); }
void Controller::enableGui() { Native().SetGuiEnabled(true); }

void Controller::OnWebViewCustomLink(const std::string& url) { OnWebNavigation(url); }

void Controller::OnParentsDeferred(const std::string& /*url*/) {
  const kivo::ProductInfo* product = ProductInfo();
  // The address from the host is ignored in favour of the product's own, and without a listener
  // nothing is passed on.
  if (product && !DeferOpenWebView.IsEmpty()) DeferOpenWebView(product->ParentsUrl);
}

void Controller::OnPromoTap(const std::string& /*data*/) {
  Analytics().TrackEvent(KivoPlatform::MixpanelConstants::EventXPromoClicksHomeScreenIcon);
  // No gate before the promo page; without a promotion no page opens.
  if (const std::shared_ptr<ServicePromoData> data = Service().PromoData) Native().OpenWebView(data->PageUrl);
}

// Sound around pages and movies.

Routine Controller::PauseAudio() {
  co_await NextFrame();
  float volume = 1;
  do {
    volume -= kVolumeStep;
    AudioListener::SetVolume(volume);
    co_await Seconds(kVolumeStepSeconds);
  } while (volume > 0);
}

// Starts from silence, where PauseAudio ends, and raises the volume by the same step and at the
// same pace.
Routine Controller::ResumeAudio() {
  co_await NextFrame();
  float volume = 0;
  do {
    volume += kVolumeStep;
    AudioListener::SetVolume(volume);
    co_await Seconds(kVolumeStepSeconds);
  } while (volume <= 1);
}

}  // namespace kivo::KivoGrowTool
