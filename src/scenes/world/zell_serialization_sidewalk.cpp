/*
 * Keeps the street view's roster, an ordered list of character records for the category shown, and
 * gives bodies to a chunk of it. LoadSideWalkCharacters builds the roster and picks the middle
 * chunk; SpawnSidewalkStuff spawns, loads and lines up the characters; the chunk methods move
 * ChunkIndex and spawn again. A record's SidewalkIndex has to match its place in the roster, so
 * inserting or removing a character shifts those behind it. The lowest and highest loaded index
 * mark the edges of what is shown, and the next chunk is reckoned from them. When a location
 * loads, its own characters are spawned here too, and those that do not fit join the street view.
 */
#include <algorithm>
#include <unordered_set>

#include "characters/character/serializable_character.h"
#include "characters/pools/character_pool.h"
#include "core/objects/save_state.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/input/screen.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

constexpr float kWideScreen = 1.55f;
constexpr float kMediumScreen = 1.49f;

using CharacterRecord = Character::SerializableCharacter;

// Null for a record of another class and for a null record, so callers may pass the result of a
// lookup unchecked. The pointer owns nothing and is good only while the record lives.
CharacterRecord* AsCharacter(const RecordPtr& record) { return dynamic_cast<CharacterRecord*>(record.get()); }

StateDict& SidewalkState() { return PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict(); }

/// In the open location, or in its elevator.
bool StandsInOpenScene(const SerializableInternalCC& record) {
  const std::string& scene = record.serializableSaveState.CurrentScene;
  if (scene == PlaysetPlugin::CurrentSceneName()) return true;
  return ZellSerialization::SceneHasElevator() && scene == PlaysetPlugin::GetElevatorSceneNameForCurrentScene();
}

/// Standing in a scene that is no place, such as a sheet of characters to look at or a test room: nobody takes them
/// along.
bool StandsOffTheMap(const SerializableInternalCC& record) {
  const std::string& title = record.serializableSaveState.CurrentScene;
  if (title == PlaysetPlugin::SIDE_WALK) return false;
  const PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(title);
  // A title that belongs to no known scene counts as on the map, so such a character can still be
  // listed.
  return scene && (!scene->IsLocation() || scene->IsTestRoom());
}

bool IsHeld(const CharacterRecord& record) { return record.HoldingCharacter.has_value(); }

/// Whether the roster of the shown category lists this record.
bool IsListed(const CharacterRecord& record, CategoryID category) {
  if (record.IsUserCreatedWithoutSaveData() || StandsOffTheMap(record)) return false;
  const CategoryID own = record.serializableSaveState.SideWalkCategory;
  // The favourites show characters of every category; any other group shows just its own.
  if (category != CategoryID::Favourite && own != category) return false;
  // Held babies travel with their holder, in every group: a baby's record spawns only with its holder's, so listed on
  // its own under a group that does not show the holder it would take a place that nobody ever fills.
  if (IsHeld(record)) {
    if (record.Age == AgeSetting::Baby) return false;
    // When the record does not tell the age, the category decides. A held character who is no baby
    // passes this test and can have a place of its own.
    if (record.Age == AgeSetting::None && own == CategoryID::Babies) return false;
  }
  // A character with a body, or one standing in the open location or its elevator, is already
  // somewhere and takes no place in the row.
  return !StandsInOpenScene(record) && !record.MyCC;
}

}  // namespace

int ZellSerialization::GetChunkSize() {
  const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
  return chunkSize = aspect > kWideScreen ? 7 : aspect > kMediumScreen ? 6 : 5;
}

// The roster

