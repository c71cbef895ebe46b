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
  if (!record.parentBaseID || !record.parentID || ZellSerialization::IDIsElevatorConstant(*record.parentID)) {
    return NotRemoved;
  }
  if (!scene->GetOrPopulateActiveStateDict().Contains(*record.parentBaseID)) {
    scene = PlaysetPlugin::GetPlaysetScene(record.serializableSaveState.CurrentScene);
  }
  const auto parent =
      scene ? scene->GetOrPopulateActiveStateDict().Get<SerializableBaseCC>(*record.parentBaseID) : nullptr;
  chain.Add(&record);
  if (!parent || chain.Contains(parent.get()) || chain.Count() > kLongestChain) return Trash;

  const bool parent_is_instantiated = parent->serializableSaveState.Instantiated;
  PlaysetScene* origin = Utils::OriginalSceneOfSICC(*parent);
  if (!origin && !parent_is_instantiated) return Trash;

  if (in_migration) {
    if (Utils::HasSICCBeenRemovedInThisVersion(origin, *parent)) return Trash;
    if (parent_is_instantiated) {
      return Utils::DoesSICCHierarchyMatchPrefabHierarchy(*parent, scene) ? FateOf(*parent, scene, true, chain) : Trash;
    }
  }
  const bool on_inner_part = record.parentID != record.parentBaseID;
  if (on_inner_part && origin && !parent_is_instantiated &&
      !origin->GetOrPopulateOriginalStateDict().Contains(*record.parentID)) {
    return Trash;
  }
  const ParentRemovalAction fate = FateOf(*parent, scene, in_migration, chain);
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
  if (sicc.serializableSaveState.OwnedByCharacter || IsSidewalkBaseSBCC(&sicc)) return PlaysetScene::SidewalkScene();
  return PlaysetPlugin::GetPlaysetScene(sicc.ID().OriginalScene);
}

bool PlaysetSceneSaveUtils::HasSICCBeenRemovedInThisVersion(PlaysetScene* scene, const SerializableInternalCC& sicc) {
  if (sicc.serializableSaveState.Instantiated) return sicc.serializableSaveState.GetPrefabPath().empty();
  return !scene || !scene->GetOrPopulateOriginalStateDict().Contains(sicc.ID());
}

bool PlaysetSceneSaveUtils::DoesSICCHierarchyMatchPrefabHierarchy(const SerializableBaseCC& sbcc, PlaysetScene* scene) {
  const Ref<GameObject> prefab = ZellSerialization::LoadFromBundle(sbcc.serializableSaveState.GetPrefabPath());
  const Ref<ComponentContainer> root = prefab ? prefab->GetComponent<ComponentContainer>() : nullptr;
  if (!root || root->ConstructSerializableObject()->GetUniqueID() != sbcc.GetUniqueID()) return false;

  const List<Ref<ComponentContainer>> parts = SavedPartsOf(prefab);
  if (parts.Count() != sbcc.Hierarchy.Count()) return false;
  for (int i = 0; i < parts.Count(); ++i) {
    const RecordPtr record = scene->GetOrPopulateActiveStateDict().Get(sbcc.Hierarchy[i]);
    // The cache keeps spawned things without their parts.
    if (!record && scene->IsCacheScene()) continue;
    if (!record) {
      const std::string message =
          fmt::format("MIGRATION: sbcc {} could not find its child{} in dict of {}",
                      parts[i]->GetObject()->Parent()->Path(), sbcc.Hierarchy[i], scene->Title());
      Log::Error("{}", message);
      ErrorHandlingUtils::SendDiagnosticsEvent("Childless sbcc when migrating", message);
    }
    if (!RecordFits(record, parts[i])) return false;
  }
  return true;
}

}  // namespace kivo
