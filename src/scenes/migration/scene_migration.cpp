/*
 * Run first adds the shipped records that the save lacks, then reconciles the scene's base records
 * one by one, and last drops what that walk condemned. For records that came with the game, the
 * shipped hierarchy and character ownership replace the saved ones; records instantiated in play
 * are measured against their prefab instead. All of it happens in place, in the scene's active
 * dictionary.
 */
#include "scenes/migration/scene_migration.h"

#include <unordered_set>

#include "core/items/serializable_item.h"
#include "scenes/migration/zell_save_migration.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"

namespace kivo {
namespace {

using Utils = PlaysetSceneSaveUtils;

void AddWithParts(List<IDcomponent>& ids, const SerializableBaseCC& record) {
  ids.Add(record.ID());
  ids.AddAll(record.Hierarchy);
}

}  // namespace

SceneMigration::SceneMigration(PlaysetScene* scene, int version)
    : scene_(scene), version_(version), state_(scene->GetOrPopulateActiveStateDict()) {}

void SceneMigration::Run() {
  AddWhatTheGameGained();
  for (const RecordPtr& record : state_.Values()) {
    if (const auto base = record->As<SerializableBaseCC>()) Reconcile(*base);
  }
  // Dropped only after the walk, since removing entries while state_ is being iterated could upset
  // the loop. Removals vanish outright, while trash goes through TrashSICC.
  for (const IDcomponent& id : removals_) state_.Remove(id);
  for (const IDcomponent& id : trash_) {
    // An id may be listed twice, as a record and as a part of another, or be gone already; the
    // lookup skips those.
    if (const RecordPtr record = state_.Get(id)) Utils::TrashSICC(record, state_);
  }
}

void SceneMigration::AddWhatTheGameGained() {
  const StateDict& original = scene_->GetOrPopulateOriginalStateDict();
  std::unordered_set<IDcomponent> restored_characters;
  for (const RecordPtr& shipped : original.Values()) {
    // The thing may have been moved to another scene, and adding it here again would duplicate it.
    if (ZellSaveMigration::DoesIDExistInAnyActiveStateDict(shipped->ID(), scene_)) continue;
    // Cloned, so that changes to the saved record do not reach the shipped one.
    state_[shipped->ID()] = shipped->Clone();
    if (Utils::IsSidewalkBaseSBCC(shipped.get())) restored_characters.insert(shipped->ID());

    // A character that the player has already met keeps the clothes that she gave it.
    const auto item = shipped->As<Item::SerializableItem>();
    if (!item || !item->SerializableClothing.IsClothing || !item->parentBaseID) continue;
    const IDcomponent& wearer = *item->parentBaseID;
    // When state_ is the sidewalk's own, a character restored by this loop is found there too. The
    // set tells it apart, so that its shipped clothes are kept.
    if (Utils::IsSidewalkBaseSBCC(original.Get(wearer).get()) && !restored_characters.contains(wearer) &&
        PlaysetScene::SidewalkScene()->GetOrPopulateActiveStateDict().Contains(wearer)) {
      AddWithParts(trash_, *item);
    }
  }
}

void SceneMigration::Reconcile(SerializableBaseCC& record) {
  const bool instantiated = record.serializableSaveState.Instantiated;
  if (!instantiated) MigrateOriginalAttributes(record);
  PlaysetScene* home = Utils::OriginalSceneOfSICC(record);
  const bool removed = Utils::HasSICCBeenRemovedInThisVersion(home, record);
  if (removed || (instantiated && !Utils::DoesSICCHierarchyMatchPrefabHierarchy(record, scene_))) {
    // Whatever goes takes its parts along. A record removed from the game is deleted; an
    // instantiated one that no longer fits its prefab is trashed.
    AddWithParts(removed ? removals_ : trash_, record);
    Utils::DetectNakedCharacters(record.shared_from_this());
    return;
  }

  if (!instantiated) {
    const auto shipped = home->GetOrPopulateOriginalStateDict().Get<SerializableBaseCC>(record.ID());
    if (!shipped) {
      Raise("SBCC {} with ID {} does not have a corresponding SBCC in original scene {}",
            record.serializableSaveState.ToString(), record.ID(), home->Title());
    }
    // Must precede the loop over the parts below, which would otherwise follow the saved hierarchy
    // and miss parts that this build added.
    record.Hierarchy = shipped->Hierarchy;
  }
  Utils::ActOnRemovedParent(Utils::ParentRemovedAction(record, scene_, true), record, state_, trash_);
  if (instantiated) return;
  for (const IDcomponent& id : record.Hierarchy) {
    if (const RecordPtr part = state_.Get(id)) MigrateSICC(*part, home);
  }
  MigrateSICC(record, home);
}

// The first scene that ships the id decides, its original scene before the sidewalk. If neither
// does, the saved value stays.
void SceneMigration::MigrateOriginalAttributes(SerializableBaseCC& sbcc) {
  for (PlaysetScene* scene : {PlaysetPlugin::GetPlaysetScene(sbcc.ID().OriginalScene), PlaysetScene::SidewalkScene()}) {
    if (const RecordPtr shipped = scene ? scene->GetOrPopulateOriginalStateDict().Get(sbcc.ID()) : nullptr) {
      sbcc.serializableSaveState.OwnedByCharacter = shipped->serializableSaveState.OwnedByCharacter;
      return;
    }
  }
}

void SceneMigration::MigrateSICC(SerializableInternalCC& sicc, PlaysetScene* originalScene) {
  const RecordPtr shipped = originalScene->GetOrPopulateOriginalStateDict().Get(sicc.ID());
  if (!shipped) Raise("{} not found in {}", sicc.serializableSaveState.ToString(), originalScene->Title());
  sicc.Migrate(version_, shipped, *scene_, state_);
}

}  // namespace kivo
