#pragma once

#include "characters/face/mouth.h"
#include "core/assets/kivo_prefab_reference.h"
#include "core/audio/audio_parameters.h"
#include "core/tags/tag.h"

namespace kivo {

class Item;
class ShakeBehaviour;

/// A mouth that digests: after a rumble, the food comes out again inside a dropping.
class MirelMouth : public Mouth {
 public:
  struct FoodToPoop {
    Tag FoodCriterion{};
    KivoPrefabReference PoopPrefab;
  };
  struct FoodPoopPair {
    Ref<Item> FoodItem;
    KivoPrefabReference PoopPrefab;
  };

  List<FoodToPoop> foodToPoopTable;
  Ref<GameObject> bungholeTransform;
  AudioParameters digestionSound;
  List<Ref<ShakeBehaviour>> shakeBehaviours;

  EnumPostEatAction ReactToEating(const Ref<ComponentContainer>& thingBeingEaten) override;
  List<KivoPrefabReference> FindPossiblePoops(const Ref<Item>& itemBeingEaten) const;
  Routine _CouleUnBronzeAfterFinishedEating(List<FoodPoopPair> spawnList);
};

}  // namespace kivo
