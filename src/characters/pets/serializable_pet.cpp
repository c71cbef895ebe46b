#include "characters/pets/serializable_pet.h"

#include "characters/pools/character_pool.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(Pet::SerializablePet, 28);

namespace {

/// A pet that a parked character carried waits inside the pool until it is loaded again.
void LeaveThePool(Pet& pet) {
  if (!CharacterPool::HasInstance()) return;
  const Ref<GameObject> holder = CharacterPool::Instance()->ItemTransform;
  if (holder && pet.GetObject()->Parent() == holder) pet.GetObject()->SetParent(nullptr);
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(Pet::SerializablePet, SerializableItem, Pet, records::OnLoad(&LeaveThePool),
                          records::Kept(&_::serializableHealthComponent, &Pet::Health),
                          records::Kept(&_::serializableDirtComponent, &Pet::Dirtiness));

}  // namespace kivo
