#pragma once

#include "characters/pets/pet.h"
#include "core/items/serializable_item.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// What the world remembers of a pet: an item, with its diseases and its dirt.
class Pet::SerializablePet : public Item::SerializableItem {
 public:
  HealthComponent::SerializableHealthComponent serializableHealthComponent;
  DirtComponent::SerializableDirtComponent serializableDirtComponent;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
