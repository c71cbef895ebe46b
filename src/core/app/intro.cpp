#include "core/app/intro.h"

#include "core/app/game_manager.h"
#include "core/platform/tools.h"
#include "engine/base/machine.h"
#include "engine/data/register.h"
#include "engine/graphics/display.h"
#include "engine/graphics/texture.h"
#include "engine/storage/settings.h"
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
  Settings::DeleteKey("kivo_server_version_check_state_app_locked");
  Settings::Save();
  // TODO(KivoServerAPI): clear the response cache.
}

// The world itself is left alone: it carries over from one build to the next.
void HandleFirstRunOfBuild() {
  const std::string key = "ZellHasRunPreviously" + PlaysetPlugin::WorldKey();
  if (Settings::GetInt(key) != 0) return;
  Log::Info("RUNNING FOR THE FIRST TIME!");
  PlaysetPlugin::DestroyCachedOriginals();
  Settings::SetInt(key, 1);
  ForgetServerAnswers();
}

void HandleRequestedReset() {
  if (Settings::GetInt(kResetKey) != 1) return;
  PlaysetPlugin::DestroyWorldData();
  PlaysetPlugin::DestroyGiftData();
  PlaysetPlugin::DestroyAvatarData();
  Settings::SetInt(kResetKey, 0);
  ForgetServerAnswers();
}

void ReportLastCrash() {
  if (!Settings::HasKey(kCrashKey)) return;
  // TODO(KivoGrowTool): send "App Crashed", with the in-app prefix and the stored text as its "reason".
  Settings::DeleteKey(kCrashKey);
}

}  // namespace

void Intro::Awake() {
  HandleFirstRunOfBuild();
  HandleRequestedReset();
  ReportLastCrash();
  GameManager::ForceInit();
  // TODO(KivoGrowTool): tell it that the application started.
  // TODO(WorldBridge): register the standalone app, unless this is the mega app.
  Tools::SetCachedCommitID();
  Settings::SetInt("recording_enabled", 0);
  // TODO(KivoGrowTool): register "music_enabled", "zellmix_enabled", "parents_enabled" and "cross_promotion_enabled"
  // with the host's settings screen, in this order and each on by default.
  ClassifyDevice(SystemMemoryMegabytes());
}

void Intro::ClassifyDevice(int memoryMegabytes) {
  if (memoryMegabytes <= kMostMegabytesOfLowEnd) IsLowEndDevice = true;
  Texture::SizeLimit = IsLowEndDevice ? 2 : 0;
  Display::AntiAliasing = IsLowEndDevice ? 2 : 8;
}

std::string Intro::MovieFor(int screenHeight) {
  if (screenHeight > 700) return "Intro_High.mp4";
  return screenHeight > 500 ? "Intro_Med.mp4" : "Intro_Low.mp4";
}

Routine Intro::Play() {
  for (int i = 0; i < kFramesBeforeMovie; ++i) co_await EndOfFrame();
  Log::Info("Play Intro Movie");
  // TODO(KivoGrowTool): ask for animated autorotation, and play MovieFor(Screen::Height()) full screen.
  co_await NextFrame();

  PlaysetScene* next = PlaysetPlugin::GetStartScene();
  if (!next) next = PlaysetPlugin::GetPlaysetScene(PlaysetPlugin::ONBOARDING_FTUE_LOCATION);
  if (!next) Raise("The product has neither a start screen nor a home");
  LoadingManager::Transition(LoadNextScene(next));
}

Routine Intro::LoadNextScene(PlaysetScene* scene) {
  if (World182HairLivepatch::IsEligible()) World182HairLivepatch::Patch({PlaysetScene::SidewalkScene()});
  LoadingManager::Load(scene->Title());
  co_return;
}

}  // namespace kivo
