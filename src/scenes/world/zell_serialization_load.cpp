/*
 * Turns the saved records of the open location into live objects. Records strayed into the cache
 * are brought home first, then the objects authored in the scene are bound to theirs, then the
 * rest are spawned, and loading starts once all of them exist. The elevator and the street view
 * follow, each with its own map of containers; CurrentWorkingCCDict names the one being filled.
 * What rests on what is restored in FinishLoading, a frame later or as soon as a save needs it.
 * Fixed objects without a usable record start again from the scene's original state.
 */
#include "characters/character/character.h"
#include "characters/pools/character_pool.h"
#include "characters/spots/hair_spot.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "navigation/sidewalk/sidewalk_category_sign.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"
#include "qa/diagnostics/diagnostics.h"
#include "scenes/records/saved_parts.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/repair/playset_scene_save_utils.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {
namespace {

/// A fixed object belongs to its place. A record of it that went off with something carried away (a tray that it had
/// wrongly fallen into, held by a resident who walked out) would come back as a second copy wherever that is: the
/// place keeps the object, and the stray record goes, with its parts and the mentions of it by what carried it.
void DropStrayRecord(const IDcomponent& id, PlaysetScene* scene) {
  // Set by the search to the scene whose dictionary has the record. One found in the place's own
  // state has not strayed and is left alone.
  PlaysetScene* holder = nullptr;
  const RecordPtr stray = PlaysetPlugin::FindSerializableInAnyDictionary(id, holder);
  if (!stray || !holder || holder == scene) return;
  Log::Warning("The record of {}'s fixed {} lay in {}; the place keeps it, and that record goes", scene->Title(), id,
               holder->Title());
  StateDict& held = holder->GetOrPopulateActiveStateDict();
  held.Remove(id);
  if (const auto base = stray->As<SerializableBaseCC>()) {
    for (const IDcomponent& part : base->Hierarchy) held.Remove(part);
  }
  for (const RecordPtr& record : held.Values()) {
    if (const auto carrier = record->As<SerializableBaseCC>()) carrier->SerializableDepthSort.AttachedBases.Remove(id);
  }
  // The character pool may keep a copy made from the record for a resident who is parked.
  if (CharacterPool::HasInstance()) {
    if (const Ref<GameObject> copy = CharacterPool::Instance()->GetItemFromCache(id)) {
      for (const auto& part : copy->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
        // A container with this flag is left out when the scene is saved, so the copy cannot bring
        // back the record that was just removed.
        part->MySaveState.ignoreSerialize = true;
        part->DestroyedBySidewalk = true;
      }
      copy->SetActive(false);
      Destroy(copy);
    }
  }
  // The street's and the cache's files are written with the place's; any other only when it is left.
  if (!holder->IsCacheScene() && holder != PlaysetScene::SidewalkScene()) ZellSerialization::WriteScene(holder);
}

/// For a fixed object that the saved state knows nothing of, because an update has added it, or because its record
/// strayed elsewhere.
std::shared_ptr<SerializableBaseCC> AdoptShippedRecords(const Ref<ComponentContainer>& container, PlaysetScene* scene) {
  // Put together before anything is changed: it names the dictionary that holds the id, and
  // DropStrayRecord may empty that entry further down.
  const std::string report = fmt::format(
      "No record for {} with id {}. Active scene: {}, current scene: {}, object: {} in {}, found in dict: {}",
      container->GetObject()->HierarchyName(), container->ID(), Scenes::ActivePath(), scene->Title(), container->Name(),
      Scenes::ActiveTitle(), PlaysetPlugin::TitleOfDictionaryHolding(container->ID()));
  const StateDict& original = scene->GetOrPopulateOriginalStateDict();
  const auto shipped = original.Get<SerializableBaseCC>(container->ID());
  if (!shipped) Raise("{}", report);
  Log::Warning("{}. It starts as shipped.", report);
  DropStrayRecord(container->ID(), scene);

  // The active state gets clones, because play writes into its records while the original state
  // has to stay as shipped. They are filed after the stray has gone, since they carry the same ids
  // and a later search could come upon them instead.
  StateDict& state = scene->GetOrPopulateActiveStateDict();
  for (const IDcomponent& id : shipped->Hierarchy) {
    if (const RecordPtr part = original.Get(id)) state[id] = part->Clone();
  }
  return (state[shipped->ID()] = shipped->Clone())->As<SerializableBaseCC>();
}

}  // namespace

