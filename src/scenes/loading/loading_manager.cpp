#include "scenes/loading/loading_manager.h"

#include "analytics/growtool/facade.h"
#include "analytics/metrics/local_app_metrics.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/machine.h"
#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/storage/paths.h"
#include "engine/storage/settings.h"
#include "engine/video/movie_decoder.h"
#include "qa/log/log_trail.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/fade_quad.h"
#include "render/mesh/svg_mesh_interface.h"
#include "render/vector/place_art.h"
#include "scenes/loading/load_timer.h"
#include "scenes/loading/loading_manager_settings.h"
#include "scenes/loading/low_memory_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"
#include "uikit/localisation/locale_service.h"
#include "world/depth/depth_sort.h"
#include "world/depth/scene_depth_handler.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

/// Loading runs much code that the place then never runs (reading records and art, copying templates, starting
/// things), and the kernel brings in the pages around each one read, of the code and of the content's files that it
/// maps, the art bundles and the fonts. The program's and its own libraries' code and read-only data go back to their
/// files, and so do the content's; what the place runs and reads is read in again as it does. The libraries that
/// every picture and sound runs keep theirs. The movie module goes too while no movie plays (the intro's, mostly).
void HandBackWhatLoadingRan() {
  MovieDecoder::CloseIdleModule();
  HandBackLoadedCode([](std::string_view path, uintptr_t) { return !IsPlatformLibrary(path); });
  const std::string content = (std::filesystem::absolute(Paths::Content()).lexically_normal() / "").string();
  HandBackMappedFiles([&](std::string_view path) { return path.starts_with(content); });
}

}  // namespace

REGISTER_COMPONENT(LoadingManager, Behaviour, OverlayCamera, QuadRenderer, Icon, IconAnimator, FadeQuad, WorldQuad,
                   WorldIconsRoot, Recipe, Face, WorldIcons, WorldIconShadows);

Ref<LoadingManager> LoadingManager::Instance() {
  if (instance) return instance;
  instance = Instantiate(Resources::Load<LoadingManager>("Prefabs/System/LoadingManager/LoadingManager"));
  instance->GetObject()->SetName("LoadingManager");
  instance->SetUp();
  return instance;
}

void LoadingManager::Awake() {
  settings = LoadingManagerSettings::Instance();
  if (instance) {
    DestroyImmediate(GetObject());
    Log::Warning("There can only be one Loading Manager alive at any time, will kill self");
    return;
  }
  instance = this;
  AudioListener::SetVolume(0);
  GetObject()->KeepAcrossScenes();
}

void LoadingManager::OnEnable() {
  Subscribed.To(Scenes::OnLoaded, this, &LoadingManager::LevelWasLoaded);
  LowMemoryManager::Init();
  Subscribed.To(Scenes::OnUnloaded, this, &LoadingManager::LevelWasUnloaded);
}

void LoadingManager::Start() { SetUp(); }

void LoadingManager::Update() {
  timeSpentInScene += Time::Delta();
  if (OverlayAlpha() != 1) SVGMeshResource::Instance().ProcessRequest();
}

void LoadingManager::OnPause(bool paused) {
  if (!paused) {
    LocaleService::Instance().UpdatePreferredLanguage();
    return;
  }
  TrackSceneExit();
  // The creator keeps a character being made in memory until she leaves it: a pause stores and writes it.
  if (const Ref<AvatarInterfaceManager> creator = AvatarInterfaceManager::Instance()) creator->SaveChanges(true);
  ZellSerialization::Instance()->SaveWorld(true);
  eventDict.clear();
}

void LoadingManager::Transition(Routine routine, bool skipFadeout) {
  Transition(std::move(routine), nullptr, skipFadeout);
}

void LoadingManager::Transition(Routine routine, LoadArgsPtr args, bool skipFadeout) {
  // Once a scene has been asked for, a second change would save the scene that is being left over again and ask for
  // another one on top: two doors tapped in quick succession, or a delayed entry that comes due, go to the first.
  if (IsLoadingScene) {
    Log::Info("A scene change was refused, as {} is already on its way", IsLoadingSceneWithName);
    PlaceArt::Forget();
    return;
  }
  Instance()->currentLoadArgs = std::move(args);
  isFirstLoad = PreviousSceneName.empty();
  Instance()->StartLoadRoutine(std::move(routine), skipFadeout);
}

void LoadingManager::TransitionToScene(const PlaysetScene* scene, LoadArgsPtr args) {
  if (!scene) Raise("Cannot go to a scene that is not registered");
  Transition(LoadScene(scene->Title()), std::move(args), false);
}

void LoadingManager::LoadSceneWithoutTransition(const std::string& sceneName, LoadArgsPtr args) {
  Instance()->currentLoadArgs = std::move(args);
  Instance()->StartRoutine(LoadScene(sceneName));
}

void LoadingManager::ReloadCurrentScene() { TransitionToScene(PlaysetPlugin::CurrentScene()); }

namespace {

Routine LoadNow(std::string sceneTitle, bool timed) {
  if (timed) LoadTimer::Start();
  LoadingManager::Load(sceneTitle);
  co_return;
}

}  // namespace

Routine LoadingManager::LoadScene(std::string sceneTitle) {
  PlaceArt::Expect(sceneTitle);
  return LoadNow(std::move(sceneTitle), false);
}

Routine LoadingManager::LoadSceneTimed(std::string sceneTitle) {
  PlaceArt::Expect(sceneTitle);
  return LoadNow(std::move(sceneTitle), true);
}

