#include "characters/pets/serializable_pet.h"

#include "characters/pools/character_pool.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(Pet, Pet::SerializablePet, 28);

// A pet that a parked character carried waits inside the pool until it is loaded again, before its health and dirt.
KEPT_OBJECT_RECORD_FIELDS(Pet::SerializablePet, SerializableItem, Pet,
                          records::OnLoad([](Pet& pet) { CharacterPool::Release(*pet.GetObject()); }),
                          records::Kept(&_::serializableHealthComponent, &Pet::Health),
                          records::Kept(&_::serializableDirtComponent, &Pet::Dirtiness));

}  // namespace kivo
