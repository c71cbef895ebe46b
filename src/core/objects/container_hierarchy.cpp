// Which records an object and its parts are bound to, and the repair of parts whose records do not fit or are lost.

#include "core/playset_object/playset_object.h"
#include "engine/base/enum_name.h"
#include "engine/base/strings.h"
#include "scenes/migration/zell_save_migration.h"
#include "scenes/records/saved_parts.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/save_log.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

// Binds a saved object and its parts to their records, and falls back step by step when that
// fails. TrySpawn makes the object and InitLoading binds it, then LoadHierarchy pairs the parts
// with the ids in the record's Hierarchy. A made thing may rebuild a lost part record from its
// template, while an authored object may take its shipped parts and try once more. If neither
// helps, the object is trashed. Lookups and repairs work on the dictionary selected by
// CurrentWorkingCCDict, so that must be set before loading starts.
constexpr int kIdsInReport = 20;

/// The state whose records are being bound.
StateDict& WorkingState() {
  // Any value other than Sidewalk or Elevator means the current scene. The result is a reference
  // to the active dictionary itself, so the repairs below change the state in place.
  const WorkingWithDict working = ZellSerialization::Instance()->CurrentWorkingCCDict;
  PlaysetScene* scene = working == WorkingWithDict::Sidewalk   ? PlaysetScene::SidewalkScene()
                        : working == WorkingWithDict::Elevator ? PlaysetPlugin::CurrentElevatorScene()
                                                               : PlaysetPlugin::CurrentScene();
  if (!scene) Raise("The {} of {} is not registered", EnumName(working), PlaysetPlugin::CurrentSceneName());
  return scene->GetOrPopulateActiveStateDict();
}

// Looks in the working state first, then in the cache, but only while the current scene is being
// loaded, and last in the reverse migration. The result can still be null.
RecordPtr FindPartRecord(const IDcomponent& id) {
  RecordPtr record = WorkingState().Get(id);
  if (!record && ZellSerialization::Instance()->CurrentWorkingCCDict == WorkingWithDict::Scene) {
    record = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Get(id);
  }
  return record ? record : ZellSaveMigration::TryGetSICCFromReverseMigration(id);
}

/// The parts of a fixed object know their ids, so they find their records in any order.
IDcomponent CorrectedId(const Ref<ComponentContainer>& part, const IDcomponent& taken, const List<IDcomponent>& ids) {
  if (part->ID() == taken) return taken;
  Log::Warning("{} hash {} does not match it's hash code with thingsToLoad[index]'s hash code {}! Correcting",
               part->GetObject()->HierarchyName(), part->ID().GetHashCode(), taken.GetHashCode());
  // The part's own id wins only if the object lists it. With ids [A, B] and parts met as B, A, the
  // first part takes A but is corrected to B, and the second takes B but is corrected to A.
  return ids.Contains(part->ID()) ? part->ID() : taken;
}

// `index` has already moved past the id in question, so a failure on the first id is reported as
// index 1.
void ReportMissingRecord(const Ref<ComponentContainer>& part, const IDcomponent& id, const List<IDcomponent>& ids,
                         int index) {
  List<std::string> listed;
  for (int i = 0; i < Min(ids.Count(), kIdsInReport); ++i) {
    listed.Add(fmt::format("  {{\n    \"SceneID\": {},\n    \"OriginalScene\": \"{}\"\n  }}", ids[i].SceneID,
                           ids[i].OriginalScene));
  }
  const std::string owner = part->GetObject()->Parent()->HierarchyName();
  const std::string message = fmt::format(
      "Error while loading hierarchy for {}: Did not find SICC for {} with id {} {}, {} prefabpath: {}, "
      "CurrentWorkingCCDict: {}, index: {}, i: {}, found SICC in {}. First 20 items in thingsToLoad: \n [\n{}\n]",
      owner, part->Name(), id.OriginalScene, id.SceneID, id.GetHashCode(),
      PrefabPathForLog([&] { return part->GetPrefabPath(); }, owner),
      EnumName(ZellSerialization::Instance()->CurrentWorkingCCDict), index, part->GetObject()->SiblingIndex(),
      PlaysetPlugin::TitleOfDictionaryHolding(id), Join(listed, ",\n"));
  part->OnLoadHierarchyCrash(message);
  Log::Error("{}", message);
}

