#pragma once

#include "core/items/item.h"

namespace kivo {

class CollisionArea;

/// A blob of slime that pools in a slime bowl and smears over a face.
class SlimeItem : public Item {
 public:
  enum class ShapeEnum { Normal, Contained, SmearedOnFace };

  ShapeEnum initializeWithShape = ShapeEnum::Normal;
  Ref<GameObject> normalGraphics;
  Ref<GameObject> containedGraphics;
  Ref<GameObject> smearedOnFaceGraphics;
  Ref<CollisionArea> normalArea;
  Ref<CollisionArea> containedArea;
  Ref<CollisionArea> smearedOnFaceArea;
  /// Takes the size of the current look.
  Ref<CollisionArea> dynamicallySetArea;

  void ChangeShape(ShapeEnum shape);

  void OnAttachTo(Ref<ComponentContainer> newParent) override;
  void OnDetachFrom(Ref<ComponentContainer> oldParent) override;

 protected:
  void Start() override;
};

}  // namespace kivo
