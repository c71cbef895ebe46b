/*
 * Prepares stored data and services in Awake, then plays the opening movie and leads on to the
 * next scene. Awake runs the clean-up steps that flags in Settings ask for, starts the GameManager
 * and the analytics, and sets graphics quality by memory size. Play, launched from Start, waits a
 * few frames, starts the movie, picks a scene and passes LoadNextScene to the loading manager's
 * transition.
 */
#include "core/app/intro.h"

#include "analytics/growtool/facade.h"
#include "analytics/promo/zell_mix.h"
#include "analytics/settings/android_settings.h"
#include "core/app/game_manager.h"
#include "core/platform/tools.h"
#include "engine/base/machine.h"
#include "engine/data/register.h"
#include "engine/graphics/display.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/storage/settings.h"
#include "online/server/kivo_server_cache.h"
#include "online/server/world_native.h"
#include "online/version/version_check.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/migration/world182_hair_livepatch.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

REGISTER_COMPONENT(Intro, Behaviour);

namespace {

constexpr int kMostMegabytesOfLowEnd = 3499;
constexpr int kFramesBeforeMovie = 4;
constexpr const char* kResetKey = "reset_button_enabled";
constexpr const char* kCrashKey = "appCrashedEvent";

void ForgetServerAnswers() {
  Settings::DeleteKey(VersionStateManager::kAppLockedKey);
  Settings::Save();
  KivoServerCache::ClearAllCaches();
}

// The world itself is left alone: it carries over from one build to the next.
void HandleFirstRunOfBuild() {
  // The flag is kept per WorldKey, so a changed key makes these steps run once more.
  const std::string key = "ZellHasRunPreviously" + PlaysetPlugin::WorldKey();
  if (Settings::GetInt(key) != 0) return;
  Log::Info("RUNNING FOR THE FIRST TIME!");
  PlaysetPlugin::DestroyCachedOriginals();
  Settings::SetInt(key, 1);
  // Comes after the flag is set, so that the Save inside covers the flag as well.
  ForgetServerAnswers();
}

void HandleRequestedReset() {
  if (Settings::GetInt(kResetKey) != 1) return;
  PlaysetPlugin::DestroyWorldData();
  PlaysetPlugin::DestroyGiftData();
  PlaysetPlugin::DestroyAvatarData();
  // Cleared only after the deletions, so a run that stops partway still finds the request at the
  // next launch and deletes again.
  Settings::SetInt(kResetKey, 0);
  ForgetServerAnswers();
}

void ReportLastCrash() {
  if (!Settings::HasKey(kCrashKey)) return;
  KivoGrowTool::EventProperties properties;
  properties.Add("reason", Settings::GetString(kCrashKey));
  KivoGrowTool::Facade::TrackEvent("App Crashed", properties, true);
  Settings::DeleteKey(kCrashKey);
}

}  // namespace

void Intro::Awake() {
  HandleFirstRunOfBuild();
  // A copy that this build made of its own package can only differ from it by damage.
  PlaysetPlugin::RefreshDamagedOriginals();
  HandleRequestedReset();
  ReportLastCrash();
  GameManager::ForceInit();
  KivoGrowTool::Facade::OnApplicationStart();
  if (!PlaysetPlugin::IsMegaApp(PlaysetPlugin::GetCurrentApp())) WorldNative::RegisterStandalone();
  Tools::SetCachedCommitID();
  Settings::SetInt("recording_enabled", 0);
  KivoGrowTool::AndroidSettings::RegisterGameSettings(ZellMixSettingsFetcher::ZellMixEnabledInBuild());
  ClassifyDevice(SystemMemoryMegabytes());
}

void Intro::ClassifyDevice(int memoryMegabytes) {
  // The limit is inclusive: 3499 MB counts as low end, 3500 MB does not. The flag is only ever
  // raised here, so a later call with more memory keeps the low-end texture and anti-aliasing
  // values.
  if (memoryMegabytes <= kMostMegabytesOfLowEnd) IsLowEndDevice = true;
  Texture::SizeLimit = IsLowEndDevice ? 2 : 0;
  Display::AntiAliasing = IsLowEndDevice ? 2 : 8;
}

// Both limits are exclusive: a height of 701 gets the high movie, 700 the medium one and 500 the
// low one.
std::string Intro::MovieFor(int screenHeight) {
  if (screenHeight > 700) return "Intro_High.mp4";
  return screenHeight > 500 ? "Intro_Med.mp4" : "Intro_Low.mp4";
}

Routine Intro::Play() {
  for (int i = 0; i < kFramesBeforeMovie; ++i) co_await EndOfFrame();
  Log::Info("Play Intro Movie");
  KivoGrowTool::Facade::SetUseAnimatedAutorotation(true);
  KivoGrowTool::Facade::PlayIntroMovie(MovieFor(Screen::Height()));
  co_await NextFrame();

  PlaysetScene* next = PlaysetPlugin::GetStartScene();
  // The onboarding location stands in when the product has no start scene; with neither, the
  // routine raises before any transition begins.
  if (!next) next = PlaysetPlugin::GetPlaysetScene(PlaysetPlugin::ONBOARDING_FTUE_LOCATION);
  if (!next) Raise("The product has neither a start screen nor a home");
  LoadingManager::Transition(LoadNextScene(next));
}

Routine Intro::LoadNextScene(PlaysetScene* scene) {
  // A patch that fails is logged; the player still gets past the intro.
  Guarded([] {
    if (World182HairLivepatch::IsEligible()) World182HairLivepatch::Patch({PlaysetScene::SidewalkScene()});
  });
  LoadingManager::Load(scene->Title());
  // Nothing here waits; this statement is what makes the function a coroutine.
  co_return;
}

}  // namespace kivo