int ZellSerialization::LoadSideWalkCharacters(bool switchingCategory) {
  CurrentWorkingCCDict = WorkingWithDict::Sidewalk;
  ShouldFillComponentContainersInPlay = true;
  ComponentContainersInPlayInSidewalk.clear();
  const CategoryID category = SideWalkCategorySign::currentCategoryID;
  for (const RecordPtr& record : SidewalkState().Values()) {
    // -1 means no place in the row. It is set on every record, parts included, so that no index
    // from the category shown before survives.
    record->SidewalkIndex = -1;
    const CharacterRecord* character = AsCharacter(record);
    if (character && IsListed(*character, category)) allCharSICCsInCategory.Add(record);
  }
  // The most recently touched first.
  std::stable_sort(
      allCharSICCsInCategory.begin(), allCharSICCsInCategory.end(),
      [](const RecordPtr& a, const RecordPtr& b) { return AsCharacter(a)->CompareTo(*AsCharacter(b)) < 0; });
  // The newest stands in the middle, and older ones alternate outwards.
  AllCharSICCsSortedInCategory.clear();
  // Even positions go to the front and odd ones to the back: five records, 0 being the newest, end
  // up as 4, 2, 0, 1, 3.
  for (int i = 0; i < allCharSICCsInCategory.Count(); ++i) {
    if (i % 2 == 0) {
      AllCharSICCsSortedInCategory.Insert(0, allCharSICCsInCategory[i]);
    } else {
      AllCharSICCsSortedInCategory.Add(allCharSICCsInCategory[i]);
    }
  }
  for (int i = 0; i < AllCharSICCsSortedInCategory.Count(); ++i) {
    SetSidewalkIndexOnCharacter(i, *AllCharSICCsSortedInCategory[i]->As<SerializableBaseCC>());
  }
  const int count = AllCharSICCsSortedInCategory.Count();
  const int size = GetChunkSize();
  // Centres the chunk on the newest. With 20 listed and a size of 7 it starts at 10 - 3 = 7 and
  // reaches to 13, while the newest stands at 9. A roster that fits into one chunk starts at 0.
  ChunkIndex = count > size ? count / 2 - size / 2 : 0;
  SpawnSidewalkStuff(switchingCategory, false, !switchingCategory);
  allCharSICCsInCategory.clear();
  return count;
}

CategoryID ZellSerialization::GetSidewalkCategoryFromCharacterInCurrentSidewalk(int i) const {
  // The index is not checked: it must be at least 0 and below CharacterSICCsInSidewalkCount().
  return AllCharSICCsSortedInCategory[i]->serializableSaveState.SideWalkCategory;
}

// A character made by the player has its age in the avatar's save data. All others, and those
// without such data, take it from the pooled character of the same prefab, so the pool must exist.
AgeSetting ZellSerialization::GetAgeFromCharacterInCurrentSidewalk(int i) const {
  const RecordPtr& record = AllCharSICCsSortedInCategory[i];
  if (record->serializableSaveState.SideWalkCategory == CategoryID::UserCreated) {
    if (const auto avatar = AvatarSerializationManager::GetSharedInstance().GetSaveDataForCharacterID(record->ID())) {
      return avatar->Age;
    }
  }
  return CharacterPool::Instance()->GetPooledCharacter(record->serializableSaveState.GetPrefabPath()).FeatureSet.Age;
}

// Counts across all categories and includes held babies, so it can exceed the length of the
// roster.
int ZellSerialization::NumberOfUnspawnedCharacters() const {
  int count = 0;
  for (const RecordPtr& record : SidewalkState().Values()) {
    if (AsCharacter(record) && !StandsInOpenScene(*record) && !StandsOffTheMap(*record) && !record->MyCC) ++count;
  }
  return count;
}

// The parts get the character's index as well, so that whatever belongs to it can be matched to
// the same place. Parts with no record in the street view are passed over.
void ZellSerialization::SetSidewalkIndexOnCharacter(int index, SerializableBaseCC& record) {
  record.SidewalkIndex = index;
  const StateDict& sidewalk = SidewalkState();
  for (const IDcomponent& id : record.Hierarchy) {
    if (const RecordPtr part = sidewalk.Get(id)) part->SidewalkIndex = index;
  }
}

// Does the same through the live body instead of the saved hierarchy, which also reaches records
// not yet filed in the street view's state.
void ZellSerialization::SetSidewalkIndexOnContainers(const Ref<Character>& character, int index) {
  for (const Ref<ComponentContainer>& container :
       character->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
    if (container->MySaveState.ignoreSerialize) continue;
    if (container->MySICC) container->MySICC->SidewalkIndex = index;
  }
}

// Spawning

