// Each authored scene is loaded without playing it, to give its saved things their ids and to write the state in which
// the world ships. Runs between composing the data and writing it, since the scenes that the game loads change here.

#include <map>
#include <set>

#include "bake/bake.h"
#include "bake/data/composed_data.h"
#include "bake/files.h"
#include "bake/saves/scene_saves.h"
#include "characters/character/serializable_character.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/platform/platform_util.h"
#include "core/platform/product_info.h"
#include "creator/avatars/user_created_character_references.h"
#include "engine/base/strings.h"
#include "engine/data/class_info.h"
#include "engine/data/loader.h"
#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/paths.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"

namespace kivo::bake {
namespace {

constexpr std::string_view kBootScene = "Boot";
/// A scene's file may name the floor scene that its elevator reaches; the game reads that from the metadata hub.
constexpr std::string_view kElevatorKey = "elevator";
constexpr const char* kMetadataHub = "Data/Scenes/scene_metadata_hub";
constexpr const char* kProductSettings = "PlatformSettingsMultiplexer";

/// The street's file may say which folder of characters waits there: everyone in it who lives in no place.
constexpr std::string_view kEveryoneElseKey = "everyone_else";

void NoteTemplates(const Node& object, std::set<std::string>& templates) {
  if (const Node* from = object.Find("template")) templates.insert(from->Text());
  if (const Node* children = object.Find("children")) {
    for (const Node& child : children->Items()) NoteTemplates(child, templates);
  }
}

bool IsUserCreated(const Node& character) {
  const Node* state = character.Find("MySaveState");
  const Node* category = state ? state->Find("SideWalkCategory") : nullptr;
  return category && category->Text() == "UserCreated";
}

/// A character is one person: she lives in one place, once. Two copies would both walk the street.
void NoteResidents(const ComposedData& composed, const Node& object, const std::string& place,
                   std::map<std::string, std::string>& homes) {
  if (const Node* from = object.Find("template")) {
    const auto resource = composed.resources.find(from->Text());
    const Node* character = resource == composed.resources.end() ? nullptr : resource->second.Find("Character");
    if (character && !IsUserCreated(*character)) {
      const auto [home, isNew] = homes.emplace(from->Text(), place);
      if (!isNew) from->Fail(fmt::format("{} lives in {} already", from->Text(), home->second));
    }
  }
  if (const Node* children = object.Find("children")) {
    for (const Node& child : children->Items()) NoteResidents(composed, child, place, homes);
  }
}

void FillTheStreet(ComposedData& composed) {
  std::set<std::string> residents;
  std::map<std::string, std::string> homes;
  for (const auto& [path, scene] : composed.scenes) {
    // A test room's characters stay in the test room, as a sheet's do, and leave the world's street as it is.
    if (!PlaysetScene::IsScenePathLocation(path) || PlaysetScene::IsScenePathTestRoom(path)) continue;
    NoteTemplates(scene.data, residents);
    NoteResidents(composed, scene.data, PlaysetScene::PathToTitle(path), homes);
  }
  for (auto& [path, scene] : composed.scenes) {
    const Node* folder = scene.data.Find(kEveryoneElseKey);
    if (!folder) continue;
    if (PlaysetScene::PathToTitle(path) != PlaysetPlugin::SIDE_WALK)
      folder->Fail("only the street takes everyone else");
    const std::string prefix = folder->Text() + "/";
    scene.data.Remove(kEveryoneElseKey);
    Node* children = scene.data.Find("children");
    if (!children) children = &scene.data.Set("children", Node::MakeList());
    for (const auto& [resource, data] : composed.resources) {
      const Node* character = data.Find("Character");
      if (!resource.starts_with(prefix) || residents.contains(resource) || !character || IsUserCreated(*character))
        continue;
      Node waiting = data;
      waiting.Set("name", Node::FromText(resource.substr(resource.rfind('/') + 1)));
      waiting.Set("template", Node::FromText(resource));
      children->Items().Add(std::move(waiting));
    }
  }
}

bool IsAsset(const Node& data) {
  return std::ranges::any_of(data.Entries(), [](const Node::Entry& entry) {
    const ClassInfo* info = ClassInfo::Find(entry.Key);
    return info && info->kind == ClassInfo::Kind::Asset;
  });
}

/// The products that this build registers; the default files go to each one's folder.
List<std::string> ConfigurationIds() {
  List<std::string> ids;
  for (const Ref<ProductInfo>& info : PlatformUtil::GetAllSettings<ProductInfo>()) {
    if (!PlaysetPlugin::IsMegaApp(info) && Contains(info->Identifier, PlaysetPlugin::kProductIdentifier))
      ids.AddOnce(info->ConfigurationId);
  }
  if (ids.empty())
    Raise("{} names no product whose identifier contains {}", kProductSettings, PlaysetPlugin::kProductIdentifier);
  return ids;
}

Node MetadataHub(const std::map<std::string, std::string>& elevators, const List<std::string>& titles) {
  Node metadatas = Node::MakeList();
  for (const std::string& title : titles) {
    Node entry = Node::MakeMap();
    entry.Set("Title", Node::FromText(title));
    if (const auto elevator = elevators.find(title); elevator != elevators.end()) {
      Node floor = Node::MakeMap();
      floor.Set("Title", Node::FromText(elevator->second));
      floor.Set("IsElevator", Node::FromBool(true));
      entry.Set("ElevatorScenes", Node::MakeList({floor}));
    }
    metadatas.Items().Add(std::move(entry));
  }
  Node fields = Node::MakeMap();
  fields.Set("metadatas", std::move(metadatas));
  Node hub = Node::MakeMap();
  hub.Set("PlaysetSceneMetadataHub", std::move(fields));
  return hub;
}

Node LookupData(const PrefabPathLookup& lookup) {
  Node fields = Node::MakeMap();
  fields.Set("guidLookup", DumpFields(*lookup.guidLookup));
  Node tables = Node::MakeList();
  for (const Ref<ScenePrefabPathLookup>& table : lookup.sceneLookups) tables.Items().Add(DumpFields(*table));
  fields.Set("sceneLookups", std::move(tables));
  Node data = Node::MakeMap();
  data.Set("PrefabPathLookup", std::move(fields));
  return data;
}

/// The creator's slots are the characters of the player's own making that the studio holds, in the studio's order.
Node CreatorSlots(PlaysetScene& sidewalk) {
  const Ref<UserCreatedCharacterReferences> slots = MakeAsset<UserCreatedCharacterReferences>();
  for (const auto& [id, record] : sidewalk.GetOrPopulateOriginalStateDict()) {
    const auto* character = dynamic_cast<const Character::SerializableCharacter*>(record.get());
    if (character && character->IsUserCreated() && id.OriginalScene == PlaysetPlugin::CHARACTER_CREATOR_SCENE)
      slots->References.Add(id);
  }
  Node asset = Node::MakeMap();
  asset.Set(slots->ClassName(), DumpFields(*slots));
  return asset;
}

/// Positive and 31 bits wide, as a version code must be.
int VersionCodeOf(std::string_view everything) {
  const uint32_t bits = static_cast<uint32_t>(std::stoul(Digest(everything).substr(0, 8), nullptr, 16)) & 0x7fffffffu;
  return bits == 0 ? 1 : static_cast<int>(bits);
}

void SetVersionCode(Node& object, int code) {
  const ClassInfo& product = ClassInfo::Of(typeid(AndroidProductInfo));
  for (Node::Entry& entry : object.Entries()) {
    const ClassInfo* info = ClassInfo::Find(Split(entry.Key, '#')[0]);
    if (info && info->DerivesFrom(product)) entry.Value.Set("VersionCode", Node::FromInteger(code));
    if (entry.Key == "children") {
      for (Node& child : entry.Value.Items()) SetVersionCode(child, code);
    }
  }
}

/// The engine only logs what goes wrong while it changes scenes; here it fails the scene.
void LoadScene(const ComposedData::Scene& scene) {
  try {
    Loader::LoadRoots(scene.data);
  } catch (...) {
    SceneFault() = std::current_exception();
  }
}

/// Whatever is loaded or made here must not look like a world in play.
class OutsidePlay {
 public:
  explicit OutsidePlay(Bake& bake) {
    Application::SetPlaying(false);
    LoadingManager::IsLoadingScene = true;
    // Nothing here may read or write a player's world, nor leave copies of the shipped state in her folder.
    [[clang::no_destroy]] static const ScratchFolder data;
    Paths::SetDataFolder(data.Path());
    Paths::SetContentFolder(bake.Out());
    Resources::Rescan();
  }
  ~OutsidePlay() {
    for (const Ref<GameObject>& root : List(Scenes::Roots())) DestroyImmediate(root);
    LoadingManager::IsLoadingScene = false;
    Resources::Rescan();
  }
};

/// The elevator's floor comes out of the scene's own file before anything reads it.
std::map<std::string, std::string> TakeElevatorFloors(ComposedData& composed) {
  std::map<std::string, std::string> elevators;
  for (auto& [path, scene] : composed.scenes) {
    if (const Node* elevator = scene.data.Find(kElevatorKey)) {
      elevators[PlaysetScene::PathToTitle(path)] = elevator->Text();
      scene.data.Remove(kElevatorKey);
    }
  }
  return elevators;
}

/// Every baked resource, as the scenes will load it, and the lookup of the templates among them.
Ref<PrefabPathLookup> ProvideResources(const ComposedData& composed) {
  const Ref<PrefabPathLookup> lookup = MakeAsset<PrefabPathLookup>();
  lookup->guidLookup = MakeAsset<GUIDPrefabPathLookup>();
  for (const auto& [path, data] : composed.resources) {
    Resources::Provide(path, data);
    if (!IsAsset(data)) lookup->guidLookup->AddTemplate(path);
  }
  Resources::Provide(PrefabPathLookup::RESOURCE_PATH, lookup);
  return lookup;
}

/// Boot first, as in the game's build list; the titles in that order.
List<std::string> FillBuildList(ComposedData& composed) {
  List<std::string> titles;
  for (const bool boot : {true, false}) {
    for (auto& [path, scene] : composed.scenes) {
      if (path.ends_with(kBootScene) != boot) continue;
      Scenes::AddToBuildList(path, [authored = &scene] { LoadScene(*authored); });
      titles.Add(PlaysetScene::PathToTitle(path));
    }
  }
  return titles;
}

using MadeScenes = List<std::unique_ptr<SceneSaves>>;

/// The street's own cast lives only in the street view's state; its scene is no place to go to.
void CheckTheStreet(Bake& bake, const ComposedData& composed, const MadeScenes& scenes) {
  for (const auto& made : scenes) {
    if (!made->IsStreet()) continue;
    if (!made->State().GetOrPopulateOriginalStateDict().empty()) {
      bake.Report(BakeError(bake.Content() / (composed.scenes.at(made->Path()).source + ".yaml"),
                            "the street holds only characters and what they wear and carry"));
    }
  }
}

/// The elevator's two fixed parts stand on every floor and belong to the elevator's scene as well.
void ShareElevatorParts(const MadeScenes& scenes) {
  for (const auto& made : scenes) {
    for (const auto& [id, record] : made->State().GetOrPopulateOriginalStateDict()) {
      if (id.OriginalScene == made->Title() || !ZellSerialization::IDIsElevatorConstant(id)) continue;
      const auto owner = std::ranges::find(scenes, id.OriginalScene, [](const auto& each) { return each->Title(); });
      if (owner == scenes.end())
        Raise("{} of {} names the elevator scene {}, which does not exist", id, made->Title(), id.OriginalScene);
      (*owner)->State().PutInKivoObjectDict(record->Clone(), true);
    }
  }
}

/// Each place's shipped state for every configuration, then the street view's and the cache's; all that was written.
std::string WriteSaves(Bake& bake, const MadeScenes& scenes, const List<std::string>& configurations) {
  std::string everything;
  const auto write = [&](PlaysetScene& state) {
    const std::string bytes = ZellSerialization::EncodeScene(&state);
    everything += bytes;
    for (const std::string& configuration : configurations) {
      bake.Write(fmt::format("DefaultSaveFiles/{}/{}.default.sav", configuration, state.Title()), bytes);
    }
  };
  for (const auto& made : scenes) {
    if (made->IsStreet()) continue;
    write(made->State());
    bake.Write(fmt::format("ids/{}.ids", made->Title()), made->AuthoredPaths());
  }
  write(*PlaysetScene::SidewalkScene());
  write(*PlaysetScene::CacheScene());
  return everything;
}

void MakeDefaultSaves(Bake& bake) {
  ComposedData& composed = bake.Shared<ComposedData>();
  if (composed.scenes.empty()) return;
  const OutsidePlay outside(bake);

  const std::map<std::string, std::string> elevators = TakeElevatorFloors(composed);
  try {
    FillTheStreet(composed);
  } catch (const std::exception& fault) {
    return bake.Report(fault);
  }
  const Ref<PrefabPathLookup> lookup = ProvideResources(composed);
  List<std::string> titles = FillBuildList(composed);
  Resources::Provide(kMetadataHub, MetadataHub(elevators, titles));
  // After the build list, from which the product takes its scenes.
  const List<std::string> configurations = ConfigurationIds();

  PlaysetScene::SidewalkScene()->StartEmpty();
  PlaysetScene::CacheScene()->StartEmpty();
  MadeScenes scenes;
  for (auto& [path, scene] : composed.scenes) {
    auto& made = scenes.emplace_back(std::make_unique<SceneSaves>(bake, composed, path, scene));
    try {
      made->Make(lookup);
    } catch (const std::exception& fault) {
      // A refusal of something in the place names its line in the place's file already.
      const std::filesystem::path file = bake.Content() / (scene.source + ".yaml");
      const std::string message = fault.what();
      if (message.starts_with(file.string() + ":")) {
        bake.Report(std::runtime_error(message));
      } else {
        bake.Report(BakeError(file, message));
      }
    }
  }
  if (bake.Failed()) return;
  CheckTheStreet(bake, composed, scenes);
  if (bake.Failed()) return;
  ShareElevatorParts(scenes);

  std::string everything = WriteSaves(bake, scenes, configurations);
  for (const auto& made : scenes) {
    if (!made->IsStreet()) continue;
    composed.scenes.erase(made->Path());
    titles.Remove(made->Title());
  }
  composed.resources[kMetadataHub] = MetadataHub(elevators, titles);
  composed.resources[UserCreatedCharacterReferences::RESOURCE_PATH] = CreatorSlots(*PlaysetScene::SidewalkScene());
  composed.resources[PrefabPathLookup::RESOURCE_PATH] = LookupData(*lookup);
  // Cached copies of the shipped state are refreshed when the version code changes, so it follows all baked data.
  for (const auto& [path, data] : composed.resources) everything += path + data.Pack();
  for (const auto& [path, scene] : composed.scenes) everything += path + scene.data.Pack();
  const auto product = composed.resources.find(kProductSettings);
  if (product == composed.resources.end()) Raise("there are no {}", kProductSettings);
  SetVersionCode(product->second, VersionCodeOf(everything));
}

}  // namespace

REGISTER_BAKE_STEP("saves", 650, MakeDefaultSaves);

}  // namespace kivo::bake
