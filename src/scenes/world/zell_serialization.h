#pragma once

#include "characters/rig/age_setting.h"
#include "core/identity/id_component.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/behaviour.h"
#include "navigation/sidewalk/category_id.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class CachedFileStreamPool;
class Character;
class ComponentContainer;
class PlaysetScene;
class SaveState;

/// Whose records are being bound to live objects.
enum class WorkingWithDict { Scene, Sidewalk, Elevator };

/// Builds the open location from its saved state, and saves the world on pause and before leaving.
/// Each scene has its own; the static part outlives them.
class ZellSerialization : public Behaviour {
 public:
  using WorkingWithDict = kivo::WorkingWithDict;
  using ContainerMap = OrderedMap<IDcomponent, Ref<ComponentContainer>>;

  /// The original scene of whatever is made during play.
  static constexpr const char* INSTANTIATED = "Instantiated";
  static constexpr int BINARY_VERSION_NUMBER = 21;
  static constexpr int HASH_MIGRATION_BINARY_VERSION_NUMBER = 20;
  static constexpr uint32_t ELEVATOR_FLOOR_ID = 1;
  static constexpr uint32_t ELEVATOR_SEAT_ID = 2;

  /// Found in the open scene, or made.
  static Ref<ZellSerialization> Instance();
  static CachedFileStreamPool& FilePool();

  // Loading

  void LoadWorld();
  void TryLoadElevator();
  static void PopulateWithCachedTrashedCCs(PlaysetScene* scene);
  static void SetupDepth(const Ref<ComponentContainer>& container);
  /// A frame after things were spawned: restores what rests on what, and raises OnLoadedAll.
  Routine LoadedAll();
  /// The template at this path; none for an empty or unknown one.
  static Ref<GameObject> LoadFromBundle(std::string_view path);

  // Saving

  /// A save that is not for a pause is the last thing that happens in the scene.
  void SaveWorld(bool pauseSaving);
  static void SaveCC(const Ref<ComponentContainer>& container);
  /// The scene's containers that were saved with it.
  static List<Ref<ComponentContainer>> SerializeComponentContainersInScene(PlaysetScene* scene);
  /// Files the base record `sbcc`, and its parts' records in the street view's active state, on the street view; with
  /// `shouldUnparent` it rests on nothing and a character is carried by no one. The live object's save state, when
  /// given, is filed there too.
  static void MoveBaseSICCToSidewalk(StateDict& sidewalkActiveStateDict, SerializableBaseCC& sbcc, bool shouldUnparent,
                                     SaveState* live = nullptr);
  /// Forgets the world that is in memory.
  static void ResetData();

  // The objects in play

  /// Registers a container that was just bound, if a load is filling the maps.
  void AddToPlay(const IDcomponent& id, const Ref<ComponentContainer>& container);
  void AddToComponentContainersInPlayInSidewalk(const IDcomponent& id, const Ref<ComponentContainer>& container);
  void AddToComponentContainersInPlayInElevator(const IDcomponent& id, const Ref<ComponentContainer>& container);
  static void RemoveCC(const Ref<ComponentContainer>& container);
  static int GetNewInstantiatedID();
  static bool IDIsElevatorConstant(const IDcomponent& id);
  static bool SceneHasElevator();

  // Scene files

  /// A new empty record of the class with this type id. An unknown id is refused.
  static RecordPtr InstantiateSICCFromTypeID(int typeId);
  static void WriteScene(PlaysetScene* sceneToSave, bool shouldSaveWhenNotLoaded = false);
  /// The active state while playing; in the bake, the original state.
  static std::string EncodeScene(PlaysetScene* scene);
  static void WriteAllObjects(PlaysetScene* scene, SaveDataWriter& writer);
  /// Raises when the file cannot be read or migrated, and then leaves none of its records behind.
  static void ReadScene(PlaysetScene* scene, bool originalState, std::string bytes);
  static List<RecordPtr> ReadAllObjects(SaveDataReader& reader, PlaysetScene* readScene, bool originalState);
  /// One record of a scene's file, after its type id.
  static RecordPtr ReadNext(SaveDataReader& reader, PlaysetScene* readScene, bool originalState);

