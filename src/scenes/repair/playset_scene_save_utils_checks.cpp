/*
 * Decides whether a record can stay where its parent is, and whether the saved parts of a spawned
 * thing still fit its template. FateOf climbs from parent to parent until it meets a record
 * without one or a reason to trash, and the answer passes back down the chain. With the migration
 * checks on, it also asks whether a parent still exists in this version, and for a spawned parent
 * whether its parts match.
 */
#include "qa/diagnostics/error_handling_utils.h"
#include "scenes/records/saved_parts.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

using Utils = PlaysetSceneSaveUtils;

/// Far more than anyone stacks; only a damaged file holds a longer chain of parents.
constexpr int kLongestChain = 200;

/// `chain` holds the records that led here.
ParentRemovalAction FateOf(const SerializableBaseCC& record, PlaysetScene* scene, bool in_migration,
                           List<const SerializableBaseCC*>& chain) {
  using enum ParentRemovalAction;
  // The top of a chain: a record with no parent, or one that hangs on a fixed elevator id, has
  // lost nothing.
  if (!record.parentBaseID || !record.parentID || ZellSerialization::IDIsElevatorConstant(*record.parentID)) {
    return NotRemoved;
  }
  // A parent that is not in this scene is sought in the scene that the record gives as its current
  // one, and the climb goes on from there.
  if (!scene->GetOrPopulateActiveStateDict().Contains(*record.parentBaseID)) {
    scene = PlaysetPlugin::GetPlaysetScene(record.serializableSaveState.CurrentScene);
  }
  const auto parent =
      scene ? scene->GetOrPopulateActiveStateDict().Get<SerializableBaseCC>(*record.parentBaseID) : nullptr;
  chain.Add(&record);
  // A parent already in the chain means a loop. With A on B and B on A, the chain is A, B when A
  // turns up again, and the answer is Trash. The length limit takes effect at the 201st record.
  if (!parent || chain.Contains(parent.get()) || chain.Count() > kLongestChain) return Trash;

  const bool parent_is_instantiated = parent->serializableSaveState.Instantiated;
  PlaysetScene* origin = Utils::OriginalSceneOfSICC(*parent);
  // A parent that was not spawned must have a known scene of origin, or there is no shipped state
  // to check it against.
  if (!origin && !parent_is_instantiated) return Trash;

  if (in_migration) {
    if (Utils::HasSICCBeenRemovedInThisVersion(origin, *parent)) return Trash;
    if (parent_is_instantiated) {
      return Utils::DoesSICCHierarchyMatchPrefabHierarchy(*parent, scene) ? FateOf(*parent, scene, true, chain) : Trash;
    }
  }
  // The parent base is the whole thing and the parent may be a part of it. For a cup on a shelf of
  // a shipped cupboard, the shelf must still be in the shipped state, or the cup goes even though
  // the cupboard stays.
  const bool on_inner_part = record.parentID != record.parentBaseID;
  if (on_inner_part && origin && !parent_is_instantiated &&
      !origin->GetOrPopulateOriginalStateDict().Contains(*record.parentID)) {
    return Trash;
  }
  const ParentRemovalAction fate = FateOf(*parent, scene, in_migration, chain);
  // A character breaks the fall. If she sits on a chair that goes, her own fate is Trash, but the
  // cup in her hand gets MoveToSidewalk, and so does whatever stands on the cup.
  return fate == Trash && Utils::IsSidewalkBaseSBCC(parent.get()) ? MoveToSidewalk : fate;
}

}  // namespace

ParentRemovalAction PlaysetSceneSaveUtils::ParentRemovedAction(const SerializableBaseCC& sbcc,
                                                               PlaysetScene* currentScene,
                                                               bool shouldCheckIfParentWillBeRemoved) {
  List<const SerializableBaseCC*> chain;
  return FateOf(sbcc, currentScene, shouldCheckIfParentWillBeRemoved, chain);
}

PlaysetScene* PlaysetSceneSaveUtils::OriginalSceneOfSICC(const SerializableInternalCC& sicc) {
  // Characters and what they own belong to the sidewalk, whatever scene their id names.
  if (sicc.serializableSaveState.OwnedByCharacter || IsSidewalkBaseSBCC(&sicc)) return PlaysetScene::SidewalkScene();
  return PlaysetPlugin::GetPlaysetScene(sicc.ID().OriginalScene);
}

bool PlaysetSceneSaveUtils::HasSICCBeenRemovedInThisVersion(PlaysetScene* scene, const SerializableInternalCC& sicc) {
  // A spawned thing has no shipped record to look for, so an empty prefab path is the sign that it
  // is gone. The scene may be null in this case.
  if (sicc.serializableSaveState.Instantiated) return sicc.serializableSaveState.GetPrefabPath().empty();
  return !scene || !scene->GetOrPopulateOriginalStateDict().Contains(sicc.ID());
}

bool PlaysetSceneSaveUtils::DoesSICCHierarchyMatchPrefabHierarchy(const SerializableBaseCC& sbcc, PlaysetScene* scene) {
  const Ref<GameObject> prefab = ZellSerialization::LoadFromBundle(sbcc.serializableSaveState.GetPrefabPath());
  const Ref<ComponentContainer> root = prefab ? prefab->GetComponent<ComponentContainer>() : nullptr;
  if (!root) return false;
  // A base is saved in its own class, whatever the template's container would make of it.
  if (sbcc.SerializableDepthSort.SortingType != SortType::Base &&
      root->ConstructSerializableObject()->GetUniqueID() != sbcc.GetUniqueID()) {
    return false;
  }
  // The walk below indexes the hierarchy by position without a range test, so the counts must
  // agree before it starts.
  if (SavedPartsOf(prefab).Count() != sbcc.Hierarchy.Count()) return false;
  int position = 0;
  return DoesSICCHierarchyMatchPrefabHierarchyInternal(prefab, sbcc, scene, position);
}

// `position` is shared by all levels of the recursion, so the tree is matched depth first against
// a flat list. For a template with part A holding B, and C beside A, the saved order must be A, B,
// C at 0, 1, 2.
bool PlaysetSceneSaveUtils::DoesSICCHierarchyMatchPrefabHierarchyInternal(const Ref<GameObject>& transform,
                                                                          const SerializableBaseCC& sbcc,
                                                                          PlaysetScene* scene, int& position) {
  for (const Ref<GameObject>& child : transform->Children()) {
    const Ref<ComponentContainer> part = SavedPartOn(child);
    if (!part) continue;
    const IDcomponent& id = sbcc.Hierarchy[position];
    const RecordPtr record = scene->GetOrPopulateActiveStateDict().Get(id);
    // The cache keeps spawned things without their parts: what it lacks from here on is not held against the thing.
    if (!record && scene->IsCacheScene()) return true;
    if (!record) {
      const std::string message = fmt::format("MIGRATION: sbcc {} could not find its child{} in dict of {}",
                                              transform->HierarchyName(), id, scene->Title());
      Log::Error("{}", message);
      ErrorHandlingUtils::SendDiagnosticsEvent("Childless sbcc when migrating", message);
      return false;
    }
    // Advanced before the descent, so that the first part below this child is matched with the
    // next id.
    ++position;
    // Every saved part is compared, in the order of the hierarchy, not only the first of each level.
    if (!RecordFits(record, part) || !DoesSICCHierarchyMatchPrefabHierarchyInternal(child, sbcc, scene, position)) {
      return false;
    }
  }
  return true;
}

}  // namespace kivo