/// A record for a part whose own is lost, of the state that the part's template gave it, filed under the id that the
/// made thing's record lists for it.
RecordPtr RecordFromTemplate(const Ref<ComponentContainer>& part, const IDcomponent& id,
                             const SerializableInternalCC& madeThing) {
  Log::Warning("{} has no record for its part {} with id {}; the part is kept as its template has it",
               madeThing.MyCC ? madeThing.MyCC->GetObject()->HierarchyName() : madeThing.ID().ToString(), part->Name(),
               id);
  // Starting from a copy of the made thing's state gives the part the same filing. The id is
  // replaced before Load hands the state to the part, so the part does not take on the thing's own
  // id.
  SerializableSaveState state = madeThing.serializableSaveState.Clone();
  state.IDComponent = id;
  state.Load(part->MySaveState, *part);
  const RecordPtr record = part->ConstructSerializableObject();
  record->Bind(part);
  // Where it belongs is the thing's, which is loading.
  record->HasUpdatedSceneAndSidewalkCategory = true;
  record->Save();
  WorkingState()[id] = record;
  return record;
}

// Leaves the container at LOADING; nothing here moves it on to LOADED.
void BeginLoading(const Ref<ComponentContainer>& container, const RecordPtr& record) {
  record->Bind(container);
  container->LoadedThis = ComponentContainer::LoadType::LOADING;
  record->serializableSaveState.Load(container->MySaveState, *container);
}

/// Gives an authored object the parts that it ships with. It stays where it is, and parts that still fit keep their
/// state. False when the object is not shipped any more.
bool TakeShippedParts(SerializableBaseCC& record) {
  PlaysetScene* origin = PlaysetSceneSaveUtils::OriginalSceneOfSICC(record);
  const auto shipped = origin ? origin->GetOrPopulateOriginalStateDict().Get<SerializableBaseCC>(record.ID()) : nullptr;
  if (!shipped) return false;

  StateDict& state = WorkingState();
  // With saved parts [1, 2, 3] and shipped parts [1, 4], the records of 2 and 3 are dropped here
  // unless they are SerializableBaseCC records. The list then becomes [1, 4], and 4 is copied from
  // the original state.
  for (const IDcomponent& id : record.Hierarchy) {
    if (!shipped->Hierarchy.Contains(id) && !state.Get<SerializableBaseCC>(id)) state.Remove(id);
  }
  record.Hierarchy = shipped->Hierarchy;
  for (const IDcomponent& id : record.Hierarchy) {
    const RecordPtr original = origin->GetOrPopulateOriginalStateDict().Get(id);
    const RecordPtr saved = state.Get(id);
    // A matching unique id means that the saved part still fits and keeps its state. Otherwise a
    // clone takes its place, so that play never alters the original, and it is filed where the
    // object is now. An id without an original is passed over and left to LoadHierarchy to judge.
    if (!original || (saved && saved->GetUniqueID() == original->GetUniqueID())) continue;
    (state[id] = original->Clone())->serializableSaveState.FileLike(record.serializableSaveState);
  }
  return true;
}

/// The player's things that rested on the object stay, and load without a parent.
void TrashUnloadable(const Ref<ComponentContainer>& container, const std::shared_ptr<SerializableBaseCC>& record) {
  const Ref<ZellSerialization> world = ZellSerialization::Instance();
  for (const auto& each : container->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
    for (auto* map : {&world->ComponentContainersInPlay, &world->ComponentContainersInPlayInSidewalk,
                      &world->ComponentContainersInPlayInElevator}) {
      // Compares the container as well as the id, because the entry may belong to another object
      // under the same id.
      if (map->GetOrDefault(each->ID()) == each) map->Remove(each->ID());
    }
    // Both flags must be set before Destroy below, so that the parts are neither saved nor cause
    // side effects as they go.
    each->MySaveState.ignoreSerialize = true;
    each->DestroyedBySidewalk = true;
  }
  record->MyCC = nullptr;
  record->SerializableDepthSort.AttachedBases.clear();
  // The list is emptied while its old ids are walked, so the trashed record no longer names any
  // parts. A part record that is bound to a container stays in the state.
  for (const IDcomponent& id : std::exchange(record->Hierarchy, {})) {
    const RecordPtr part = WorkingState().Get(id);
    if (part && !part->MyCC) WorkingState().Remove(id);
  }
  PlaysetSceneSaveUtils::TrashSICC(record, WorkingState());
  container->GetObject()->SetActive(false);
  Destroy(container->GetObject());
}

}  // namespace

