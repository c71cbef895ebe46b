/*
 * Takes trashed records out of the saved states and settles what becomes of the things that hang
 * on them. TrashID finds the state that holds an id and hands the record to TrashSICC, which calls
 * TrashID again for hanging things that have not left. An id found neither in the current location
 * nor on the sidewalk can be noted in GlobalSaveMetaData, and ResolveRemoteTrashes acts on it once
 * it is run for the scene that holds it. The same code marks characters without clothes and copies
 * shipped things back into a scene.
 */
#include "scenes/repair/playset_scene_save_utils.h"

#include <unordered_set>

#include "characters/character/serializable_character.h"
#include "characters/pools/character_pool.h"
#include "core/items/serializable_item.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "online/gifts/gift_behaviour.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/global_save_meta_data.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

using CharacterRecord = Character::SerializableCharacter;
using ItemRecord = Item::SerializableItem;

StateDict& SidewalkState() { return PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict(); }

/// Whether a thing that a trashed record held when it was saved has left it since: one in play that is not below the
/// trashed object any more, such as a present unwrapped in the frame before its paper goes, stays with its record.
bool HasLeft(const IDcomponent& id, const SerializableInternalCC& holder) {
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  RecordPtr held = scene && scene->IsLocation() ? scene->GetOrPopulateActiveStateDict().GetOrDefault(id) : nullptr;
  if (!held) held = SidewalkState().GetOrDefault(id);
  // A record with no object in play cannot be seen to have moved, so it counts as still held and
  // is trashed along.
  if (!held || !held->MyCC) return false;
  // Nothing can be below a holder that has no object, so a thing in play then counts as gone from
  // it.
  return !holder.MyCC || !held->MyCC->GetObject()->IsAtOrBelow(holder.MyCC->GetObject());
}

void DropFromItemCache(const IDcomponent& id) {
  if (CharacterPool::HasInstance()) CharacterPool::Instance()->TryRemoveItemFromCache(id);
}

std::shared_ptr<ItemRecord> AsClothing(const RecordPtr& record) {
  auto item = std::dynamic_pointer_cast<ItemRecord>(record);
  return item && item->SerializableClothing.IsClothing ? item : nullptr;
}

/// A character that the player made wears only what she gave it.
bool ShouldBeDressed(const CharacterRecord& character) {
  // For a character made by the player, missing avatar data counts as no clothes given, and she is
  // left as she is.
  if (character.serializableSaveState.SideWalkCategory != CategoryID::UserCreated) return true;
  const auto avatar = AvatarSerializationManager::GetSharedInstance().GetSaveDataForCharacterID(character.ID());
  return avatar && avatar->HasInstantiatedClothes();
}

}  // namespace

// The record is taken by value because the dictionary may own the last pointer to it, and it is
// still needed long after its removal.
void PlaysetSceneSaveUtils::TrashSICC(RecordPtr sicc, StateDict& stateDictionary) {
  // Removed before the things that hang on it are trashed, so records that name each other cannot
  // send the recursion round for ever.
  stateDictionary.Remove(sicc->ID());
  if (const auto base = sicc->As<SerializableBaseCC>()) {
    // Parts inside the thing and bases attached to it are treated alike. The list is a copy, so
    // trashing them cannot disturb the loop.
    List<IDcomponent> hanging = base->Hierarchy;
    hanging.AddAll(base->SerializableDepthSort.AttachedBases);
    for (const IDcomponent& id : hanging) {
      if (!HasLeft(id, *sicc)) TrashID(id, false);
    }
  }
  const SerializableSaveState& state = sicc->serializableSaveState;
  if (state.Instantiated) {
    // Done before the record's own Reset, while the prefab path is still as it was saved.
    const Ref<GameObject> made_from = ZellSerialization::LoadFromBundle(state.GetPrefabPath());
    if (const Ref<RootGiftBehaviour> gift = made_from ? made_from->GetComponent<RootGiftBehaviour>() : nullptr) {
      gift->Reset();
    }
  }
  sicc->Reset();

  // There are three ways out. A spawned thing goes to the cache only if it is an item that came
  // from a spawner or a seed: a spawned cup with neither is simply gone. A thing owned by a
  // character is cached as it is after being let go, and a shipped thing is cached as a fresh
  // clone of its shipped record.
  if (state.Instantiated) {
    const auto item = sicc->As<ItemRecord>();
    if (item && (item->SpawnedFrom || item->GrownFromSeed_ID)) PlaysetScene::CacheScene()->PutInKivoObjectDict(sicc);
  } else if (state.OwnedByCharacter) {
    return TrashSICCOwnedByCharacter(sicc);
  } else {
    PutResetSICCInCacheScene(sicc);
  }
  DetectNakedCharacters(sicc);
}