void LoadingManager::PrepareEnterLocation(std::string_view /*location*/, std::string_view /*district*/) {
  LockGuiInteractions = true;
  TouchParserManager::Instance()->BlockAllInputs = true;
  Settings::SetInt(PlaysetPlugin::kShowResetButtonKey, 1);
}

void LoadingManager::StartLoadRoutine(Routine routine, bool skipFadeout) {
  StopAllRoutines();
  DepthSort::CleanStatics();
  TouchParserManager::CleanUp();
  HasCompletelyLoadedScene = false;
  StartRoutine(LoadRoutine(std::move(routine), skipFadeout));
}

Routine LoadingManager::LoadRoutine(Routine routine, bool skipFadeout) {
  TouchParserManager::Instance()->BlockAllInputs = true;
  ScreenIsFading = LockGuiInteractions = true;
  if (SkipOverlay) {
    InstaClear();
  } else if (OverlayAlpha() != 1) {
    co_await FadeRoutine(Fade::In);
  }
  LowMemoryManager::CheckAndFreeMemory();

  // Started on its own, so that an exception in it is logged and the player still gets her game back.
  awaits_scene_ = IsLoadingScene;
  co_await StartRoutine(routine);
  if (awaits_scene_) {
    // A new scene starts before the routines of its first frame. One that fails to load leaves nothing pending.
    co_await Until([] { return !Scenes::IsLoadPending(); });
    IsLoadingScene = awaits_scene_ = false;
  }
  Announce(InitiallyLoadedScene);

  if (SkipOverlay) {
    OnEndFade(Fade::Out, 1);
  } else if (!skipFadeout) {
    co_await FadeRoutine(Fade::Out);
  }
  LockGuiInteractions = false;
  TouchParserManager::Instance()->BlockAllInputs = false;
  co_await NextFrame();
  Announce(CompletelyLoadedScene);
  HasCompletelyLoadedScene = true;
  ForgetOtherPlacesShippedRecords();
  HandBackWhatLoadingRan();
}

void LoadingManager::ForgetOtherPlacesShippedRecords() {
  // Loading may read the shipped records of other places (the street view's are the largest, 3 MB); they are read
  // again from their files when they are asked for, as after every save on the way out.
  PlaysetScene* current = PlaysetPlugin::CurrentScene();
  PlaysetScene* elevator = PlaysetPlugin::CurrentElevatorScene();
  for (PlaysetScene* scene : PlaysetPlugin::AllScenes()) {
    if (scene != current && scene != elevator && scene->OriginalStateDictIsPopulated()) scene->ClearOriginalStateDict();
  }
}

void LoadingManager::Announce(const Event<LoadArgsPtr>& event) {
  if (event.IsEmpty()) return;
  if (!currentLoadArgs) currentLoadArgs = std::make_shared<LoadArgs>();
  currentLoadArgs->SceneName = PlaysetPlugin::CurrentSceneName();
  Guarded([&] { event(currentLoadArgs); });
}

void LoadingManager::Load(const std::string& sceneName) {
  // What the fade did not build, the scene builds as it asks for it.
  PlaceArt::Forget();
  // Checked first: once the old scene has gone there is no way back from the empty one.
  if (Scenes::IndexOf(sceneName) < 0) Raise("TRYING TO LOAD: {}, which is not in the build", sceneName);
  if (IsLoadingScene) Log::Error("TRYING TO LOAD: {} while {} is unloading!", sceneName, waitForSceneUnloadName);
  Instance()->awaits_scene_ = IsLoadingScene = true;
  IsLoadingSceneWithName = sceneName;
  PreviousSceneName = PlaysetPlugin::CurrentSceneName();
  TrackSceneExit();
  if (const Ref<LocalAppMetrics> metrics = LocalAppMetrics::I()) metrics->IncrementSceneLoadCount(sceneName);
  const auto args = std::make_shared<LoadArgs>();
  args->SceneName = IsLoadingSceneWithName;
  Guarded([&] { Instance()->BeginSceneLoad(args); });

  const bool in_empty_scene = PreviousSceneName == EMPTY_SCENE_NAME;
  if (in_empty_scene) Log::Error("TRYING TO LOAD: {} while Empty is active scene !", IsLoadingSceneWithName);
  waitForSceneUnloadName = in_empty_scene ? "" : PreviousSceneName;
  Scenes::Load(waitForSceneUnloadName.empty() ? IsLoadingSceneWithName : EMPTY_SCENE_NAME);
}

void LoadingManager::LevelWasUnloaded(const std::string& scene) {
  if (!IsLoadingScene || scene.empty() || scene != waitForSceneUnloadName) return;
  Resources::UnloadUnused();
  waitForSceneUnloadName.clear();
  Scenes::Load(IsLoadingSceneWithName);
}

void LoadingManager::LevelWasLoaded(const std::string& scene) {
  if (scene == EMPTY_SCENE_NAME) return;
  IsLoadingScene = false;
  LogTrail::AddLastSceneLoaded(scene);
  if (const PlaysetScene* known = PlaysetPlugin::CurrentScene()) {
    SceneDepthHandler::Instance()->ShouldAdjustFarPlane = known->IsLocation() || known->IsCreatorTool();
  }
  LowMemoryManager::CheckAndFreeMemory();
}

void LoadingManager::TrackSceneExit() {
  KivoGrowTool::EventProperties properties;
  properties.Add("Location Name", PlaysetPlugin::CurrentSceneName());
  properties.Add("Duration", static_cast<int64_t>(timeSpentInScene));
  KivoGrowTool::Facade::TrackEvent("Location Exit", properties, !PlaysetPlugin::HasCustomTrackingPrefix());
  timeSpentInScene = 0;
}

}  // namespace kivo
