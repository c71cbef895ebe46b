/*
 * Loads one authored scene, gives ids to what is saved in it, checks that records can restore it,
 * and serializes the result into a PlaysetScene. The loaded objects are paired with their data
 * once, and the later steps walk that list, writing ids to the live components and to the data
 * alike. The paths of characters and travelling things gather in stripped_, and their data is
 * taken out once the records are made. Make is the way in, and its steps build on one another in a
 * fixed order. Most faults are reported without stopping, so one run can show several.
 */
#include "bake/saves/scene_saves.h"

#include "bake/saves/id_references.h"
#include "characters/character/character.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/assets/character_feature_hub.h"
#include "core/identity/unique_id_counter.h"
#include "core/items/item.h"
#include "creator/features/character_feature_asset.h"
#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/data/loader.h"
#include "engine/data/resources.h"
#include "engine/scene/scenes.h"
#include "scenes/entries/load_scene_button_listener.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo::bake {
namespace {

/// The elevator's floor and seat take 1 and 2 in the elevator's scene.
constexpr uint32_t kFirstIdInElevatorScene = 3;

/// What a record of a placed thing restores, so that data may differ from its template's there.
const List<std::string> kKeysThatRecordsKeep = {"name", "at", "z", "angle", "template", "was", "stand"};

// Returns the map under this key, adding an empty one when the key is absent, so that the caller
// can write into it either way.
Node& Member(Node& map, std::string_view key) {
  if (Node* found = map.Find(key)) return *found;
  return map.Set(key, Node::MakeMap());
}

/// What the save system binds below a base object: containers that are neither bases nor ignored, with theirs.
void SavedParts(const Ref<GameObject>& object, const std::string& above, List<std::string>& parts) {
  for (const Ref<GameObject>& child : object->Children()) {
    const Ref<ComponentContainer> container = child->GetComponent<ComponentContainer>();
    // A skipped child hides its whole subtree: a container below a plain object is not listed. For
    // a Box with a Lid that has a Knob, all with containers, the list names "Lid" and then
    // "Lid/Knob".
    if (!container || container->MySaveState.ignoreSerialize || container->DepthSorting.IsBase()) continue;
    const std::string path = above + child->Name();
    parts.Add(fmt::format("{} ({})", path, container->ClassName()));
    SavedParts(child, path + "/", parts);
  }
}

// Looks through all ancestors up to the root, past objects without a container, so a base deep
// inside another saved thing is still recognised as lying in it.
bool HasContainerAbove(const Ref<GameObject>& object) {
  for (Ref<GameObject> above = object->Parent(); above; above = above->Parent()) {
    if (above->GetComponent<ComponentContainer>()) return true;
  }
  return false;
}

/// The first object above that has no container, below the nearest base; none when the chain is whole.
Ref<GameObject> GapAbove(const Ref<ComponentContainer>& container) {
  // A base with no container above it starts a chain of its own, so plain objects above it are no
  // gap. A base inside another saved thing is checked like a part.
  if (container->DepthSorting.IsBase() && !HasContainerAbove(container->GetObject())) return nullptr;
  for (Ref<GameObject> above = container->GetObject()->Parent(); above; above = above->Parent()) {
    const Ref<ComponentContainer> holder = above->GetComponent<ComponentContainer>();
    // For a Cup on a plain Row in a Shelf that is a base, the walk stops at Row and returns it.
    if (!holder) return above;
    if (holder->DepthSorting.IsBase()) return nullptr;
  }
  return nullptr;
}

/// An object's data without what a record restores: its place, its name, and the ids that the bake gives.
Node WithoutSavedFields(const Node& object) {
  Node copy = Node::MakeMap();
  for (const Node::Entry& entry : object.Entries()) {
    if (kKeysThatRecordsKeep.Contains(entry.Key)) continue;
    Node value = entry.Value;
    if (entry.Key == "children") {
      for (Node& child : value.Items()) {
        // The recursive call drops "name" with the other keys, so it is kept aside and put back.
        // Without it, children that were renamed or swapped would compare as equal.
        const Node name = child.At("name");
        child = WithoutSavedFields(child);
        child.Set("name", name);
      }
    } else if (value.IsMap()) {
      // Component data sits in maps under the object's keys. GiveIds has written an id and a scene
      // into it by now, which would differ from the template's each time.
      value.Remove("MySaveState");
    }
    copy.Set(entry.Key, std::move(value));
  }
  return copy;
}

/// What the game logs as a fault while the bake loads a scene fails the bake: play would log it too.
class ListenForFaults {
 public:
  // The callback holds `this`, so the object must stay in place while it listens. faults_ is
  // declared before id_ and therefore exists before the first message can arrive.
  ListenForFaults()
      : id_(Log::Listen([this](const LogEntry& entry) {
          if (entry.IsFailure()) faults_.Add(entry.Message);
        })) {}
  // Ends the callback before faults_ is destroyed; a later message would otherwise write into a
  // dead list.
  ~ListenForFaults() { Log::StopListening(id_); }

