#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kivo {

class CashRegister;
class Collider;
class Trash;

/// A bin or a till that the cast below a falling item met.
struct HitTrashSurface {
  Ref<kivo::Collider> Collider;
  Vector2 Point;
  Ref<Trash> TrashComponent;
  Ref<CashRegister> CashRegisterComponent;
  bool GoingUp = false;

  /// Negative when this one comes first: the higher for a falling item, the lower for a rising one.
  int CompareTo(const HitTrashSurface& other) const {
    const int order = other.Point.y < Point.y ? -1 : (other.Point.y > Point.y ? 1 : 0);
    return GoingUp ? -order : order;
  }
};

}  // namespace kivo
