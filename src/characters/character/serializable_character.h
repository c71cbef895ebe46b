#pragma once

#include "characters/character/character.h"
#include "core/playset_object/serializable_playset_object.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// What the world remembers of a character, and the rules for where it lives: in a location, or on the sidewalk.
class Character::SerializableCharacter : public kivo::SerializablePlaysetObject {
 public:
  HealthComponent::SerializableHealthComponent serializableHealthComponent;
  double InteractedWithTimeStamp = 0;
  /// Set by the repair of a save that has lost the character's clothes.
  bool ShouldSpawnDefaultClothes = false;
  AgeSetting Age = AgeSetting::None;

  DECLARE_KEPT_OBJECT_RECORD();
  bool ShouldSpawn() override;
  Ref<GameObject> SpawnInstance() override;
  void UpdateSceneAndSideWalkCategory() override;

  bool IsUserCreated() const { return serializableSaveState.SideWalkCategory == CategoryID::UserCreated; }
  bool IsUserCreatedWithoutSaveData() const;
  /// Negative when this one was played with more recently.
  int CompareTo(const SerializableCharacter& other) const;

 private:
  /// Whether a save takes what the character is now.
  bool IsCaptured(const Character& character) const;
  /// Where a loaded character lives, and the clothes that a repaired save asked for.
  void TakeItsPlace(Character& character) const;
  void PutOnDefaultClothes(Character& character) const;
  bool BelongsOnSidewalk(const Character& character) const;
  /// Saving files the character on the street view: it rests on nothing there.
  void FileOnSidewalk(Character& character);
};

}  // namespace kivo
