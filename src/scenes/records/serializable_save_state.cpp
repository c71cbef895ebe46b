#include "scenes/records/serializable_save_state.h"

#include <tuple>

#include "characters/character/character.h"
#include "core/objects/component_container.h"
#include "engine/data/field_pairs.h"
#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"

namespace kivo {
namespace {

/// Files up to this version numbered the sidewalk categories differently, in this order.
constexpr int kLastVersionWithOldCategories = 12;
const List<CategoryID> kOldCategories = {CategoryID::None, CategoryID::Adults, CategoryID::OldPeople,
                                         CategoryID::Kids, CategoryID::Babies, CategoryID::FantasyCharacters};

using _ = SerializableSaveState;

// Who the object is, which the record and the live save state both keep.
constexpr auto kID = records::Kept(records::Required(&_::IDComponent), &SaveState::MyID);
constexpr auto kInstantiated = records::Kept(&_::Instantiated, &SaveState::Instantiated);
constexpr auto kPrefabGUID = records::Kept(records::When(&_::Instantiated, &_::PrefabGUID), &SaveState::PrefabGUID);

// Where the object lives, which the record and the live save state keep alike: the scene whose state holds it, and its
// street category. Filing copies it between any two of them, as pairs of the record's field and the save state's.
constexpr auto kScene = records::Kept(&_::CurrentScene, &SaveState::CurrentScene);
constexpr auto kCategory = records::Kept(&_::SideWalkCategory, &SaveState::SideWalkCategory);
constexpr auto kWhereItLives =
    std::make_tuple(std::pair{kScene.field.member, kScene.access}, std::pair{kCategory.field.member, kCategory.access});

// Whether a character owns the object: the bake tells from where it lies; play keeps what the save state says.
constexpr auto kOwned = records::Kept(
    &_::OwnedByCharacter,
    [](const SaveState& state, const ComponentContainer& container) {
      return Application::IsPlaying() ? state.OwnedByCharacter : _::IsOwnedByCharacter(container);
    },
    &SaveState::OwnedByCharacter);

// The file's fields before the street category and after it.
constexpr auto kBeforeCategory = std::tuple{kID, kScene};
constexpr auto kAfterCategory = std::tuple{kOwned, kInstantiated, kPrefabGUID};

}  // namespace

// The template's path is looked up again for another object or template, and by a copy.
KEPT_RECORD_FIELDS_IN_OWN_READ(SerializableSaveState, SaveState, ComponentContainer,
                               records::SavedAs(&_::prefabPath,
                                                [](const _& record, const SaveState& state) {
                                                  const bool same = record.IDComponent == state.MyID &&
                                                                    record.PrefabGUID == state.PrefabGUID;
                                                  return same ? record.prefabPath : std::string();
                                                }),
                               kBeforeCategory, kCategory, kAfterCategory, records::NotCloned(&_::prefabPath));

// The object record that ends with this one has refused a version that it does not know.
SerializableSaveState SerializableSaveState::Read(SaveDataReader& reader) {
  return reader.Version <= kLastVersionWithOldCategories ? Read0(reader) : Read11(reader);
}

SerializableSaveState SerializableSaveState::Read0(SaveDataReader& reader) {
  SerializableSaveState record;
  records::ReadAll(reader, record, kBeforeCategory);
  const int32_t stored = reader.ReadInt();
  if (kOldCategories.HasIndex(stored)) {
    record.SideWalkCategory = kOldCategories[stored];
  } else {
    Log::Error("{} from {} had an unknown sidewalk category!", record.IDComponent.SceneID,
               record.IDComponent.OriginalScene);
    record.SideWalkCategory = static_cast<CategoryID>(stored);
  }
  records::ReadAll(reader, record, kAfterCategory);
  return record;
}

SerializableSaveState SerializableSaveState::Read11(SaveDataReader& reader) {
  SerializableSaveState record;
  records::ReadAll(reader, record, std::tuple{kBeforeCategory, kCategory, kAfterCategory});
  return record;
}

bool SerializableSaveState::IsOwnedByCharacter(const ComponentContainer& container) {
  // Looking for the base object changes nothing.
  if (const_cast<ComponentContainer&>(container).GetBaseObject().Is<Character>()) return false;
  return static_cast<bool>(container.GetComponentInParent<Character>(Inactive::Include));
}

// Who the object is: walked by its own entries of the table.
void SerializableSaveState::TakeIdentity(const SaveState& state) {
  records::SaveAll(*this, state, std::tuple{kID, kInstantiated, kPrefabGUID});
}

void SerializableSaveState::FileIn(const std::string& scene, CategoryID category) {
  std::apply([&](auto... field) { std::tie(this->*field...) = std::tie(scene, category); }, FirstSides(kWhereItLives));
}

void SerializableSaveState::FileLike(const SerializableSaveState& other) {
  CopyInto(*this, other, FirstSides(kWhereItLives));
}

void SerializableSaveState::FileLive(SaveState& state) const { CopyBack(*this, state, kWhereItLives); }

void SerializableSaveState::FileLiveLike(SaveState& state, const SaveState& other) {
  CopyInto(state, other, SecondSides(kWhereItLives));
}

void SerializableSaveState::FileLiveInSceneOf(SaveState& state, const SaveState& other) {
  CopyInto(state, other, std::make_tuple(std::get<0>(SecondSides(kWhereItLives))));
}

}  // namespace kivo
