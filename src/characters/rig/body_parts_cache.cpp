/*
 * Answers the object that stands for a body part of the health component, and raises for a part
 * that has no case.
 */
#include "characters/rig/body_parts_cache.h"

#include "engine/base/enum_name.h"
#include "engine/base/error.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BodyPartsCache, Behaviour, Body, BackClothes, Butt, Face, Mouth, Nose);

Ref<GameObject> BodyPartsCache::GetBodyPart(HealthComponent::BodyParts bodypart) const {
  using Part = HealthComponent::BodyParts;
  // A member that was not assigned is returned as it is, without an error.
  switch (bodypart) {
    case Part::Body: return Body;
    case Part::Face: return Face;
    case Part::Mouth: return Mouth;
    case Part::BackClothes: return BackClothes;
    case Part::Butt: return Butt;
    case Part::Nose: return Nose;
    default: Raise("{} hasn't been properly implemented yet!", EnumName(bodypart));
  }
}

}  // namespace kivo
