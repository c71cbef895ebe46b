/*
 * Builds the register of apps and scenes on first use and answers look-ups in it. Apps() reads the
 * product settings while its list is empty: each product becomes an app whose scenes are narrowed
 * to those in the build, and it is listed only if its identifier fits. The look-ups go through
 * Apps() or GetCurrentApp(), so whichever comes first may do the loading. Two of them also keep
 * their last answer in the registry.
 */
#include "scenes/registry/playset_plugin.h"

#include <deque>
#include <optional>
#include <string>

#include "core/assets/scriptable_object_utils.h"
#include "core/platform/platform_util.h"
#include "core/platform/product_info.h"
#include "core/platform/tools.h"
#include "engine/base/enum_name.h"
#include "engine/base/strings.h"
#include "engine/data/field_pairs.h"
#include "engine/scene/scenes.h"
#include "scenes/registry/playset_scene_metadata.h"

namespace kivo {
namespace {

/// Owns the apps and scenes for the whole run.
struct Registry {
  // Growing a deque at its end leaves its elements where they are, so the pointers in `apps`, in
  // each app's Scenes and in the remembered answers stay valid. A vector would move them.
  std::deque<PlaysetApp> app_store;
  std::deque<PlaysetScene> scene_store;
  List<PlaysetApp*> apps;
  // The last scene that GetPlaysetScene found in an app; a miss, the sidewalk and the cache leave
  // it as it was.
  PlaysetScene* _previousSceneRequest = nullptr;
  /// The last title asked of GetOriginalAppForSceneTitle, none before the first, and its answer, a miss too.
  std::optional<std::string> previousAppForSceneRequest;
  PlaysetApp* previousAppForSceneResponse = nullptr;
};
// The destructor does not run at exit, so other static destructors may still follow pointers into
// the registry.
[[clang::no_destroy]] Registry registry;

// When two apps have a scene of this title, the one registered earlier answers.
PlaysetScene* FindIn(const List<PlaysetApp*>& apps, std::string_view title) {
  for (const PlaysetApp* app : apps) {
    if (PlaysetScene* scene = app->FindScene(title)) return scene;
  }
  return nullptr;
}

/// The boot scene does not count.
bool IsInBuild(const std::string& title) {
  const List<std::string> paths = Scenes::BuildList();
  for (int i = 1; i < paths.Count(); ++i) {
    if (!paths[i].empty() && PlaysetScene::PathToTitle(paths[i]) == title) return true;
  }
  return false;
}

List<PlaysetScene*> ScenesOf(const ProductInfo& info) {
  const auto hub = ScriptableObjectUtils::GetScriptableObjectFromResourcePath<PlaysetSceneMetadataHub>(
      PlaysetSceneMetadataHub::kResourcePath);
  List<PlaysetScene*> scenes;
  for (const std::string& path : info.Scenes) {
    const std::string title = PlaysetScene::PathToTitle(path);
    if (!IsInBuild(title)) continue;
    // A scene that an earlier registered app has is shared, not made twice. This reads
    // registry.apps directly, because Apps() would start the whole reading again while the list is
    // still empty.
    PlaysetScene* known = FindIn(registry.apps, title);
    scenes.Add(known ? known : &registry.scene_store.emplace_back(path, hub->GetMetadataForSceneTitle(title)));
  }
  return scenes;
}

void AddAppMatchingIdentifier(PlaysetApp app, std::string_view identifier) {
  Log::Info("try add identifier {} with app with identifier {}", identifier, app.Identifier);
  // A part of the identifier is enough: with "com.kivovorn.dollhouse" asked for,
  // "com.kivovorn.dollhouse.lite" is registered too.
  if (!Contains(app.Identifier, identifier)) return;
  Log::Info("succesfully added {} with app with identifier {}", identifier, app.Identifier);
  registry.apps.Add(&registry.app_store.emplace_back(std::move(app)));
}

/// What an app takes from its product as it stands; its scenes are those of the product that the build has.
constexpr auto kAppOfProduct =
    std::tuple_cat(std::make_tuple(std::pair{&PlaysetApp::Title, &ProductInfo::DisplayName},
                                   std::pair{&PlaysetApp::ParentsURL, &ProductInfo::ParentsUrl}),
                   SAME_NAMED_FIELDS(PlaysetApp, ProductInfo, StoreUrl, Identifier, ConfigurationId));

void ReadAppsFromPrefabs() {
  Log::Info("PlaysetPlugin: reading the apps");
  const List<Ref<ProductInfo>> infos = PlatformUtil::GetAllSettings<ProductInfo>();
  if (infos.empty()) Raise("Found no product infos!");
  if (const auto settings = infos[0]->GetComponent<PlatformSettingsPrefab>()) {
    Log::Info("PlaysetPlugin: the platform is {}", EnumName(settings->Platform));
  }
  for (const Ref<ProductInfo>& info : infos) {
    // Skipped by the start of its configuration id, before its scenes are looked up, so a mega app
    // adds none to the store.
    if (PlaysetPlugin::IsMegaApp(info)) continue;
    PlaysetApp app;
    // The table leaves out Scenes, which needs the build's list and is filled next, before the app
    // is moved into the store.
    CopyInto(app, *info, kAppOfProduct);
    app.Scenes = ScenesOf(*info);
    AddAppMatchingIdentifier(std::move(app), PlaysetPlugin::kProductIdentifier);
  }
  // GetCurrentApp takes the last app without a check, so the list must not stay empty.
  if (registry.apps.empty()) Raise("Found no playset app(s)!");
}

// Searches the current app alone, in the order of its scenes.
PlaysetScene* FirstSceneContaining(std::string_view text) {
  for (PlaysetScene* scene : PlaysetPlugin::GetCurrentApp()->Scenes) {
    if (Contains(scene->Title(), text)) return scene;
  }
  return nullptr;
}

bool IsCurrent(const PlaysetScene* scene) { return scene && scene->Title() == PlaysetPlugin::CurrentSceneName(); }

}  // namespace

const List<PlaysetApp*>& PlaysetPlugin::Apps() {
  if (registry.apps.empty()) ReadAppsFromPrefabs();
  return registry.apps;
}

// The app registered last is the current one: with A and then B registered, B.
PlaysetApp* PlaysetPlugin::GetCurrentApp() { return Apps().back(); }

Ref<ProductInfo> PlaysetPlugin::GetCurrentProductInfo() {
  const std::string& id = GetCurrentAppConfigurationID();
  return PlatformUtil::GetSettingsForConfigurationIdOrBundleId(id, id);
}

// The whole id must match, unlike the partial match at registration.
PlaysetApp* PlaysetPlugin::GetAppByConfigurationId(std::string_view configurationId) {
  const auto found = std::ranges::find(Apps(), configurationId, &PlaysetApp::ConfigurationId);
  return found == Apps().end() ? nullptr : *found;
}

PlaysetApp* PlaysetPlugin::GetAppByIdentifier(std::string_view value) {
  Log::Info("PlaysetPlugin: try get app by identifier: {}", value);
  const auto found = std::ranges::find(Apps(), value, &PlaysetApp::Identifier);
  return found == Apps().end() ? nullptr : *found;
}

bool PlaysetPlugin::IsMegaApp(const Ref<ProductInfo>& info) {
  return info->ConfigurationId.starts_with(MEGA_APP_IDENTIFIER);
}

bool PlaysetPlugin::IsMegaApp(const PlaysetApp* app) { return app->ConfigurationId.starts_with(MEGA_APP_IDENTIFIER); }

std::string PlaysetPlugin::WorldKey() {
  return fmt::format(":v:{}:{}", GetCurrentAppConfigurationID(), Tools::CommitID());
}

PlaysetScene* PlaysetPlugin::GetPlaysetScene(std::string_view sceneName) {
  PlaysetScene*& previous = registry._previousSceneRequest;
  // Repeated requests for one scene end here, without a walk through the apps.
  if (previous && previous->Title() == sceneName) return previous;
  // The two shared scenes are tested before the apps, so an app's own scene with either name would
  // not be returned.
  if (sceneName == SIDE_WALK) return PlaysetScene::SidewalkScene();
  if (sceneName == CACHE_SCENE) return PlaysetScene::CacheScene();
  // An empty name gives null without loading the register.
  PlaysetScene* scene = sceneName.empty() ? nullptr : FindIn(Apps(), sceneName);
  if (scene) previous = scene;
  return scene;
}

PlaysetScene* PlaysetPlugin::FindScene(std::string_view sceneTitle) {
  PlaysetScene* scene = FindIn(Apps(), sceneTitle);
  if (!scene) Log::Error("Cound not find a any scene with title: {}", sceneTitle);
  return scene;
}

PlaysetApp* PlaysetPlugin::GetOriginalAppForSceneTitle(std::string_view sceneTitle) {
  // An optional without a value equals no title, so even an empty title is searched for the first
  // time. After a miss, the same title gets null again without a search.
  if (registry.previousAppForSceneRequest == sceneTitle) return registry.previousAppForSceneResponse;
  PlaysetApp* found = nullptr;
  for (PlaysetApp* app : Apps()) {
    if (app->FindScene(sceneTitle)) {
      found = app;
      break;
    }
  }
  registry.previousAppForSceneRequest = std::string(sceneTitle);
  registry.previousAppForSceneResponse = found;
  return found;
}

std::string PlaysetPlugin::GetOriginalAppNameOfScene(std::string_view sceneTitle) {
  const PlaysetApp* app = GetOriginalAppForSceneTitle(sceneTitle);
  return app ? app->Title : "";
}

const std::string& PlaysetPlugin::CurrentSceneName() { return Scenes::ActiveTitle(); }

std::string PlaysetPlugin::GetElevatorSceneNameForScene(std::string_view sceneTitle) {
  const PlaysetScene* scene = GetPlaysetScene(sceneTitle);
  return scene ? scene->GetElevatorSceneName() : "";
}

List<PlaysetScene*> PlaysetPlugin::AllScenes() {
  // A copy, so the two scenes added below do not end up in the app's own list.
  List<PlaysetScene*> scenes = GetCurrentApp()->Scenes;
  scenes.Add(PlaysetScene::SidewalkScene());
  scenes.Add(PlaysetScene::CacheScene());
  return scenes;
}

// Part of a title is enough here, so "Start" finds "StartScene"; GetMap needs the exact title.
PlaysetScene* PlaysetPlugin::GetStartScene() { return FirstSceneContaining("Start"); }
PlaysetScene* PlaysetPlugin::GetIntroScene() { return FirstSceneContaining("Intro"); }
PlaysetScene* PlaysetPlugin::GetMap() { return GetCurrentApp()->FindScene(GLOBAL_MAP); }
PlaysetScene* PlaysetPlugin::GetPostOfficeScene() { return FirstSceneContaining("PostOffice"); }
PlaysetScene* PlaysetPlugin::GetWebViewScene() { return FirstSceneContaining("PobiNews"); }
bool PlaysetPlugin::IsStartSceneCurrentScene() { return IsCurrent(GetStartScene()); }
bool PlaysetPlugin::IsMapCurrentScene() { return IsCurrent(GetMap()); }
bool PlaysetPlugin::IsPostOfficeCurrentScene() { return IsCurrent(GetPostOfficeScene()); }

}  // namespace kivo
