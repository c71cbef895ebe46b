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
  /// Such an area takes the size of what its object shows whenever a drop is tested: the parts' art is built
  /// after the targets are made.
  void SetAreaMatchesBounds(bool matches) { areaMatchesBounds = matches; }
  void MatchAreaToBounds();
  void SetCharacterFeatureCategory(CharacterFeatureCategoryEnum category) { characterFeatureCategory = category; }
  Ref<CollisionArea> GetArea() const { return area; }

 protected:
  void Awake() override { ValidateCollisionArea(); }
  void OnValidate() override { ValidateCollisionArea(); }
  void OnEnable() override { Subscribed.Join(targetsInScene, this); }

 private:
  void ValidateCollisionArea();

  static inline List<Ref<CharacterFeatureDragDropTarget>> targetsInScene;
  CharacterFeatureCategoryEnum characterFeatureCategory = CharacterFeatureCategoryEnum::Blush;
  Ref<CollisionArea> area;
  bool areaMatchesBounds = false;
};

}  // namespace kivo
