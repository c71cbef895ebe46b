#include "scenes/records/serializable_save_state.h"

#include "characters/character/character.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/objects/component_container.h"
#include "engine/scene/application.h"

namespace kivo {
namespace {

const List<CategoryID> kOldCategories = {CategoryID::None, CategoryID::Adults, CategoryID::OldPeople,
                                         CategoryID::Kids, CategoryID::Babies, CategoryID::FantasyCharacters};

bool IsOwnedByCharacter(const Ref<ComponentContainer>& container) {
  if (container->GetBaseObject().Is<Character>()) return false;
  return static_cast<bool>(container->GetComponentInParent<Character>(Inactive::Include));
}

}  // namespace

void SerializableSaveState::Write(SaveDataWriter& writer) const {
  writer.WriteId(IDComponent);
  writer.WritePaletteString(CurrentScene);
  writer.WriteInt(static_cast<int32_t>(SideWalkCategory));
  writer.WriteBool(OwnedByCharacter);
  writer.WriteBool(Instantiated);
  if (Instantiated) writer.WritePaletteString(PrefabGUID);
}

void SerializableSaveState::Read0(SaveDataReader& reader) {
  Read11(reader);
  const int stored = static_cast<int>(SideWalkCategory);
  if (kOldCategories.HasIndex(stored)) {
    SideWalkCategory = kOldCategories[stored];
  } else {
    Log::Error("{} from {} had an unknown sidewalk category!", IDComponent.SceneID, IDComponent.OriginalScene);
  }
}

void SerializableSaveState::Read11(SaveDataReader& reader) {
  const std::optional<IDcomponent> id = reader.ReadID();
  if (!id) Raise("A record of {} has no id", reader.DebugLocation);
  IDComponent = *id;
  CurrentScene = reader.ReadPaletteString();
  SideWalkCategory = static_cast<CategoryID>(reader.ReadInt());
  OwnedByCharacter = reader.ReadBool();
  Instantiated = reader.ReadBool();
  if (Instantiated) PrefabGUID = reader.ReadPaletteString();
}

void SerializableSaveState::Save(const Ref<ComponentContainer>& container) {
  const SaveState& state = container->MySaveState;
  if (IDComponent != state.MyID || PrefabGUID != state.PrefabGUID) prefabPath.clear();
  IDComponent = state.MyID;
  CurrentScene = state.CurrentScene;
  PrefabGUID = state.PrefabGUID;
  SideWalkCategory = state.SideWalkCategory;
  Instantiated = state.Instantiated;
  OwnedByCharacter = Application::IsPlaying() ? state.OwnedByCharacter : IsOwnedByCharacter(container);
}

void SerializableSaveState::Load(SaveState& state) const {
  state.MyID = IDComponent;
  state.CurrentScene = CurrentScene;
  state.PrefabGUID = PrefabGUID;
  state.SideWalkCategory = SideWalkCategory;
  state.Instantiated = Instantiated;
  state.OwnedByCharacter = OwnedByCharacter;
}

SerializableSaveState SerializableSaveState::Clone() const {
  SerializableSaveState clone = *this;
  clone.prefabPath.clear();
  return clone;
}

std::string SerializableSaveState::GetPrefabPath() const {
  if (IDComponent.SceneID == 0) {
    Log::Error("Trying to get prefabpath before save state has been loaded");
    return "";
  }
  if (!prefabPath.empty()) return prefabPath;
  const Ref<PrefabPathLookup> lookup = PrefabPathLookup::GetSharedInstance();
  prefabPath = Instantiated ? lookup->GetPathForGUID(PrefabGUID) : lookup->GetPath(IDComponent);
  if (Instantiated && prefabPath.empty())
    Log::Info("could not load prefabpath for {} guid {}", IDComponent, PrefabGUID);
  return prefabPath;
}

std::string SerializableSaveState::ToString() const { return fmt::format("{}:{}", IDComponent, GetPrefabPath()); }

}  // namespace kivo
