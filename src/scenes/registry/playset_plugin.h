#pragma once

#include "scenes/files/cached_file_stream_pool.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

class ProductInfo;

/// The register of the product's scenes, and the way to their saved states. Look-ups answer null for no match.
class PlaysetPlugin {
 public:
  static constexpr const char* SIDE_WALK = "SideWalk";
  static constexpr const char* CACHE_SCENE = "CacheScene";
  static constexpr const char* ELEVATOR = "ElevatorScene";
  static constexpr const char* SECRET = "SecretScene";
  static constexpr const char* STORAGE = "WorldStorage";
  static constexpr const char* GLOBAL_MAP = "GlobalMap";
  static constexpr const char* CHARACTER_CREATOR_SCENE = "CharacterCreatorLocation";
  static constexpr const char* ONBOARDING_FTUE_DISTRICT = "Town";
  static constexpr const char* ONBOARDING_FTUE_LOCATION = "Home";
  static constexpr std::string_view WORLD_TRACKING_PREFIX = "";
  static constexpr const char* MEGA_APP_IDENTIFIER = "com.kivovorn.mega";
  /// An app is registered when its identifier contains this.
  static constexpr const char* kProductIdentifier = "com.kivovorn.dollhouse";

  /// The stored setting that is 1 once there is a world to reset.
  static constexpr const char* kShowResetButtonKey = "show_reset_button";

  static const List<PlaysetApp*>& Apps();
  static PlaysetApp* GetCurrentApp();
  static PlaysetApp* CurrentApp() { return GetCurrentApp(); }
  static const std::string& GetCurrentAppConfigurationID() { return GetCurrentApp()->ConfigurationId; }
  static Ref<ProductInfo> GetCurrentProductInfo();
  static PlaysetApp* GetAppByConfigurationId(std::string_view configurationId);
  static PlaysetApp* GetAppByIdentifier(std::string_view value);
  static bool IsMegaApp(const Ref<ProductInfo>& info);
  static bool IsMegaApp(const PlaysetApp* app);
  static bool HasCustomTrackingPrefix() { return !WORLD_TRACKING_PREFIX.empty(); }
  /// Differs for every build.
  static std::string WorldKey();
  static const std::string& GetForParentsURL() { return GetCurrentApp()->ParentsURL; }

  static PlaysetScene* GetPlaysetScene(std::string_view sceneName);
  /// Logs an error when there is none.
  static PlaysetScene* FindScene(std::string_view sceneTitle);
  static PlaysetApp* GetOriginalAppForSceneTitle(std::string_view sceneTitle);
  static std::string GetOriginalAppNameOfScene(std::string_view sceneTitle);
  static const std::string& CurrentSceneName();
  static PlaysetScene* CurrentScene() { return GetPlaysetScene(CurrentSceneName()); }
  /// Empty when there is none.
  static std::string GetElevatorSceneNameForScene(std::string_view sceneTitle);
  static std::string GetElevatorSceneNameForCurrentScene() { return GetElevatorSceneNameForScene(CurrentSceneName()); }
  static PlaysetScene* CurrentElevatorScene() { return GetPlaysetScene(GetElevatorSceneNameForCurrentScene()); }
  static const std::string& SceneKey(const PlaysetScene* scene) { return scene->Title(); }
  /// The app's scenes, then the sidewalk and the cache.
  static List<PlaysetScene*> AllScenes();

  static PlaysetScene* GetStartScene();
  static PlaysetScene* GetIntroScene();
  static PlaysetScene* GetMap();
  static PlaysetScene* GetPostOfficeScene();
  static PlaysetScene* GetWebViewScene();
  static bool IsStartSceneCurrentScene();
  static bool IsMapCurrentScene();
  static bool IsPostOfficeCurrentScene();

  static void SaveWorldData(ByteView data, const PlaysetScene* scene);
  static ICachedFileStream LoadWorldData(const PlaysetScene* scene);
  static void DestroyWorldData();
  static void DestroyCachedOriginals() { DeleteCachedOriginals(GetCurrentApp()); }
  static void DeleteCachedOriginals(const PlaysetApp* app);
  /// Each copy of a shipped file that differs from the package's goes, with a line, and is copied afresh when needed.
  static void RefreshDamagedOriginals();
  static void DeleteScene(const PlaysetApp* app, const PlaysetScene* scene);
  static void DestroyGiftData();
  static void DestroyAvatarData();

  /// Reads every scene's state that it has to. `scene` becomes the one that holds the record.
  static RecordPtr FindSerializableInAnyDictionary(const IDcomponent& idComponent, PlaysetScene*& scene);
  /// On the sidewalk, in the elevator or in the open scene.
  static RecordPtr FindSerializableInRelevantStateDicts(const IDcomponent& id);
  /// For error messages: the title of the scene whose state holds the id, or "none".
  static std::string TitleOfDictionaryHolding(const IDcomponent& id);
};

}  // namespace kivo