  const List<std::string>& Faults() const { return faults_; }

 private:
  List<std::string> faults_;
  int id_;
};

bool IsButtonThatDoesNotSave(const Component& component) {
  // The first class is matched by its exact name, the second by type, so classes derived from
  // LoadSceneButtonListener count as well.
  return component.ClassName() == "HomeButton" || dynamic_cast<const LoadSceneButtonListener*>(&component);
}

}  // namespace

// One slot is shared by all scenes. MakeRecords takes the fault out and leaves null, so that it is
// not blamed on the next scene.
std::exception_ptr& SceneFault() {
  [[clang::no_destroy]] static std::exception_ptr fault;
  return fault;
}

// The ledger's first id depends on title_, so title_ must stay declared before ledger_. Building
// the ledger reads its file, and a malformed one throws from here.
SceneSaves::SceneSaves(Bake& bake, const ComposedData& composed, const std::string& path, ComposedData::Scene& scene)
    : bake_(bake),
      composed_(composed),
      path_(path),
      scene_(scene),
      title_(PlaysetScene::PathToTitle(path)),
      ledger_(bake.Content() / (scene.source + ".yaml"),
              PlaysetScene::IsElevatorScene(title_) ? kFirstIdInElevatorScene : 1),
      state_(std::make_unique<PlaysetScene>(path, nullptr)) {
  state_->StartEmpty();
}

SceneSaves::~SceneSaves() = default;

bool SceneSaves::IsStreet() const { return title_ == PlaysetPlugin::SIDE_WALK; }

// Reports and returns, so a caller that cannot go on with the object must leave or continue by
// itself.
void SceneSaves::Fail(const Node& where, const std::string& message) {
  bake_.Report(Exception(fmt::format("{}: {}\n  in the scene {}", where.Where(), message, path_)));
}

void SceneSaves::Make(const Ref<PrefabPathLookup>& lookup) {
  // Listens during all of MakeRecords, including the trial load of the stripped scene at its end.
  // The messages are reported afterwards as faults of the scene as a whole.
  const ListenForFaults listener;
  MakeRecords(lookup);
  for (const std::string& fault : listener.Faults()) Fail(scene_.data, fmt::format("loading it logged: {}", fault));
}