void ZellSerialization::SpawnSidewalkStuff(bool switchingCategory, bool switchingChunk, bool walkIn) {
  CurrentWorkingCCDict = WorkingWithDict::Sidewalk;
  ShouldFillComponentContainersInPlay = true;
  ComponentContainersInPlayInSidewalk.clear();
  StateDict& sidewalk = SidewalkState();

  // The ids are copied and each record is looked up anew, because spawning can change the state
  // while the loops run.
  const List<IDcomponent> ids = sidewalk.Keys();
  for (const IDcomponent& id : ids) {
    const RecordPtr record = sidewalk.Get(id);
    const CharacterRecord* character = AsCharacter(record);
    if (!character) continue;
    characterSICCs.Add(record);
    if (!IsHeld(*character) && !SerializableBaseCC::SICCIsInOpenScene(*record)) record->TrySpawn();
  }
  // Holders first, so that the held find them.
  for (const RecordPtr& record : List<RecordPtr>(characterSICCs)) {
    if (IsHeld(*AsCharacter(record)) && !StandsInOpenScene(*record)) record->TrySpawn();
  }
  // Only a location being loaded needs its own characters spawned; they stay as they are when the
  // category or the chunk changes. Those who are held come second, after their holders.
  if (!switchingCategory && !switchingChunk) {
    TrySpawnCharacters(sidewalk, false);
    TrySpawnCharacters(sidewalk, true);
  }
  // What the characters carry and wear.
  for (const IDcomponent& id : ids) {
    const RecordPtr record = sidewalk.Get(id);
    // Comes after the characters, so that their bodies exist. A record that already has its
    // object, or that has vanished since the ids were taken, is skipped.
    if (record && !record->MyCC && !AsCharacter(record)) record->TrySpawn();
  }

  // Emptied between spawning and loading: the passes below are to start from empty lists and
  // edges, and the row is built from what they leave there.
  ResetChunkScrollEdges();
  LoadedSidewalkCharacters.clear();
  LoadedCharacters.clear();
  characterSICCs.clear();
  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  if (floor) floor->CharactersOnSidewalk.clear();

  const List<Ref<ComponentContainer>> spawned = ComponentContainersInPlayInSidewalk.Values();
  for (const Ref<ComponentContainer>& container : spawned) {
    if (!container) continue;
    const RecordPtr record = container->MySICC;
    if (!record) Raise("SICC was null for {}", container->GetObject()->HierarchyName());
    record->Load();
    const CharacterRecord* character = AsCharacter(record);
    // A held character stands with its holder and does not widen the edges, except in the babies'
    // group.
    if (character && !StandsInOpenScene(*record) &&
        (SideWalkCategorySign::currentCategoryID == CategoryID::Babies || !IsHeld(*character))) {
      TrySetChunkScrollEdges(record->SidewalkIndex);
    }
  }
  // A separate pass, so that each spawned container has been loaded before the first PostLoadAll.
  // The checks are repeated because loading may have destroyed or unbound some.
  for (const Ref<ComponentContainer>& container : spawned) {
    if (container && container->MySICC) container->MySICC->PostLoadAll();
  }

  // Containers load in the order of the map, which need not be that of the roster; the row has to
  // follow SidewalkIndex.
  std::stable_sort(LoadedSidewalkCharacters.begin(), LoadedSidewalkCharacters.end(),
                   [](const Ref<Character>& a, const Ref<Character>& b) {
                     return a->MySICC->SidewalkIndex < b->MySICC->SidewalkIndex;
                   });
  if (floor) {
    // Filled afresh in sorted order, whatever loading may have put there, so that nobody stands in
    // the row twice.
    floor->CharactersOnSidewalk.clear();
    for (const Ref<Character>& character : LoadedSidewalkCharacters) {
      floor->CharactersOnSidewalk.Add(character);
      floor->PostAdd(character, true);
    }
    floor->ReorganizeCharacters();
    // They wait outside the view until the street view opens.
    if (walkIn) floor->LeaveSideWalkIndexBased();
  }
  for (const Ref<Character>& character : LoadedSidewalkCharacters) {
    const Ref<GameObject> body = character->GetObject();
    // Just x and y are taken from sidewalkPosition; the body's own local z is kept.
    body->SetLocalPosition(Vector3(character->sidewalkPosition).WithZ(body->LocalPosition().z));
  }
  if (floor) StartRoutine(floor->PopulateSilhouettes());
  // Marks the load as unfinished until the next frame. A save before then completes it first.
  StartRoutine(LoadedAll());
}