// The order matters: Save runs before the item is let go and marked as not worn, so nothing that
// it writes can undo those two. The clone comes last and carries all the changes into the cache.
void PlaysetSceneSaveUtils::TrashSICCOwnedByCharacter(const RecordPtr& destroyedSerializable) {
  destroyedSerializable->ForceUpdateSceneAndSideWalkCategoryOnSICC(PlaysetPlugin::STORAGE, CategoryID::None);
  if (destroyedSerializable->MyCC) destroyedSerializable->Save();
  if (const auto item = destroyedSerializable->As<ItemRecord>()) {
    item->LetGo();
    item->SerializableClothing.IsWorn = false;
  }
  PlaysetScene::CacheScene()->PutInKivoObjectDict(destroyedSerializable->Clone());
}

void PlaysetSceneSaveUtils::PutResetSICCInCacheScene(const RecordPtr& sicc) {
  PlaysetScene* origin = PlaysetPlugin::GetPlaysetScene(sicc->ID().OriginalScene);
  const RecordPtr shipped = origin ? origin->GetOrPopulateOriginalStateDict().Get(sicc->ID()) : nullptr;
  // Without a known scene or a shipped record there is nothing to restore from, and the cache gets
  // nothing.
  if (!shipped) return;
  const RecordPtr fresh = shipped->Clone();
  PlaysetScene::CacheScene()->PutInKivoObjectDict(fresh);
  // A spawner comes back with the stock that it had.
  if (sicc->As<ItemRecord>() && fresh->As<ItemRecord>()) {
    fresh->As<ItemRecord>()->serializableObjectSpawner = sicc->As<ItemRecord>()->serializableObjectSpawner.Clone();
  }
}

void PlaysetSceneSaveUtils::TrashID(const IDcomponent& uniqueID, bool findInAllScenes) {
  // The reference may point into a record that the trashing below resets or frees, and the id is
  // still needed afterwards.
  const IDcomponent id = uniqueID;
  PlaysetScene* scene = PlaysetPlugin::CurrentScene();
  // The current location is asked before the sidewalk, and the first that holds the id settles it.
  // With `findInAllScenes` false no other scene is read: the id is only noted.
  if (scene && scene->IsLocation() && scene->GetOrPopulateActiveStateDict().Contains(id)) {
    TrashSICC(scene->GetOrPopulateActiveStateDict().Get(id), scene->GetOrPopulateActiveStateDict());
  } else if (const RecordPtr carried = SidewalkState().Get(id)) {
    TrashSICC(carried, SidewalkState());
    DropFromItemCache(id);
  } else if (!findInAllScenes) {
    GlobalSaveMetaData::RemotelyTrash(id);
    DropFromItemCache(id);
  } else if (const RecordPtr record = PlaysetPlugin::FindSerializableInAnyDictionary(id, scene)) {
    // The search has set `scene` to the one that holds the record, so this is no longer the
    // current scene.
    TrashSICC(record, scene->GetOrPopulateActiveStateDict());
  }
}

void PlaysetSceneSaveUtils::TrashIDs(const List<std::optional<IDcomponent>>& ids) {
  for (const std::optional<IDcomponent>& id : ids) {
    if (id) TrashID(*id, false);
  }
}

void PlaysetSceneSaveUtils::ResolveRemoteTrashes(PlaysetScene* scene) {
  StateDict& state = scene->GetOrPopulateActiveStateDict();
  for (const IDcomponent& id : state.Keys()) {
    // Trashing one record can take others out of the state, so each key is looked up again. A
    // noted id that this scene lacks stays noted.
    if (!GlobalSaveMetaData::IsRemotelyTrashed(id) || !state.Contains(id)) continue;
    TrashSICC(state.Get(id), state);
    GlobalSaveMetaData::ResolveRemotelyTrashed(id);
  }
  // Comes last, because the records trashed above may have left others without a parent.
  ParseSceneForSecondaryRemoteTrash(scene);
}