// The order matters. References leave the data before loading and are resolved once GiveIds has
// numbered their targets. Hats and masks go on before FileCharacters, so that they get their
// wearer's category, and before the ledger is saved, so that their ids are in it. FindTravellers
// needs the characters' paths in stripped_, and Check needs both. Serializing needs the final ids,
// and Strip comes after it because it removes nodes that placed_ points to.
void SceneSaves::MakeRecords(const Ref<PrefabPathLookup>& lookup) {
  const IdReferences references(scene_.data, title_,
                                [this](const Node& where, const std::string& message) { Fail(where, message); });
  Scenes::Load(path_);
  Scenes::LoadPendingNow();
  // A scene that failed to load ends here, before the ledger could be written from half a scene.
  if (const std::exception_ptr fault = std::exchange(SceneFault(), nullptr)) std::rethrow_exception(fault);
  placed_ = PairWithData(scene_.data);
  GiveIds();
  references.Resolve(placed_);
  PutOnWhatFeaturesWear();
  // Saved before the checks, so a fault that they report does not cost the new objects their
  // numbers.
  ledger_.Save();
  FileCharacters();
  FindTravellers();
  Check();

  const Ref<ScenePrefabPathLookup> table = MakeAsset<ScenePrefabPathLookup>();
  table->SceneTitle = title_;
  NoteTemplates(*table);
  // Keeps the lookups sorted by title, whatever order the scenes are made in: with "Cafe" and
  // "Pier" present, "Harbour" goes in at index 1.
  const auto at = std::ranges::lower_bound(lookup->sceneLookups, title_, {}, &ScenePrefabPathLookup::SceneTitle);
  lookup->sceneLookups.Insert(static_cast<int>(at - lookup->sceneLookups.begin()), table);

  if (const Ref<UniqueIDcounter> counter = FindInScene<UniqueIDcounter>(Inactive::Include)) {
    // The live counter feeds the records and the data feeds the scene that ships, so both get the
    // number. If the highest id given is 41, both hold 41.
    counter->currentUniqueID = ledger_.Highest();
    for (const PlacedObject& placed : placed_) {
      if (placed.object != counter->GetObject()) continue;
      if (Node* data = ComponentData(*placed.node, ClassInfo::Of(typeid(UniqueIDcounter))))
        data->Set("currentUniqueID", Node::FromInteger(ledger_.Highest()));
    }
  } else if (PlaysetScene::IsScenePathLocation(path_)) {
    Fail(scene_.data, "a location needs a UniqueIDcounter");
  }
  state_->HighestID = ledger_.Highest();
  ZellSerialization::SerializeComponentContainersInScene(state_.get());
  Strip();
  CheckStrippedScene();
}

// Numbers the saved objects that the data describes. An object's former path is its own `was`, or
// else its parent's former path with its own name added, and the ledger uses it to carry the old
// number over.
void SceneSaves::GiveIds() {
  const ClassInfo& container_class = ClassInfo::Of(typeid(ComponentContainer));
  std::map<std::pair<std::string, uint32_t>, std::string> taken;
  // What a renamed object's parts were called before, by their path now.
  std::map<std::string, std::string> former;
  for (const PlacedObject& placed : placed_) {
    const size_t slash = placed.path.rfind('/');
    if (const Node* was = placed.node->Find("was")) {
      former[placed.path] = was->Text();
    } else if (const auto parent = former.find(placed.path.substr(0, slash));
               slash != placed.path.npos && parent != former.end()) {
      // If Counter says `was: Desk`, then Counter/Surface was Desk/Surface. This works in one pass
      // because placed_ lists parents before their children.
      former[placed.path] = parent->second + placed.path.substr(slash);
    }
    const List<Ref<ComponentContainer>> containers = placed.object->GetComponents<ComponentContainer>();
    // Objects without a container, or whose first one is ignored, get no id, but their former path
    // is already noted for the objects below them.
    if (containers.empty() || containers[0]->MySaveState.ignoreSerialize) continue;
    if (containers.Count() > 1) Fail(*placed.node, "an object can hold only one saved thing");
    Node* data = ComponentData(*placed.node, container_class);
    if (!data) {
      Fail(*placed.node,
           fmt::format("{} has a {} that its data does not describe", placed.path, containers[0]->ClassName()));
      // Without data there is nowhere to write the id, so the object stays unnumbered.
      continue;
    }
    SaveState& state = containers[0]->MySaveState;
    Node& saved = Member(*data, "MySaveState");
    // Only the elevator's two fixed parts are numbered by hand, in their own scene.
    if (!state.MyID.HasData()) {
      const auto old = former.find(placed.path);
      state.MyID = {title_, ledger_.IdOf(placed.path, old == former.end() ? "" : old->second)};
    } else if (!ZellSerialization::IDIsElevatorConstant(state.MyID)) {
      Fail(*placed.node, "only the elevator's floor and seat are numbered in data; the ledger numbers all else");
    }
    // 0 and the largest number are reserved. The ledger gives out neither, so this concerns ids
    // that came from data.
    if (state.MyID.SceneID == 0 || state.MyID.SceneID == std::numeric_limits<uint32_t>::max())
      Fail(*placed.node, fmt::format("{} is no valid id", state.MyID.SceneID));
    // Two siblings of one name share a path and so get one id from the ledger, which shows up
    // here. The scene is part of the key, so equal numbers from different scenes do not clash.
    if (const auto [at, added] = taken.emplace(std::pair(state.MyID.OriginalScene, state.MyID.SceneID), placed.path);
        !added) {
      Fail(*placed.node, fmt::format("{} has the id of {}", placed.path, at->second));
    }
    state.CurrentScene = title_;
    if (state.MyID.OriginalScene == title_) authored_paths_ += fmt::format("{} {}\n", state.MyID.SceneID, placed.path);
    // The data holds the id and the scene that the save state now has, as the data layer writes those fields.
    for (const std::string_view field : {"MyID", "CurrentScene"}) {
      // Must follow the assignments above, as it dumps what the state holds at this moment.
      saved.Set(field, ClassInfo::Of(typeid(SaveState)).FindField(&state, field).Dump());
    }
  }
}