// Handles one half of the open location's characters per call, the held or the unheld, and either
// spawns each or sends it to the street view. It walks a copy of characterSICCs, so the list may
// change underneath.
void ZellSerialization::TrySpawnCharacters(StateDict& sidewalk, bool spawnHeldCharacters) {
  const CategoryID category = SideWalkCategorySign::currentCategoryID;
  for (const RecordPtr& record : List<RecordPtr>(characterSICCs)) {
    const auto character = record->As<CharacterRecord>();
    if (!character || IsHeld(*character) != spawnHeldCharacters) continue;
    if (!StandsInOpenScene(*character)) continue;

    const std::optional<IDcomponent>& seat = character->parentID;
    // A seat is gone when it is neither an object in play in the location nor a record in the
    // street view. A character without a parent cannot lose one.
    const bool seat_has_gone = seat && !ComponentContainersInPlay.Contains(*seat) && !sidewalk.Contains(*seat);
    if (seat_has_gone) character->ReportMissingParent(character->ID().ToString());
    if (CharacterPool::SpaceForMoreCharacters() && !seat_has_gone) {
      character->TrySpawn();
      continue;
    }
    // A full location sends its surplus to the street view, at the end of the roster when it is of the group shown.
    const bool listed =
        category == CategoryID::Favourite || character->serializableSaveState.SideWalkCategory == category;
    // With 12 in the roster the newcomer gets index 12. One of a group not shown is moved all the
    // same, but gets no place until its own roster is built.
    if (listed) {
      AllCharSICCsSortedInCategory.Add(record);
      SetSidewalkIndexOnCharacter(AllCharSICCsSortedInCategory.Count() - 1, *character);
    }
    // Unparented, because the seat or holder stays behind in the location or no longer exists.
    MoveBaseSICCToSidewalk(sidewalk, *character, true);
  }
}

void ZellSerialization::MoveBaseSICCToSidewalk(StateDict& sidewalkActiveStateDict, SerializableBaseCC& sbcc,
                                               bool shouldUnparent, SaveState* live) {
  sbcc.serializableSaveState.CurrentScene = PlaysetPlugin::SIDE_WALK;
  if (live) live->CurrentScene = PlaysetPlugin::SIDE_WALK;
  if (shouldUnparent) {
    // Only a character stops being carried here.
    if (const auto character = sbcc.As<Character::SerializableCharacter>()) {
      character->LetGo();
    } else {
      sbcc.NullifyParentIDs();
    }
  }
  // A part without a record is repaired when the object next loads.
  for (const IDcomponent& id : sbcc.Hierarchy) {
    const RecordPtr part = sidewalkActiveStateDict.Get(id);
    if (part) part->serializableSaveState.CurrentScene = PlaysetPlugin::SIDE_WALK;
  }
}

// Chunks

void ZellSerialization::GetRightChunk() {
  // With 7 as the lowest index shown and a size of 7, the next chunk starts at 0. From 3 it would
  // start at -4, which leaves the three places 0 to 2.
  ChunkIndex = curLowestLoadedSidewalkIndex - GetChunkSize();
  BringNewChunk();
}

void ZellSerialization::GetLeftChunk() {
  // The place just past the last one shown: after 13 comes 14.
  ChunkIndex = curHighestLoadedSidewalkIndex + 1;
  BringNewChunk();
}

// Swaps the characters shown for those at ChunkIndex, which the caller has set. The old row goes
// back to the pool first, so that its bodies are free when the new one spawns.
void ZellSerialization::BringNewChunk() {
  if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) {
    // Walks backwards because entries are removed on the way. Each character leaves the row before
    // the pool takes it, so the row never holds one that has been returned.
    for (int i = floor->CharactersOnSidewalk.Count() - 1; i >= 0; --i) {
      const Ref<Character> character = floor->CharactersOnSidewalk[i];
      floor->CharactersOnSidewalk.RemoveAt(i);
      CharacterPool::CharactersAvailableForReplace.Remove(character);
      if (character) CharacterPool::Instance()->ReturnCharacter(character, false, true);
    }
  }
  // Rebuilt from the characters in the scene after the row has been returned, so that no entry
  // from the previous chunk lingers.
  CharacterPool::CharactersAvailableForReplace.clear();
  for (const Ref<Character>& character : Character::AllInScene) {
    if (character) CharacterPool::CharactersAvailableForReplace.Add(character);
  }
  ResetChunkScrollEdges();
  ComponentContainersInPlayInSidewalk.clear();
  SpawnSidewalkStuff(false, true, false);
}

