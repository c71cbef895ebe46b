#pragma once

#include "core/playset_object/playset_object.h"

namespace kivo {

/// Puts the object at once where the move-to-pivot motion would end: its pivot point on its parent's origin. For
/// scene editing, where no routine runs.
inline void SeatPivotOnParent(const PlaysetObject& object, const Ref<GameObject>& pivot) {
  const Ref<GameObject> transform = object.GetObject();
  Vector2 point;
  if (pivot) {
    point = pivot->LocalPosition();
    if (object.ScaleComponent.Mirrored) point.x = -point.x;
  }
  transform->SetLocalPosition({-point.x, -point.y, transform->LocalPosition().z});
}

}  // namespace kivo
