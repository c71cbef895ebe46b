#include "characters/pets/serializable_pet.h"

#include "characters/pools/character_pool.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_RECORD(Pet::SerializablePet, 28);

void Pet::SerializablePet::Write(SaveDataWriter& writer) const {
  serializableHealthComponent.Write(writer);
  serializableDirtComponent.Write(writer);
  SerializableItem::Write(writer);
}

void Pet::SerializablePet::Read(SaveDataReader& reader) {
  serializableHealthComponent = HealthComponent::SerializableHealthComponent::Read(reader);
  serializableDirtComponent = DirtComponent::SerializableDirtComponent::Read(reader);
  SerializableItem::Read(reader);
}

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
