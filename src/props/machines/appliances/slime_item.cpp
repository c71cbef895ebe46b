/*
 * Gives a slime item one of three shapes, each with its own graphics and collision area. Attaching
 * and detaching choose the shape through ChangeShape, and Start applies initializeWithShape the
 * same way. ChangeShape shows the matching graphics and copies the matching area's box into
 * dynamicallySetArea, so that one area can serve all the shapes.
 */
#include "props/machines/appliances/slime_item.h"

#include "characters/spots/mask_spot.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(SlimeItem, Item, initializeWithShape, normalGraphics, containedGraphics, smearedOnFaceGraphics,
                   normalArea, containedArea, smearedOnFaceArea, dynamicallySetArea);

namespace {

/// Gives `target` the box of `source`, wherever the two sit.
void CopyBox(const CollisionArea& source, CollisionArea& target) {
  const Bounds bounds = source.GetBounds();
  const Ref<GameObject> space = target.GetObject();
  const Vector3 center = space->InverseTransformPoint(bounds.center);
  const Vector3 scale = space->LossyScale();
  // Turns a world size into the target's local size: 2 wide at scale -0.5 becomes 4. The sign is
  // dropped because a mirrored object still needs a positive size, and a zero scale leaves the
  // size as it is rather than divide by zero.
  const auto local = [](float size, float by) { return by == 0 ? size : size / std::abs(by); };
  const Vector2 size = {local(bounds.size.x, scale.x), local(bounds.size.y, scale.y)};
  target.BoxTestRect.Size = size;
  // BlPos is the lower left corner: centre (1, 1) and size (4, 2) give (-1, 0).
  target.BoxTestRect.BlPos = Vector2{center.x, center.y} - size * 0.5f;
}

}  // namespace

void SlimeItem::Start() {
  Item::Start();
  ChangeShape(initializeWithShape);
}

void SlimeItem::OnAttachTo(Ref<ComponentContainer> newParent) {
  Item::OnAttachTo(newParent);
  // A MaskSpot wins over the tag test; a parent that is neither leaves the shape unchanged.
  if (newParent.Is<MaskSpot>()) {
    ChangeShape(ShapeEnum::SmearedOnFace);
  } else if (newParent && newParent->AcceptableTagsBehaviour &&
             newParent->AcceptableTagsBehaviour->AcceptableTags.Contains(Tag::Slime)) {
    ChangeShape(ShapeEnum::Contained);
  }
}

void SlimeItem::OnDetachFrom(Ref<ComponentContainer> oldParent) {
  Item::OnDetachFrom(oldParent);
  ChangeShape(ShapeEnum::Normal);
}

void SlimeItem::ChangeShape(ShapeEnum shape) {
  Ref<CollisionArea> area;
  switch (shape) {
    case ShapeEnum::Normal: area = normalArea; break;
    case ShapeEnum::Contained: area = containedArea; break;
    case ShapeEnum::SmearedOnFace: area = smearedOnFaceArea; break;
    default: Raise("Specified argument was out of the range of valid values. (Parameter 'shape')");
  }
  if (normalGraphics) normalGraphics->SetActive(shape == ShapeEnum::Normal);
  if (containedGraphics) containedGraphics->SetActive(shape == ShapeEnum::Contained);
  if (smearedOnFaceGraphics) smearedOnFaceGraphics->SetActive(shape == ShapeEnum::SmearedOnFace);
  if (area && dynamicallySetArea) CopyBox(*area, *dynamicallySetArea);
}

}  // namespace kivo
