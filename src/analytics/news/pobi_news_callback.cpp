/*
 * Opens the news page in the web view and turns what comes back into at most one scene change. The
 * page's messages and the back button both end in `PobiNewsMessage`, which checks the text step by
 * step and falls back to the start screen when a check fails. When the view disappears, a routine
 * looks one frame later whether anything but a closing was said. `pobiNewsMessage` carries the
 * last message to that routine, and `transitionStarted` is the latch that makes the first journey
 * the only one.
 */
#include "analytics/news/pobi_news_callback.h"

#include <cmath>
#include <filesystem>

#include "analytics/growtool/facade.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(PobiNewsCallback, Behaviour);
REGISTER_COMPONENT(NewsBackButton, Behaviour);

namespace {

constexpr const char* kPrefix = "PobiNews: ";
constexpr float kTapSeconds = 0.5f;

// Empty pieces are kept: "a;;b" gives three parts, and a message without a semicolon gives one.
// The list therefore has at least one element, which lets the caller read `parts[0]` unchecked.
List<std::string> SplitParts(const std::string& message) {
  List<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = message.find(';', start);
    parts.Add(message.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

void PobiNewsCallback::OnEnable() {
  // Both handlers capture `this`, so `OnDisable` has to remove them under the same owner before
  // the component goes.
  KivoGrowTool::Facade::AddOnWebNavigation(this, [this](const std::string& message) { PobiNewsMessage(message); });
  KivoGrowTool::Facade::AddOnWebViewDidDisappear(this, [this] { OnWebViewDidDisappear(); });
}

void PobiNewsCallback::OnDisable() {
  KivoGrowTool::Facade::RemoveOnWebNavigation(this);
  KivoGrowTool::Facade::RemoveOnWebViewDidDisappear(this);
}

void PobiNewsCallback::Start() {
  KivoGrowTool::EventProperties properties;
  properties["PobiNewsVersion"] = std::string("1.0");
  KivoGrowTool::Facade::TrackEvent("Open Pobi News", properties, true);
  // `WebViewURL` is static because it is filled before this scene exists: the promotion button
  // sets it and then loads the scene.
  KivoGrowTool::Facade::OpenWebView(WebViewURL);
}

void PobiNewsCallback::OnWebViewDidDisappear() { StartRoutine(WaitForWebNavigation()); }

Routine PobiNewsCallback::WaitForWebNavigation() {
  // A message sent while the view closed comes first.
  co_await NextFrame();
  // The field starts as "none", so a view closed without a word also returns to the start. After
  // "appjump" it holds that text instead, and the player stays in the news scene.
  if (pobiNewsMessage == ON_CLOSE_WEB_VIEW_MESSAGE) PobiNewsMessage(ON_CLOSE_WEB_VIEW_MESSAGE);
}

void PobiNewsCallback::PobiNewsMessage(const std::string& message) {
  const PlaysetScene* start = PlaysetPlugin::GetStartScene();
  // The stem drops folders and the last extension: a title "Scenes/MegaStart.unity" would give
  // "MegaStart".
  const std::string startScene = start ? std::filesystem::path(start->Title()).stem().string() : "Start";
  Log::Info("<color=red>{}</color>{}", kPrefix, message);
  // Stored before the latch is tested, so the field holds the newest message even when that
  // message is ignored.
  pobiNewsMessage = message;
  // Once the game is on its way somewhere, nothing the page says or does starts another journey.
  if (transitionStarted) return;
  if (message.empty()) return BackToStart(startScene);
  const List<std::string> parts = SplitParts(message);
  const std::string& kind = parts[0];
  if (kind == "appjump") return;
  if (kind == ON_CLOSE_WEB_VIEW_MESSAGE) return BackToStart(startScene);
  if (kind != "pobinews://") {
    Log::Warning("{}message of unknown format, dunno what to doo!", kPrefix);
    return BackToStart(startScene);
  }
  if (parts.Count() != 4) {
    Log::Warning("{}message with wrong amount of arguments, expected 4 but got {}", kPrefix, parts.Count());
    return BackToStart(startScene);
  }
  if (parts[1] != "gotoscene") {
    Log::Warning("{}command of unknown type: {}", kPrefix, parts[1]);
    return BackToStart(startScene);
  }
  const std::string& title = parts[2];
  // With a decimal point whatever the device's locale; what is not a finite number is no position.
  const std::optional<double> x = ParseNumber(Trim(parts[3]));
  if (!x || !std::isfinite(*x)) {
    Log::Warning("{}message of unknown format, dunno what to doo!", kPrefix);
    return BackToStart(startScene);
  }
  // Only a place: a page from the network never sends the player to a screen without a way out.
  const PlaysetApp* app = PlaysetPlugin::GetCurrentApp();
  const PlaysetScene* scene = app ? app->FindScene(title) : nullptr;
  if (!scene || !scene->IsLocation()) {
    Log::Warning("{}unknown scene: {}", kPrefix, title);
    return BackToStart(startScene);
  }
  // Written before the transition begins and under the same title, so that the position is there
  // when the place loads.
  ZellSerialization::CameraPositionsDict[title] = static_cast<float>(*x);
  BeginTransition(title);
}

void PobiNewsCallback::BackToStart(const std::string& startScene) { BeginTransition(startScene); }

void PobiNewsCallback::BeginTransition(const std::string& sceneName) {
  // Set before the call, so a message arriving while the transition starts already finds the latch
  // closed. Nothing here opens it again.
  transitionStarted = true;
  StartTransition(sceneName);
}

void NewsBackButton::OnEnable() {
  if (const Ref<TouchInputParser> touch = GetComponent<TouchInputParser>())
    Subscribed.To(touch->OnRelease, this, &NewsBackButton::Released);
}

void NewsBackButton::Released(const VTouch& /*touch*/, bool insideTouchArea) {
  const Ref<TouchInputParser> touch = GetComponent<TouchInputParser>();
  if (!insideTouchArea || !touch || !touch->IsTap(kTapSeconds)) return;
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_GUIButtonBack), false, false);
  }
  // The page's own way of closing, which starts nothing while the game is already on its way.
  if (const Ref<PobiNewsCallback> news = FindInScene<PobiNewsCallback>()) {
    news->PobiNewsMessage(PobiNewsCallback::ON_CLOSE_WEB_VIEW_MESSAGE);
  }
}

// The name is taken by value: the routine keeps its own copy, whereas a reference could outlive
// the caller's string.
Routine PobiNewsCallback::LoadLevel(std::string sceneName) {
  LoadingManager::Load(sceneName);
  co_return;
}

}  // namespace kivo