void ZellSerialization::LoadWorld() {
  // Without a scene nothing is bound and is_live_ stays false, so SaveWorld will not write this
  // location.
  PlaysetScene* scene = PlaysetPlugin::FindScene(PlaysetPlugin::CurrentSceneName());
  if (!scene) return;
  RestoreInstantiatedIDCounter();
  Diagnostics::Save();
  Settings::Save();

  CurrentWorkingCCDict = WorkingWithDict::Scene;
  ShouldFillComponentContainersInPlay = true;
  ComponentContainersInPlay.clear();
  // Both steps may change the active state, so they come before the authored objects look for
  // their records in it. An object whose record was still in the cache would otherwise be taken
  // for a new one.
  PlaysetSceneSaveUtils::ResolveRemoteTrashes(scene);
  PopulateWithCachedTrashedCCs(scene);
  BindAuthoredObjects(scene);
  SpawnAll(scene->GetOrPopulateActiveStateDict());
  LoadAll(ComponentContainersInPlay);

  // Only x is remembered for a place; height and depth stay as the scene has set them.
  if (const float* x = CameraPositionsDict.Find(scene->Title()); x && Camera::Main()) {
    const Vector3 position = Camera::Main()->Position();
    Camera::Main()->SetPosition({*x, position.y, position.z});
  }
  // The location's own containers have to be in play by now: the street view's pass also spawns
  // the location's characters, and looks for their seats in ComponentContainersInPlay.
  TryLoadElevator();
  if (LoadSideWalkCharacters(false) == 0) {
    const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance();
    if (floor && floor->SideWalkCategorySign) floor->SideWalkCategorySign->SwitchCategory(true);
  }
  // Set last, so that a load that raises on the way leaves is_live_ false and a half-built
  // location never replaces the saved one.
  IsLoaded = is_live_ = awaiting_loaded_all_ = true;
}

// Binds the objects that came with the scene to their records, before SpawnAll makes objects for
// the records that have none.
void ZellSerialization::BindAuthoredObjects(PlaysetScene* scene) {
  const List<Ref<ComponentContainer>> containers = FindAllInScene<ComponentContainer>();
  for (const Ref<ComponentContainer>& container : containers) {
    // What the character pool keeps, such as the things that parked characters carried, belongs to no scene.
    if (!container || container->GetObject()->IsKeptAcrossScenes()) continue;
    if (container->MySaveState.ignoreSerialize) {
      SetupDepth(container);
      continue;
    }
    // Parts are registered along with bases, but the lookup below is done for bases alone. By the
    // time LoadAll runs, the parts need records as well, since it raises for a container without
    // one.
    ComponentContainersInPlay[container->ID()] = container;
    if (!container->DepthSorting.IsBase()) continue;
    auto record = scene->GetOrPopulateActiveStateDict().Get<SerializableBaseCC>(container->ID());
    if (!RecordFits(record, container)) record = AdoptShippedRecords(container, scene);
    SerializableBaseCC::InitLoading(container, record);
  }
}

void ZellSerialization::SpawnAll(const StateDict& state) {
  // A repair may take records out meanwhile.
  for (const IDcomponent& id : state.Keys()) {
    if (const RecordPtr record = state.Get(id)) record->TrySpawn();
  }
}

// Runs Load on the whole map before the first PostLoadAll, so that the second step can count on
// its neighbours being loaded. The snapshot keeps the walk steady when loading adds containers;
// one destroyed meanwhile is skipped.
void ZellSerialization::LoadAll(const ContainerMap& containers) {
  const List<Ref<ComponentContainer>> snapshot = containers.Values();
  for (const auto step : {&SerializableInternalCC::Load, &SerializableInternalCC::PostLoadAll}) {
    for (const Ref<ComponentContainer>& container : snapshot) {
      if (!container) continue;
      const RecordPtr record = container->MySICC;
      if (!record) Raise("SICC was null for {}", container->GetObject()->HierarchyName());
      (*record.*step)();
    }
  }
}