/// A hat or mask that a shipped character's feature set names is on her head when the world is new, as a thing of its
/// own: she can take it off, swap it, or lose it, and the world remembers that as it does for any hat.
void SceneSaves::PutOnWhatFeaturesWear() {
  for (const PlacedObject& placed : placed_) {
    const Ref<Character> character = placed.object->GetComponent<Character>();
    if (!character || character->MySaveState.ignoreSerialize || character->IsUserCreated()) continue;
    const CharacterFeatureSet& features = character->FeatureSet;
    const Ref<ComponentContainer> hat = placed.object->GetComponentInChildren<HatSpot>(Inactive::Include);
    const Ref<ComponentContainer> mask = placed.object->GetComponentInChildren<MaskSpot>(Inactive::Include);
    for (const auto& [id, spot] : {std::pair{features.HatID, hat}, std::pair{features.MaskID, mask}}) {
      // An id of 0 or a missing spot means that there is nothing to put on, and is no fault.
      if (id == 0 || !spot) continue;
      const Ref<CharacterFeatureHub> hub = CharacterFeatureHub::GetSharedInstance();
      // A missing hub, asset, path or template falls through as null or empty to the one check
      // below, which reports it.
      const auto asset = hub ? hub->GetCharacterFeature(id).As<CharacterFeatureItemAsset>() : nullptr;
      const std::string from = asset ? asset->PrefabReference.GetPath() : std::string();
      const Ref<GameObject> original = from.empty() ? nullptr : Resources::Load<GameObject>(from);
      if (!original) {
        Fail(*placed.node, fmt::format("the feature {} names no hat or mask to wear", id));
        continue;
      }
      const Ref<GameObject> worn = Instantiate(original, spot->GetObject());
      // The name becomes part of the path in the ledger, so it has to be the template's own for
      // the id to be found again in the next bake.
      worn->SetName(original->Name());
      const Ref<ComponentContainer> container = worn->GetComponent<ComponentContainer>();
      if (!container) {
        Fail(*placed.node, fmt::format("{} is nothing that can be worn", from));
        continue;
      }
      // Its parts are saved with it, under paths as if it had been placed there.
      for (const Ref<ComponentContainer>& part : worn->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
        if (part->MySaveState.ignoreSerialize) continue;
        std::string path = placed.path;
        List<std::string> names;
        for (Ref<GameObject> above = part->GetObject(); above != placed.object; above = above->Parent()) {
          // Walking upwards and inserting at the front gives the names from the top down. A Cap on
          // the Spot of Porch/Ada gets the path "Porch/Ada/Spot/Cap".
          names.Insert(0, above->Name());
        }
        for (const std::string& name : names) path += "/" + name;
        part->MySaveState.MyID = {title_, ledger_.IdOf(path)};
        part->MySaveState.CurrentScene = title_;
        authored_paths_ += fmt::format("{} {}\n", part->MySaveState.MyID.SceneID, path);
      }
      // Worn things have no node and are not in placed_, so NoteTemplates finds them through this
      // list.
      worn_.Add({container, from});
    }
  }
}

