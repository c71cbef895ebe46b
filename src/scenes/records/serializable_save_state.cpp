#include "scenes/records/serializable_save_state.h"

#include <tuple>

#include "characters/character/character.h"
#include "core/objects/component_container.h"
#include "engine/data/field_pairs.h"
#include "engine/scene/application.h"
#include "scenes/records/kept_fields.h"

namespace kivo {
namespace {

const List<CategoryID> kOldCategories = {CategoryID::None, CategoryID::Adults, CategoryID::OldPeople,
                                         CategoryID::Kids, CategoryID::Babies, CategoryID::FantasyCharacters};

/// The bake tells what a character holds from where the thing lies; play keeps what the save state says.
bool HeldByCharacter(const SaveState& state, const ComponentContainer& container) {
  if (Application::IsPlaying()) return state.OwnedByCharacter;
  // Looking for the base object changes nothing.
  if (const_cast<ComponentContainer&>(container).GetBaseObject().Is<Character>()) return false;
  return static_cast<bool>(container.GetComponentInParent<Character>(Inactive::Include));
}

/// Files up to this version numbered the sidewalk categories differently.
constexpr int kLastVersionWithOldCategories = 12;

/// A street category. Files up to kLastVersionWithOldCategories numbered them the old way, where an unknown one is kept
/// as it stands.
struct CategoryCodec {
  static void Write(SaveDataWriter& writer, CategoryID category) {
    records::Codec<CategoryID>::Write(writer, category);
  }
  static void Read(SaveDataReader& reader, CategoryID& category) {
    records::Codec<CategoryID>::Read(reader, category);
    if (reader.Version > kLastVersionWithOldCategories) return;
    const int stored = static_cast<int>(category);
    if (kOldCategories.HasIndex(stored)) {
      category = kOldCategories[stored];
    } else {
      Log::Error("A record of {} had an unknown sidewalk category!", reader.DebugLocation);
    }
  }
  static constexpr int kLeast = records::Codec<CategoryID>::kLeast;
};

using _ = SerializableSaveState;

// Who the object is, which the record and the live save state both keep.
constexpr auto kID = records::Kept(records::Required(&_::IDComponent), &SaveState::MyID);
constexpr auto kInstantiated = records::Kept(&_::Instantiated, &SaveState::Instantiated);
constexpr auto kPrefabGUID = records::Kept(records::When(&_::Instantiated, &_::PrefabGUID), &SaveState::PrefabGUID);

// Where the object lives, which the record and the live save state keep alike: the scene whose state holds it, and its
// street category. Filing copies it between any two of them, as pairs of the record's field and the save state's.
constexpr auto kScene = records::Kept(&_::CurrentScene, &SaveState::CurrentScene);
constexpr auto kCategory =
    records::Kept(records::With<CategoryCodec>(&_::SideWalkCategory), &SaveState::SideWalkCategory);
constexpr auto kWhereItLives =
    std::make_tuple(std::pair{kScene.field.member, kScene.access}, std::pair{kCategory.field.member, kCategory.access});

}  // namespace

// The template's path is looked up again for another object or template, and by a copy.
KEPT_RECORD_FIELDS_IN(SerializableSaveState, SaveState, ComponentContainer,
                      records::SavedAs(&_::prefabPath,
                                       [](const _& record, const SaveState& state) {
                                         const bool same =
                                             record.IDComponent == state.MyID && record.PrefabGUID == state.PrefabGUID;
                                         return same ? record.prefabPath : std::string();
                                       }),
                      kID, kScene, kCategory,
                      records::Kept(&_::OwnedByCharacter, &HeldByCharacter, &SaveState::OwnedByCharacter),
                      kInstantiated, kPrefabGUID, records::NotCloned(&_::prefabPath));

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