// Brings records from the cache into the scene about to load. One that no character owns and that
// originated here moves over and leaves the cache. One that a character owns and that lies in
// storage is entered when storage opens, but stays in the cache too, both dictionaries then
// sharing a single record.
void ZellSerialization::PopulateWithCachedTrashedCCs(PlaysetScene* scene) {
  StateDict& cache = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict();
  StateDict& state = scene->GetOrPopulateActiveStateDict();
  for (const RecordPtr& record : cache.Values()) {
    const SerializableSaveState& saved = record->serializableSaveState;
    if (!saved.OwnedByCharacter && record->ID().OriginalScene == scene->Title()) {
      state[record->ID()] = record;
      cache.Remove(record->ID());
    } else if (saved.OwnedByCharacter && saved.CurrentScene == PlaysetPlugin::STORAGE &&
               scene->Title() == PlaysetPlugin::STORAGE) {
      state[record->ID()] = record;
    }
  }
}

// Only the direct parent counts: a base lying under another container is sorted with it, any other
// base registers on its own and measures its thickness.
void ZellSerialization::SetupDepth(const Ref<ComponentContainer>& container) {
  DepthSort& sorter = container->DepthSorting;
  if (!sorter.IsBase()) return;
  const Ref<GameObject> parent = container->GetObject()->Parent();
  if (parent && parent->GetComponent<ComponentContainer>()) {
    sorter.AttachToParentDepthSorter(parent, false, -1);
  } else {
    sorter.OverrideAddToBaseDepthHandlers();
    sorter.CalculateBaseThickness();
  }
}

// Nothing authored is bound here; the elevator's objects come from its records. The dictionary is
// switched before spawning, so that what gets bound lands in the map that LoadAll then reads.
void ZellSerialization::TryLoadElevator() {
  PlaysetScene* elevator = cachedElevator ? PlaysetPlugin::CurrentElevatorScene() : nullptr;
  if (!elevator) return;
  CurrentWorkingCCDict = WorkingWithDict::Elevator;
  ShouldFillComponentContainersInPlay = true;
  PlaysetSceneSaveUtils::ResolveRemoteTrashes(elevator);
  SpawnAll(elevator->GetOrPopulateActiveStateDict());
  LoadAll(ComponentContainersInPlayInElevator);
}

Routine ZellSerialization::LoadedAll() {
  awaiting_loaded_all_ = true;
  co_await NextFrame();
  // A save during the waiting frame has already run FinishLoading and lowered the flag; the work
  // must not be done twice.
  if (awaiting_loaded_all_) FinishLoading();
}

void ZellSerialization::FinishLoading() {
  awaiting_loaded_all_ = false;
  if (const Ref<SideWalkCharacterFloor> floor = SideWalkCharacterFloor::Instance()) floor->DepthSorting.Sort();
  for (const Ref<ComponentContainer>& container : ComponentContainersInPlay.Values()) {
    // The street view starts this routine again with each chunk or category, so containers
    // finished earlier are passed over.
    if (!container || container->LoadedThis == ComponentContainer::LoadType::LOADED) continue;
    const auto record = std::dynamic_pointer_cast<SerializableBaseCC>(container->MySICC);
    if (record && container->DepthSorting.IsBase()) {
      record->SerializableDepthSort.LateLoadAttachedBases(container->DepthSorting);
      // Inactive objects are switched off only now, after the things resting on them have been
      // attached.
      if (!record->IsActive) container->GetObject()->SetActive(false);
    }
    container->LoadedThis = ComponentContainer::LoadType::LOADED;
  }
  for (const Ref<Character>& character : LoadedCharacters) {
    if (character && character->FrontHairSpot) character->FrontHairSpot->Setup(character);
  }
  if (CharacterPool::HasInstance()) CharacterPool::Instance()->ReplacedSICCs.clear();
  // From here on, containers bound during play are no longer registered as part of a load.
  // Listeners hear of the end after that.
  ShouldFillComponentContainersInPlay = false;
  OnLoadedAll();
}

}  // namespace kivo