// The object itself is bound before its parts. On false the container has been trashed and must
// not be used any further.
bool SerializableBaseCC::InitLoading(const Ref<ComponentContainer>& container,
                                     const std::shared_ptr<SerializableBaseCC>& record) {
  BeginLoading(container, record);
  // A made thing has no shipped parts to fall back on: a part whose record is lost keeps its template's state.
  const auto bind_parts = [&] {
    // Starts at 0 on each call, so the second attempt reads the replaced Hierarchy from its
    // beginning.
    int index = 0;
    // Objects with a prefab path match parts to ids strictly by position; the others may correct
    // the id by the part's own.
    const bool is_movable = !record->serializableSaveState.GetPrefabPath().empty();
    return LoadHierarchy(container->GetObject(), record->Hierarchy, index, is_movable,
                         record->serializableSaveState.Instantiated ? record.get() : nullptr);
  };
  bool bound = false;
  if (RecordFits(record, container)) {
    // The shipped parts are tried only after a first failure, and only for an object that was not
    // instantiated.
    bound = bind_parts() || (!record->serializableSaveState.Instantiated && TakeShippedParts(*record) && bind_parts());
  } else {
    Log::Error("{} does not fit its record {}", container->GetObject()->HierarchyName(), record->ID());
  }
  if (bound) {
    container->PostLoad();
  } else {
    TrashUnloadable(container, record);
  }
  return bound;
}

// Works in two passes: the first finds and checks a record for each part, the second binds them. A
// failure in the first pass therefore leaves the parts unbound.
bool SerializableBaseCC::LoadHierarchy(const Ref<GameObject>& transform, const List<IDcomponent>& ids, int& index,
                                       bool isMovable, const SerializableInternalCC* madeThing) {
  // Nothing is bound until all records are found, so that a repair starts from untouched parts.
  const List<Ref<ComponentContainer>> parts = SavedPartsOf(transform);
  List<RecordPtr> records;
  List<IDcomponent> bound_ids;
  for (const Ref<ComponentContainer>& part : parts) {
    // More parts than ids is a failure, whereas ids left over after the last part are not.
    if (index >= ids.Count()) {
      Log::Error(
          "LoadHierarchy index is out of bounds on: {}. This most likely means the prefab in question either differs "
          "in the Scene vs Prefab version, or it has a Base depthsorter in its hierarchy",
          part->GetObject()->HierarchyName());
      return false;
    }
    const IDcomponent& taken = ids[index++];
    const IDcomponent id = isMovable ? taken : CorrectedId(part, taken, ids);
    const RecordPtr record = FindPartRecord(id);
    // An id that an earlier part has already taken does not count as lost, so two parts cannot
    // both be rebuilt under it.
    const bool lost = !record && madeThing && !bound_ids.Contains(id);
    // AddOnce turns down a record that another part has claimed, which would otherwise be bound
    // twice.
    if (!lost && (!RecordFits(record, part) || !records.AddOnce(record))) {
      ReportMissingRecord(part, id, ids, index);
      return false;
    }
    // The null holds the place, since `parts`, `records` and `bound_ids` share one index. If the
    // second of three parts is lost, only records[1] is filled from the template below.
    if (lost) records.Add(nullptr);
    bound_ids.Add(id);
  }
  for (int i = 0; i < parts.Count(); ++i) {
    if (!records[i]) records[i] = RecordFromTemplate(parts[i], bound_ids[i], *madeThing);
    BeginLoading(parts[i], records[i]);
    ZellSerialization::Instance()->AddToPlay(records[i]->ID(), parts[i]);
  }
  return true;
}

List<IDcomponent> SerializableBaseCC::SaveParts(ComponentContainer& owner) {
  List<IDcomponent> parts;
  SerializableBaseCC::SaveHierarchy(owner.GetObject(), parts);
  if (auto* thing = dynamic_cast<PlaysetObject*>(&owner); thing && !owner.OnSaveHierarchyDebug.IsEmpty()) {
    owner.OnSaveHierarchyDebug(thing->GetBasiestPlaysetObject()->GetObject(), parts);
  }
  return parts;
}

// Ids are listed in the order of SavedPartsOf, the same order in which LoadHierarchy takes them.
// Changing that order would give movable objects' parts the wrong records.
void SerializableBaseCC::SaveHierarchy(const Ref<GameObject>& transform, List<IDcomponent>& ids) {
  for (const Ref<ComponentContainer>& part : SavedPartsOf(transform)) {
    EnsureRecord(part)->serializableSaveState.Save(part->MySaveState, *part);
    ids.Add(part->ID());
  }
}

Ref<GameObject> SerializableBaseCC::SpawnInstance() {
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(serializableSaveState.GetPrefabPath());
  return original ? Instantiate(original) : nullptr;
}

bool SerializableBaseCC::TrySpawn() {
  // A record that already has its container is not spawned a second time.
  if (MyCC || !ShouldSpawn()) return false;
  const Ref<GameObject> object = SpawnInstance();
  const Ref<ComponentContainer> container = object ? object->GetComponent<ComponentContainer>() : nullptr;
  if (!container) return false;
  // Registered before loading, so that TrashUnloadable can take the entry out again if the load
  // fails.
  ZellSerialization::Instance()->AddToPlay(ID(), container);
  return InitLoading(container, As<SerializableBaseCC>());
}

}  // namespace kivo