  // Characters and the street view's roster (zell_serialization_sidewalk.cpp)

  /// Always a character record.
  using CharacterRecordPtr = RecordPtr;

  static int GetChunkSize();
  /// Spawns the characters of the open location and of the street view. Returns how many the street view lists.
  int LoadSideWalkCharacters(bool switchingCategory);
  void AddToLoadedSidewalkCharacters(const Ref<Character>& character) { LoadedSidewalkCharacters.Add(character); }
  void AddToLoadedCharacters(const Ref<Character>& character) { LoadedCharacters.Add(character); }
  int CharacterSICCsInSidewalkCount() const { return AllCharSICCsSortedInCategory.Count(); }
  CategoryID GetSidewalkCategoryFromCharacterInCurrentSidewalk(int i) const;
  AgeSetting GetAgeFromCharacterInCurrentSidewalk(int i) const;
  /// Characters of the street view that stand in no open scene and have no body.
  int NumberOfUnspawnedCharacters() const;
  static void SetSidewalkIndexOnCharacter(int index, SerializableBaseCC& record);
  void SpawnSidewalkStuff(bool switchingCategory, bool switchingChunk, bool walkIn);
  /// The characters to the left of those shown.
  void GetRightChunk();
  void GetLeftChunk();
  void BringNewChunk();
  int GetCurrentlowestLoadedSidewalkIndex() const { return curLowestLoadedSidewalkIndex; }
  int GetcurrentHighestLoadedSidewalkIndex() const { return curHighestLoadedSidewalkIndex; }
  void ResetChunkScrollEdges();
  void TrySetChunkScrollEdges(int index);
  void InsertCharacterIntoChunk(const Ref<Character>& character, int floorIndex, bool manuallyDropped);
  void RemoveCharacterFromChunk(const Ref<Character>& character);
  void UpdateChunksAbove(int index, bool insertedCharacter);

  /// Some location has been loaded in this run.
  static inline bool IsLoaded = false;
  static inline int InstantiatedUniqueIDcounter = 0;
  static inline OrderedMap<std::string, float> CameraPositionsDict;
  static inline OrderedMap<std::string, uint32_t> HighestIDDict;
  /// With `pauseSaving`. Machines finish or undo what they are doing, so that a settled state is saved.
  static inline Event<bool> GoingToSaveWorld;
  static inline int chunkSize = 5;

  bool ShouldFillComponentContainersInPlay = false;
  WorkingWithDict CurrentWorkingCCDict = WorkingWithDict::Scene;
  ContainerMap ComponentContainersInPlay;
  ContainerMap ComponentContainersInPlayInSidewalk;
  ContainerMap ComponentContainersInPlayInElevator;
  Event<> OnLoadedAll;

  List<Ref<Character>> LoadedSidewalkCharacters;
  List<Ref<Character>> LoadedCharacters;
  /// The street view's characters in the order in which they stand; a record's place is its SidewalkIndex.
  List<CharacterRecordPtr> AllCharSICCsSortedInCategory;
  /// May be negative: then the chunk starts at 0 and is shorter.
  int ChunkIndex = 0;
  int curLowestLoadedSidewalkIndex = 0;
  int curHighestLoadedSidewalkIndex = 0;

 private:
  static void RestoreInstantiatedIDCounter();
  static void StoreInstantiatedIDCounter();
  void BindAuthoredObjects(PlaysetScene* scene);
  static void SpawnAll(const StateDict& state);
  static void LoadAll(const ContainerMap& containers);
  void FinishLoading();
  void SaveLocation(bool pauseSaving);
  void TrySpawnCharacters(StateDict& sidewalk, bool spawnHeldCharacters);
  static void SetSidewalkIndexOnContainers(const Ref<Character>& character, int index);

  // Scratch lists of one pass.
  List<CharacterRecordPtr> allCharSICCsInCategory;
  List<CharacterRecordPtr> characterSICCs;

  static inline Ref<ZellSerialization> instance;

  Ref<ComponentContainer> cachedElevator;
  /// This scene's own load ran to its end, and the scene has not been left: only then is it worth saving.
  bool is_live_ = false;
  bool awaiting_loaded_all_ = false;
};

}  // namespace kivo