// Sets the edges to an inverted, empty range so that the first index seen becomes both: with 20
// listed they are 20 and 0, and a first index of 9 makes them 9 and 9.
void ZellSerialization::ResetChunkScrollEdges() {
  curLowestLoadedSidewalkIndex = AllCharSICCsSortedInCategory.Count();
  curHighestLoadedSidewalkIndex = 0;
}

void ZellSerialization::TrySetChunkScrollEdges(int index) {
  curLowestLoadedSidewalkIndex = Min(curLowestLoadedSidewalkIndex, index);
  curHighestLoadedSidewalkIndex = Max(curHighestLoadedSidewalkIndex, index);
}

void ZellSerialization::InsertCharacterIntoChunk(const Ref<Character>& character, int floorIndex,
                                                 bool manuallyDropped) {
  // A character that has never been saved has no record yet, and the roster lists records. If none
  // can be made, the character stays out of it.
  if (!character->MySICC) {
    if (const RecordPtr record = character->ConstructSerializableObject()) record->Bind(character);
  }
  const RecordPtr record = character->MySICC;
  if (!record) return;
  int index = floorIndex;
  if (!AllCharSICCsSortedInCategory.empty()) {
    // One that loaded here, or that dragged the strip, has its place already.
    if (!manuallyDropped) return;
    // floorIndex counts within the row shown, the roster from its start: place 2 in a chunk that
    // starts at 7 is 9. A negative ChunkIndex counts as 0, since that chunk starts there.
    index = floorIndex + Max(0, ChunkIndex);
    // Those from 9 on move to 10 and up before the newcomer is given 9. If it had its index
    // already, it could be shifted along with them.
    UpdateChunksAbove(index, true);
    AllCharSICCsSortedInCategory.Insert(Min(index, AllCharSICCsSortedInCategory.Count()), record);
    SetSidewalkIndexOnContainers(character, index);
  } else {
    AllCharSICCsSortedInCategory.Add(record);
    if (!manuallyDropped) return;
    SetSidewalkIndexOnContainers(character, index);
    // Done after the record was added, so the edges become 1 and 0, and the call below narrows
    // them to the newcomer at place 0.
    ResetChunkScrollEdges();
  }
  TrySetChunkScrollEdges(index);
}

void ZellSerialization::RemoveCharacterFromChunk(const Ref<Character>& character) {
  // Read before the next line wipes it. With -1 on the record and its parts, the shift further
  // down leaves them alone.
  const int index = character->MySICC ? character->MySICC->SidewalkIndex : -1;
  SetSidewalkIndexOnContainers(character, -1);
  if (index < 0) return;
  if (index < AllCharSICCsSortedInCategory.Count()) AllCharSICCsSortedInCategory.RemoveAt(index);
  // Closes the gap: when 4 leaves, 5 becomes 4 and so on.
  if (!AllCharSICCsSortedInCategory.empty()) UpdateChunksAbove(index, false);
}

void ZellSerialization::UpdateChunksAbove(int index, bool insertedCharacter) {
  const int d = insertedCharacter ? 1 : -1;
  // A character dropped here has not reached the street view's state yet; it must move along all the same.
  std::unordered_set<const SerializableInternalCC*> shifted;
  // Most of the roster is also in the street view's state, so a record can come by twice. The set
  // lets it move once; otherwise an insertion would push it two places on.
  const auto shift = [&](const RecordPtr& record) {
    if (!record || record->SidewalkIndex < index || !shifted.insert(record.get()).second) return;
    record->SidewalkIndex += d;
  };
  for (const RecordPtr& record : SidewalkState().Values()) shift(record);
  for (const RecordPtr& record : AllCharSICCsSortedInCategory) shift(record);

  const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
  if (!floor || floor->CharactersOnSidewalk.empty()) {
    --curHighestLoadedSidewalkIndex;
    return;
  }
  // The shift may have changed the indices of those shown, so the edges are measured again from
  // the row. A character without a place is left out, since its -1 would become the lowest edge.
  ResetChunkScrollEdges();
  for (const Ref<Character>& character : floor->CharactersOnSidewalk) {
    const int at = character->MySICC ? character->MySICC->SidewalkIndex : -1;
    if (at >= 0) TrySetChunkScrollEdges(at);
  }
}

}  // namespace kivo
