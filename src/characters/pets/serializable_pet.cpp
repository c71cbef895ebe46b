#include "characters/pets/serializable_pet.h"

#include "characters/pools/character_pool.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(Pet::SerializablePet, 28);

OBJECT_RECORD_FIELDS(Pet::SerializablePet, SerializableItem, &_::serializableHealthComponent,
                     &_::serializableDirtComponent);

void Pet::SerializablePet::Save() {
  const Ref<Pet> pet = Live<Pet>();
  serializableHealthComponent.Save(pet->Health);
  serializableDirtComponent.Save(pet->Dirtiness);
  SerializableItem::Save();
}

void Pet::SerializablePet::Load() {
  const Ref<Pet> pet = Live<Pet>();
  // A pet that a parked character carried waits inside the pool until it is loaded again.
  if (CharacterPool::HasInstance()) {
    const Ref<GameObject> holder = CharacterPool::Instance()->ItemTransform;
    if (holder && pet->GetObject()->Parent() == holder) pet->GetObject()->SetParent(nullptr);
  }
  serializableHealthComponent.Load(pet->Health);
  serializableDirtComponent.Load(pet->Dirtiness);
  SerializableItem::Load();
}

}  // namespace kivo