void SceneSaves::FileCharacters() {
  for (const PlacedObject& placed : placed_) {
    const Ref<Character> character = placed.object->GetComponent<Character>();
    if (!character || character->MySaveState.ignoreSerialize) continue;
    // Anything inside a character belongs to it, and is stripped with it.
    if (placed.object->Parent() && placed.object->Parent()->GetComponentInParent<Character>(Inactive::Include))
      continue;
    const CategoryID category = character->MySaveState.SideWalkCategory;
    if (category == CategoryID::None) Fail(*placed.node, "a character needs a SideWalkCategory");
    for (const Ref<ComponentContainer>& part :
         placed.object->GetComponentsInChildren<ComponentContainer>(Inactive::Include)) {
      // The whole character shares one category, including what PutOnWhatFeaturesWear has just put
      // on it.
      part->MySaveState.SideWalkCategory = category;
    }
    stripped_.insert(placed.path);
  }
}

// Adds the outermost travelling things to stripped_. One inside a stripped object needs no entry,
// since it leaves the data with that object. A base that neither travels nor lies in a stripped
// object stays in the scene.
void SceneSaves::FindTravellers() {
  for (const PlacedObject& placed : placed_) {
    const Ref<ComponentContainer> thing = placed.object->GetComponent<ComponentContainer>();
    if (!thing || thing->MySaveState.ignoreSerialize || !thing->DepthSorting.IsBase()) continue;
    // The slash keeps "Cartwheel" from counting as inside "Cart". Parents come first in placed_,
    // so an outer traveller is already listed when its contents are reached.
    const bool inside_stripped =
        std::ranges::any_of(stripped_, [&](const std::string& path) { return placed.path.starts_with(path + "/"); });
    const Ref<Item> item = thing.As<Item>();
    const bool travels = item && item->IsTransferableBetweenLocations(true);
    if (inside_stripped && !travels) {
      Fail(*placed.node, "a thing that cannot travel lies inside one that can: it would be lost");
    } else if (travels && !inside_stripped) {
      stripped_.insert(placed.path);
    }
  }
}

void SceneSaves::Check() {
  const bool location = PlaysetScene::IsScenePathLocation(path_);
  for (const PlacedObject& placed : placed_) {
    if (location) {
      for (const Ref<Component>& component : placed.object->GetComponents<Component>()) {
        if (IsButtonThatDoesNotSave(*component))
          Fail(*placed.node, fmt::format("a {} leaves a location without saving it", component->ClassName()));
      }
    }
    const Ref<ComponentContainer> container = placed.object->GetComponent<ComponentContainer>();
    if (!container || container->MySaveState.ignoreSerialize) continue;
    const bool base = container->DepthSorting.IsBase();
    if (!base && !container->GetBaseObject()) Fail(*placed.node, "a saved part needs a base object above it");
    if (const Ref<GameObject> gap = GapAbove(container))
      Fail(*placed.node, fmt::format("{} has no container, so what is saved below it is lost", gap->HierarchyName()));
    // The remaining rules concern bases alone; a part has been checked for its base and its chain
    // of containers.
    if (!base) continue;
    if (!placed.object->ActiveInHierarchy()) Fail(*placed.node, "a saved base object must be active in the scene");
    if (!container->DepthSorting.SortArea) Fail(*placed.node, "a base object needs a SortArea");
    if (!placed.object->TemplatePath().empty()) CheckTemplate(placed);
    if (stripped_.contains(placed.path)) CheckOverrides(placed);
  }
}

