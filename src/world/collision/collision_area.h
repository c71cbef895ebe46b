#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "world/collision/shapes.h"

namespace kivo {

enum class AreaTestType { NONE, RADIUS, BOX };

/// The box or circle by which a thing is touched, stands on the ground, is sorted or notices others.
class CollisionArea : public Component {
 public:
  using AreaTestType = kivo::AreaTestType;
  enum class ResizeModeEnum { Default, BottomRight, TopLeft, BottomLeft };

  static constexpr Color COLOR_TOUCH{0, 0.5f, 1, 0.3f};
  static constexpr Color COLOR_ALTTOUCH{0, 0.7f, 0.8f, 0.3f};
  static constexpr Color COLOR_DEPTH{0.74f, 0, 1, 0.3f};
  static constexpr Color COLOR_BLOCKER{0.94f, 0.25f, 0, 0.3f};
  static constexpr Color COLOR_WORLDCOLLISION{0, 1, 0.12f, 0.3f};
  static constexpr Color COLOR_CONTAINERDETECTION{1, 0.68f, 0, 0.3f};
  static constexpr Color COLOR_MOUTHDETECTION{1, 0, 0.8f, 0.3f};

  AreaTestType TestType = AreaTestType::BOX;
  Rectangle BoxTestRect;
  Circle RadiusTestCircle;
  std::string AreaName = "CollisionArea";

  // Hints for editing tools.
  Color AreaColor = COLOR_TOUCH;
  bool isHorizontallyEditable = true;
  bool isVerticallyEditable = true;
  bool GraphicEditingEnabled = true;
  ResizeModeEnum ResizeMode = ResizeModeEnum::Default;

  bool Contains(Vector3 world_point) const;
  /// As Contains, with a box grown about its middle to at least `least` world units each way, after every scale.
  bool ContainsAtLeast(Vector3 world_point, float least) const;
  bool Touches(const Ref<CollisionArea>& other) const;

  /// A box's bottom left, bottom right, top left and top right; a circle's left, right, top and bottom. Null once the
  /// area is gone.
  const std::array<Vector2, 4>* GetWorldPositions() const;
  Vector2 GetRightmostWorldPoint() const;
  Vector2 GetLeftmostWorldPoint() const;
  Vector2 GetTopWorldPoint() const;
  Vector2 GetBottomWorldPoint() const;
  Vector2 GetTopRightWorldPoint() const;
  Vector2 GetTopLeftWorldPoint() const;
  Vector2 GetBottomRightWorldPoint() const;
  Vector2 GetBottomLeftWorldPoint() const;
  Vector2 GetTopCenterWorldPoint() const;
  Vector2 GetBottomCenterWorldPoint() const;
  Vector2 GetWorldCenter() const;
  float GetWorldWidth() const;
  float GetWorldHeight() const;
  Vector2 GetWorldSize() const { return {GetWorldWidth(), GetWorldHeight()}; }
  Bounds GetBounds() const;
  Vector2 GetOffsetToBottom() const;
  float GetScreenWidth(const Ref<Camera>& camera) const;
  float GetScreenHeight(const Ref<Camera>& camera) const;

  Vector2 GetLocalSize() const;
  float GetWidth() const { return GetLocalSize().x; }
  float GetHeight() const { return GetLocalSize().y; }
  /// The local centre.
  Vector2 GetTransformOffset() const;
  Vector2 GetLocalBottomLeft() const { return BoxTestRect.BottomLeftPosition(); }
  Vector2 GetLocalTopRight() const { return BoxTestRect.TopRightPosition(); }
  /// The point flipped as the object's own scale flips it.
  Vector2 GetNegativeScaleCheckedPoint(Vector2 point) const;

  void SetWidth(float width);
  void SetHeight(float height);
  /// A circle takes the larger side as its radius, not as its diameter.
  void SetSize(Vector2 size);
  void SetSizeToBounds(const Bounds& bounds);
  void CloneFrom(const Ref<CollisionArea>& other);

  /// Raises for an empty set.
  static float LowestYInSet(const List<Ref<CollisionArea>>& areas);
  static bool LineSegmentIntersection(Vector2 point1, Vector2 point2, Vector2 otherPoint1, Vector2 otherPoint2);
  static bool LineSegmentCircleIntersection(Vector2 point1, Vector2 point2, Vector2 circleCenter, float circleRadius);

 private:
  bool IsUnrotated() const;
  bool IsUnrotatedBox() const { return TestType == AreaTestType::BOX && IsUnrotated(); }
  Vector2 ToWorld(Vector2 local) const;
  Vector2 ToLocal(Vector2 world) const;
  Vector2 WorldCorner(Vector2 local) const { return ToWorld(GetNegativeScaleCheckedPoint(local)); }
  Vector2 FarthestTowards(Vector2 direction) const;
  bool BoxTouchesBox(const CollisionArea& other) const;
  bool BoxTouchesCircle(const CollisionArea& circle) const;

  mutable std::array<Vector2, 4> worldPositions;
};

/// An area's shape on its own, for pooled characters and clothes that take on another look.
struct CollisionAreaValues {
  Rectangle BoxRect;
  Circle RadiusTestCircle;
  AreaTestType TestType = AreaTestType::BOX;

  void SaveCollisionAreaValues(const Ref<CollisionArea>& area);
  void LoadCollisionAreaValues(const Ref<CollisionArea>& area) const;
};

}  // namespace kivo
