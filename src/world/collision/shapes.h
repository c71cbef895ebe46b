#pragma once

#include "engine/math/vector.h"

namespace kivo {

class GameObject;
class Node;

/// A box in an object's own space. Its edges count as inside.
struct Rectangle {
  Vector2 BlPos{-0.5f, -0.5f};
  Vector2 Size{1, 1};

  Vector2 GetSize() const { return Size; }
  Vector2 BottomLeftPosition() const { return BlPos; }
  Vector2 BottomRightPosition() const { return BlPos + Size.WithY(0); }
  Vector2 TopLeftPosition() const { return BlPos + Size.WithX(0); }
  Vector2 TopRightPosition() const { return BlPos + Size; }
  Vector2 Center() const { return BlPos + Size * 0.5f; }
  bool Contains(Vector2 pos) const {
    return BlPos.x <= pos.x && pos.x <= BlPos.x + Size.x && BlPos.y <= pos.y && pos.y <= BlPos.y + Size.y;
  }
};

/// A circle in an object's own space. Its rim counts as inside.
struct Circle {
  Vector2 Center;
  float Radius = 0.5f;

  float GetDistSqr(Vector2 pos) const { return (pos - Center).LengthSquared(); }
  bool Contains(Vector2 pos) const { return GetDistSqr(pos) <= Radius * Radius; }
  bool Intersects(const Circle& other) const { return Circle{Center, Radius + other.Radius}.Contains(other.Center); }
  /// Moves the centre only; the radius ignores scale.
  Circle TransformToWorldSpace(const GameObject& transform) const;
};

/// [centre x, centre y, width, height], like every area in data.
void FromNode(const Node& node, Rectangle& value);
/// [x, y, radius]
void FromNode(const Node& node, Circle& value);
Node ToNode(const Rectangle& value);
Node ToNode(const Circle& value);

}  // namespace kivo
