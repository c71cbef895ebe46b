#pragma once

#include "engine/base/list.h"
#include "engine/math/geometry.h"
#include "engine/physics/outline.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// A flat shape that casts can hit while it is enabled. It follows its object at once, and answers even when disabled.
class Collider : public Behaviour {
 public:
  Vector2 Offset;

  /// Without depth, at the object's z.
  Bounds WorldBounds() const;
  bool OverlapPoint(Vector2 world_point) const;
  /// The point itself when it is inside.
  Vector2 ClosestPoint(Vector2 world_point) const;
  /// Valid until the next call on this collider.
  Outline WorldOutline() const;

  /// The enabled ones, in order of enabling.
  static const List<Collider*>& All();

 protected:
  void OnEnable() override;

  /// In the object's own space, without Offset.
  virtual void GetCorners(List<Vector2>& corners) const = 0;

 private:
  mutable List<Vector2> outline_;
};

/// A rectangle around Offset.
class BoxCollider : public Collider {
 public:
  Vector2 Size = Vector2::One();

 protected:
  void GetCorners(List<Vector2>& corners) const override;
};

/// A closed outline, which may be concave.
class PolygonCollider : public Collider {
 public:
  List<Vector2> Points;

 protected:
  void GetCorners(List<Vector2>& corners) const override;
};

}  // namespace kivo
