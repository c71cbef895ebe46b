#pragma once

#include "engine/scene/behaviour.h"
#include "world/health/health_component.h"

namespace kivo {

/// The places on a body where the signs of an illness appear.
class BodyPartsCache : public Behaviour {
 public:
  Ref<GameObject> Body;
  Ref<GameObject> BackClothes;
  Ref<GameObject> Butt;
  Ref<GameObject> Face;
  Ref<GameObject> Mouth;
  Ref<GameObject> Nose;

  Ref<GameObject> GetBodyPart(HealthComponent::BodyParts bodypart) const;
};

}  // namespace kivo
