/*
 * Lists how a character's record and the live character exchange data when saving, loading and
 * cloning. The order matters on load: BelongsOnSidewalk fills ParentSetByDerivedClass before
 * TakeItsPlace reads it, and PutOnDefaultClothes uses the clothes request before it goes back to
 * false.
 */
#include "characters/character/serializable_character.h"

#include "creator/avatars/avatar_feature_set.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_RECORD(Character, Character::SerializableCharacter, 11);

namespace {

/// The first version whose character records carry the age.
constexpr int kFirstVersionWithAge = 13;

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(
    Character::SerializableCharacter, SerializablePlaysetObject, Character,
    records::Versions(0, ZellSerialization::BINARY_VERSION_NUMBER, "Unsupported version {}"),
    records::OnSave(&_::IsCaptured), records::Kept(&_::serializableHealthComponent, &Character::Health),
    records::Kept(&_::InteractedWithTimeStamp, &Character::InteractedWithTimeStamp), &_::ShouldSpawnDefaultClothes,
    records::SavedFrom(records::Since(kFirstVersionWithAge, &_::Age),
                       [](const Character& character) -> const AgeSetting& { return character.FeatureSet.Age; }),
    records::LoadedAs(&_::Age,
                      [](const _& record, const Character& character) {
                        // A record from before version 13 has no age and stays at None, so the
                        // character's own age is used. From 13 on the saved age wins unless it is
                        // None itself.
                        return record.Age == AgeSetting::None ? character.FeatureSet.Age : record.Age;
                      }),
    records::LoadedAs(&_::ParentSetByDerivedClass, &_::BelongsOnSidewalk), records::OnLoad(&_::TakeItsPlace),
    records::OnLoad(&_::PutOnDefaultClothes), records::LoadedAs(&_::ShouldSpawnDefaultClothes, false),
    // The request is for the object that the repair found, not for copies of its record.
    records::NotCloned(&_::ShouldSpawnDefaultClothes));

}  // namespace kivo
