#pragma once

#include "creator/features/feature_categories.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;

/// A place on the creator's mannequin that features are dragged onto.
class CharacterFeatureDragDropTarget : public Behaviour {
 public:
  /// The targets under a point of the world, nearest first; returns whether there are any.
  static bool TryGetHitTargets(Vector2 position, List<Ref<CharacterFeatureDragDropTarget>>& hitTargets);

  CharacterFeatureCategoryEnum GetCharacterFeatureCategory() const { return characterFeatureCategory; }
  void SetCharacterFeatureCategory(CharacterFeatureCategoryEnum category) { characterFeatureCategory = category; }
  Ref<CollisionArea> GetArea() const { return area; }

 protected:
  void Awake() override { ValidateCollisionArea(); }
  void OnValidate() override { ValidateCollisionArea(); }
  void OnEnable() override { targetsInScene.Add(this); }
  void OnDisable() override { targetsInScene.Remove(this); }

 private:
  void ValidateCollisionArea();

  static inline List<Ref<CharacterFeatureDragDropTarget>> targetsInScene;
  CharacterFeatureCategoryEnum characterFeatureCategory = CharacterFeatureCategoryEnum::Blush;
  Ref<CollisionArea> area;
};

}  // namespace kivo
