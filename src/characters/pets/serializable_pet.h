#pragma once

#include "characters/pets/pet.h"
#include "core/items/serializable_item.h"

namespace kivo {

/// What the world remembers of a pet: an item, with its diseases and its dirt.
class Pet::SerializablePet : public Item::SerializableItem {
 public:
  HealthComponent::SerializableHealthComponent serializableHealthComponent;
  DirtComponent::SerializableDirtComponent serializableDirtComponent;

  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;
};

}  // namespace kivo