void PlaysetSceneSaveUtils::ParseSceneForSecondaryRemoteTrash(PlaysetScene* scene) {
  StateDict& state = scene->GetOrPopulateActiveStateDict();
  // Ids are collected first and trashed after the walk, since trashing removes records from the
  // state.
  List<IDcomponent> trash;
  for (const RecordPtr& record : state.Values()) {
    if (const auto base = record->As<SerializableBaseCC>()) {
      ActOnRemovedParent(ParentRemovedAction(*base, scene, false), *base, state, trash);
    }
  }
  for (const IDcomponent& id : trash) {
    // An id can be listed twice, once as a part of its base and once for itself, or be gone
    // already with its holder.
    if (!state.Contains(id)) continue;
    TrashSICC(state.Get(id), state);
    DropFromItemCache(id);
  }
}

void PlaysetSceneSaveUtils::ActOnRemovedParent(ParentRemovalAction action, SerializableBaseCC& sbcc, StateDict& state,
                                               List<IDcomponent>& trash) {
  if (action == ParentRemovalAction::NotRemoved) return;
  // Characters are not trashed with what they stood on: even for Trash they move to the sidewalk,
  // and the last argument tells the move which of the two actions it was.
  if (action == ParentRemovalAction::MoveToSidewalk || IsSidewalkBaseSBCC(&sbcc)) {
    ZellSerialization::MoveBaseSICCToSidewalk(state, sbcc, action == ParentRemovalAction::Trash);
  } else {
    trash.Add(sbcc.ID());
    trash.AddAll(sbcc.Hierarchy);
  }
}

bool PlaysetSceneSaveUtils::IsSidewalkBaseSBCC(const SerializableInternalCC* sbcc) {
  return dynamic_cast<const CharacterRecord*>(sbcc) != nullptr;
}

// The first pass gathers the ids that clothing names as its parent base, and the second marks the
// characters not among them. One piece of clothing is enough to count as dressed.
void PlaysetSceneSaveUtils::DetectNakedCharacters() {
  std::unordered_set<IDcomponent> dressed;
  for (const auto& [id, record] : SidewalkState()) {
    const auto clothing = AsClothing(record);
    if (clothing && clothing->parentBaseID) dressed.insert(*clothing->parentBaseID);
  }
  for (const RecordPtr& record : SidewalkState().Values()) {
    const auto character = record->As<CharacterRecord>();
    if (character && !dressed.contains(record->ID()) && ShouldBeDressed(*character)) {
      character->ShouldSpawnDefaultClothes = true;
    }
  }
}

void PlaysetSceneSaveUtils::DetectNakedCharacters(const RecordPtr& sicc) {
  if (const auto clothing = AsClothing(sicc)) ReplaceInvalidClothesWithDefaultClothes(*clothing);
}

void PlaysetSceneSaveUtils::DetectNakedCharacters(const StateDict& activeStateDict, const IDcomponent& key) {
  DetectNakedCharacters(activeStateDict.At(key));
}

// Clothing without a parent base, or whose parent is not a character on the sidewalk, changes
// nothing.
void PlaysetSceneSaveUtils::ReplaceInvalidClothesWithDefaultClothes(const SerializableBaseCC& invalidClothes) {
  if (!invalidClothes.parentBaseID) return;
  if (const auto wearer = SidewalkState().Get<CharacterRecord>(*invalidClothes.parentBaseID)) {
    wearer->ShouldSpawnDefaultClothes = true;
  }
}

void PlaysetSceneSaveUtils::CopySICCHierarchyFromOriginalScene(const IDcomponent& id, PlaysetScene* originalScene) {
  // Pending trashes are settled first, so that they hit the old records and not the copies added
  // below.
  ResolveRemoteTrashes(originalScene);
  const StateDict& original = originalScene->GetOrPopulateOriginalStateDict();
  if (!original.Contains(id)) Raise("Did not find sicc with id {} in original scene {}", id, originalScene->Title());
  const auto base = original.Get<SerializableBaseCC>(id);
  if (!base) Raise("Sicc with id {} needs to be an sbcc in order for its hierarchy to be copyable", id);

  StateDict& state = originalScene->GetOrPopulateActiveStateDict();
  // Clones go in, so that changes in play do not reach the shipped records.
  state.Add(id, base->Clone());
  for (const IDcomponent& part : base->Hierarchy) {
    if (!original.Contains(part))
      Raise("Missing hierarchy id {} from {} in scene {}", part, id, originalScene->Title());
    state.Add(part, original.At(part)->Clone());
  }
}

}  // namespace kivo
