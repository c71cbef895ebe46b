#pragma once

#include "engine/math/random.h"
#include "engine/storage/files.h"
#include "scenes/records/state_dict.h"

namespace kivo {

class PlaysetSceneMetadata;

/// One scene with its two saved states: as it was shipped, and as the player left it. Each is read on first use.
/// Scenes last for the whole run, so pointers to them may be kept.
class PlaysetScene {
 public:
  PlaysetScene(std::string scenePath, const Ref<PlaysetSceneMetadata>& metadata);
  PlaysetScene(const PlaysetScene&) = delete;

  /// Holds all characters, wherever they stand, with what they wear and carry.
  static PlaysetScene* SidewalkScene();
  /// Holds trashed things until their scene takes them back.
  static PlaysetScene* CacheScene();

  static std::string PathToTitle(std::string_view scenePath);
  const std::string& Title() const { return title_; }
  const std::string& ToString() const { return title_; }
  /// Empty when the scene has none.
  std::string GetElevatorSceneName() const;

  bool IsLocation() const { return IsScenePathLocation(ScenePath); }
  /// A place to try things in, below Test/: it saves and scrolls like a location, but nobody from it walks the
  /// street view and no character of the world is taken from the street to live there.
  bool IsTestRoom() const { return IsScenePathTestRoom(ScenePath); }
  bool IsCreatorTool() const { return IsScenePathCreatorTool(ScenePath); }
  bool IsSideWalkScene() const;
  bool IsCacheScene() const;
  bool IsElevatorScene() const { return IsElevatorScene(title_); }
  static bool IsScenePathLocation(std::string_view scenePath);
  static bool IsScenePathTestRoom(std::string_view scenePath);
  static bool IsScenePathCreatorTool(std::string_view scenePath);
  static bool IsElevatorScene(std::string_view sceneTitle);
  static bool IsSecretScene(std::string_view sceneTitle);
  static bool IsLocationLoadable(std::string_view locationTitle);

  static Path DefaultSaveFilesPath();
  static Path DefaultSaveFilesPathForApp(std::string_view appIdentifier);
  static Path DefaultSavePathFromSceneTitle(std::string_view appIdentifier, std::string_view sceneTitle);
  bool HasActiveSaveFile() const;

  StateDict& GetOrPopulateOriginalStateDict();
  StateDict& GetOrPopulateActiveStateDict();
  void ReadOriginalState(const Path& path);
  void PutInKivoObjectDict(const RecordPtr& obj, bool originalState = false, bool isRead = false);
  /// Reads no file.
  bool RemoveFromActiveDict(const IDcomponent& key) { return activeStateDict.Remove(key); }
  void ClearActiveStateDict();
  void ClearOriginalStateDict();
  bool ActiveStateDictIsPopulated() const { return activeStateDictPopulated; }
  bool OriginalStateDictIsPopulated() const { return originalStateDictPopulated; }
  void SetRandomInitialTimeStamps(const IDcomponent& key, RandomGenerator& chance);
  /// For the bake, which makes the shipped state: both states are empty, and no file is read.
  void StartEmpty();

  std::string ScenePath;
  /// The highest id that the scene has handed out to its shipped objects.
  uint32_t HighestID = 0;

 private:
  enum class FileState { Missing, Read, Lost };

  FileState ReadActiveState();
  /// After the file at `path` failed: its spare copy, where it has one. False when there is none to read.
  bool ReadSpareState(const Path& path);
  /// After the file at `path` was read: its spare copy, where it has one, is made the same again if it is not.
  static void KeepSpareWhole(const Path& path, const std::string& bytes);
  void StartFromOriginalState();
  void LeaveOutWhatIsHeldElsewhere();

  Ref<PlaysetSceneMetadata> metadata;
  std::string title_;
  bool originalStateDictPopulated = false;
  bool activeStateDictPopulated = false;
  StateDict originalStateDict;
  StateDict activeStateDict;
};

}  // namespace kivo