void SceneSaves::CheckTemplate(const PlacedObject& placed) {
  const Ref<GameObject> original = Resources::Load<GameObject>(placed.object->TemplatePath());
  if (!original) return;
  List<std::string> here, there;
  SavedParts(placed.object, "", here);
  SavedParts(original, "", there);
  // The lists hold path, class and order, so the same parts in another order count as a difference
  // too.
  if (here == there) return;
  Fail(*placed.node, fmt::format("its saved parts differ from those of {}: [{}] instead of [{}]",
                                 placed.object->TemplatePath(), Join(here, ", "), Join(there, ", ")));
}

void SceneSaves::CheckOverrides(const PlacedObject& placed) {
  const std::string& from = placed.object->TemplatePath();
  const auto original = composed_.resources.find(from);
  // Characters are in stripped_ as well, so they too must be placed from a template that the
  // composed data holds.
  if (from.empty() || original == composed_.resources.end()) {
    return Fail(*placed.node, "a thing that travels is made again from its template, so it must be placed from one");
  }
  // Records keep the place and the saved fields; whatever else differs is lost on the way.
  const Node mine = WithoutSavedFields(*placed.node), theirs = WithoutSavedFields(original->second);
  for (const Node::Entry& entry : mine.Entries()) {
    const Node* shipped = theirs.Find(entry.Key);
    // Values are compared in packed form. A key that the template lacks counts as different, and a
    // change anywhere below is reported under "children" as a whole.
    if (shipped && entry.Value.Pack() == shipped->Pack()) continue;
    Fail(*placed.node,
         fmt::format("'{}' differs from {}, but no record keeps it: make a template of this variant", entry.Key, from));
  }
}

void SceneSaves::NoteTemplates(ScenePrefabPathLookup& table) {
  for (const PlacedObject& placed : placed_) {
    const Ref<PlaysetObject> thing = placed.object->GetComponent<PlaysetObject>();
    if (!thing || thing->MySaveState.ignoreSerialize || !thing->DepthSorting.IsBase()) continue;
    if (placed.object->TemplatePath().empty()) continue;
    table.AddPlacedObject(thing->ID().SceneID, placed.object->TemplatePath());
  }
  // These pairs of id and template complete the table with what no scene data describes.
  for (const auto& [worn, from] : worn_) table.AddPlacedObject(worn->ID().SceneID, from);
}

// Removes the nodes whose path is in stripped_, building paths as PairWithData does so that the
// two match. Node pointers in placed_ must not be used afterwards. A second call finds nothing
// more to remove.
void SceneSaves::Strip() {
  const auto strip = [&](auto& self, Node& node, const std::string& above) -> void {
    Node* children = node.Find("children");
    if (!children) return;
    // Removal comes before the descent, so the walk does not enter subtrees that are gone.
    children->Items().RemoveIf([&](const Node& child) { return stripped_.contains(above + child.At("name").Text()); });
    for (Node& child : children->Items()) self(self, child, above + child.At("name").Text() + "/");
  };
  strip(strip, scene_.data, "");
}

// Loads the stripped data once as a trial, because what remains may still need something that was
// taken out. With nothing stripped there is nothing new to try.
void SceneSaves::CheckStrippedScene() {
  if (stripped_.empty()) return;
  try {
    // The trial objects are destroyed at once, so they do not stay beside the scene that is
    // already loaded.
    for (const Ref<GameObject>& root : Loader::LoadRoots(scene_.data)) DestroyImmediate(root);
  } catch (const std::exception& fault) {
    bake_.Report(BakeError(
        bake_.Content() / (scene_.source + ".yaml"),
        fmt::format("without what travels and the characters, which only records bring in: {}", fault.what())));
  }
}

}  // namespace kivo::bake
