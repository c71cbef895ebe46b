/*
 * Works out where a box or circle lies in the world from its object's transform, and answers with
 * extreme points, corners, sizes and bounds. GetWorldPositions turns the shape into four points in
 * an array that the area reuses, and FarthestTowards picks among them; an unrotated box goes
 * straight to one corner instead. The corner, edge centre and bounds queries are put together from
 * those extremes. Saving, loading and cloning a shape share one table of fields.
 */
#include "world/collision/collision_area.h"

#include <tuple>
#include <utility>

#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"

namespace kivo {
namespace {

// A length in the world as a share of half the screen.
Vector2 Project(const Camera& camera, Vector2 size) {
  const Matrix4 view = camera.GetObject()->WorldToLocal();
  const Vector4 point = camera.ProjectionMatrix() * Vector4(size.x * view(0, 0), size.y * view(1, 1), 0, 1);
  return Vector2(point.x, point.y) / -point.z;
}

}  // namespace

REGISTER_COMPONENT(CollisionArea, Component, TestType, BoxTestRect, RadiusTestCircle, AreaName, AreaColor,
                   isHorizontallyEditable, isVerticallyEditable, GraphicEditingEnabled, ResizeMode);

bool CollisionArea::IsUnrotated() const { return GetObject()->Rotation() == Quaternion::Identity(); }
Vector2 CollisionArea::ToWorld(Vector2 local) const { return GetObject()->TransformPoint(local); }
Vector2 CollisionArea::ToLocal(Vector2 world) const { return GetObject()->InverseTransformPoint(world); }

Vector2 CollisionArea::GetNegativeScaleCheckedPoint(Vector2 point) const {
  const Vector3 scale = GetObject()->LocalScale();
  return {point.x * Sign(scale.x), point.y * Sign(scale.y)};
}

const std::array<Vector2, 4>* CollisionArea::GetWorldPositions() const {
  if (!IsAlive()) return nullptr;
  if (TestType == AreaTestType::RADIUS) {
    const auto& [center, radius] = RadiusTestCircle;
    worldPositions = {ToWorld(center - Vector2(radius, 0)), ToWorld(center + Vector2(radius, 0)),
                      ToWorld(center + Vector2(0, radius)), ToWorld(center - Vector2(0, radius))};
  } else if (TestType == AreaTestType::BOX) {
    worldPositions = {ToWorld(BoxTestRect.BottomLeftPosition()), ToWorld(BoxTestRect.BottomRightPosition()),
                      ToWorld(BoxTestRect.TopLeftPosition()), ToWorld(BoxTestRect.TopRightPosition())};
  }
  // This is the area's own array, which later calls fill again, including those made inside
  // queries such as GetTopWorldPoint. Copy the points to keep them.
  return &worldPositions;
}

Vector2 CollisionArea::FarthestTowards(Vector2 direction) const {
  GetWorldPositions();
  // The largest dot product wins: towards the left, (-1, 0), points at x = 1 and x = 4 score -1
  // and -4, so x = 1 is chosen. On a tie the first in the array is returned, so rely on the
  // coordinate along the direction and not on the other one.
  return *std::ranges::max_element(worldPositions, {}, [&](Vector2 point) { return Dot(point, direction); });
}

Vector2 CollisionArea::GetRightmostWorldPoint() const {
  // Any corner on the right edge would give the same x; the y is merely that of the corner picked.
  return IsUnrotatedBox() ? WorldCorner(BoxTestRect.BottomRightPosition()) : FarthestTowards(Vector2::Right());
}

Vector2 CollisionArea::GetLeftmostWorldPoint() const {
  return IsUnrotatedBox() ? WorldCorner(BoxTestRect.BottomLeftPosition()) : FarthestTowards(Vector2::Left());
}

Vector2 CollisionArea::GetTopWorldPoint() const {
  return IsUnrotatedBox() ? WorldCorner(BoxTestRect.TopLeftPosition()) : FarthestTowards(Vector2::Up());
}

Vector2 CollisionArea::GetBottomWorldPoint() const {
  return IsUnrotatedBox() ? WorldCorner(BoxTestRect.BottomLeftPosition()) : FarthestTowards(Vector2::Down());
}

// Joins two extremes into a corner of the upright rectangle around the shape, which need not touch
// the shape. A square of side 2 centred on the origin and turned by 45 degrees has extremes of
// about 1.41, so this gives (1.41, 1.41).
Vector2 CollisionArea::GetTopRightWorldPoint() const { return {GetRightmostWorldPoint().x, GetTopWorldPoint().y}; }
Vector2 CollisionArea::GetTopLeftWorldPoint() const { return {GetLeftmostWorldPoint().x, GetTopWorldPoint().y}; }

Vector2 CollisionArea::GetBottomRightWorldPoint() const {
  return {GetRightmostWorldPoint().x, GetBottomWorldPoint().y};
}

Vector2 CollisionArea::GetBottomLeftWorldPoint() const { return {GetLeftmostWorldPoint().x, GetBottomWorldPoint().y}; }

Vector2 CollisionArea::GetTopCenterWorldPoint() const {
  return {(GetLeftmostWorldPoint().x + GetRightmostWorldPoint().x) / 2, GetTopWorldPoint().y};
}

Vector2 CollisionArea::GetBottomCenterWorldPoint() const {
  return {(GetLeftmostWorldPoint().x + GetRightmostWorldPoint().x) / 2, GetBottomWorldPoint().y};
}

Vector2 CollisionArea::GetWorldCenter() const { return ToWorld(GetTransformOffset()); }

float CollisionArea::GetWorldWidth() const {
  // Abs keeps the width positive on a mirrored object: a local width of 3 under a scale of -2
  // gives 6. Once rotated, the width is the span between the extreme points instead.
  if (IsUnrotated()) return GetWidth() * Abs(GetObject()->LossyScale().x);
  return Abs(GetRightmostWorldPoint().x - GetLeftmostWorldPoint().x);
}

float CollisionArea::GetWorldHeight() const {
  if (IsUnrotated()) return GetHeight() * Abs(GetObject()->LossyScale().y);
  return Abs(GetTopWorldPoint().y - GetBottomWorldPoint().y);
}

Bounds CollisionArea::GetBounds() const {
  // Starts as a box of no size at one corner, then grows to take in the opposite one.
  Bounds bounds(GetBottomLeftWorldPoint(), Vector3::Zero());
  bounds.Encapsulate(GetTopRightWorldPoint());
  return bounds;
}

// The y is the useful part. The x belongs to whichever point was found lowest, which for an
// unrotated box is a bottom corner and not the middle.
Vector2 CollisionArea::GetOffsetToBottom() const { return GetBottomWorldPoint() - Position().XY(); }

float CollisionArea::GetScreenWidth(const Ref<Camera>& camera) const {
  // Project gives a share of half the screen, hence the division by 2: a share of 0.5 on a screen
  // 1000 pixels wide is 250 pixels.
  return Project(*camera, {GetWorldWidth(), 0}).x * Screen::Size().x / 2;
}

float CollisionArea::GetScreenHeight(const Ref<Camera>& camera) const {
  return Project(*camera, {0, GetWorldHeight()}).y * Screen::Size().y / 2;
}

Vector2 CollisionArea::GetLocalSize() const {
  if (TestType == AreaTestType::BOX) return BoxTestRect.Size;
  return TestType == AreaTestType::RADIUS ? Vector2::One() * (2 * RadiusTestCircle.Radius) : Vector2::Zero();
}

Vector2 CollisionArea::GetTransformOffset() const {
  if (TestType == AreaTestType::BOX) return BoxTestRect.Center();
  return TestType == AreaTestType::RADIUS ? RadiusTestCircle.Center : Vector2::Zero();
}

void CollisionArea::SetWidth(float width) {
  if (TestType == AreaTestType::BOX) BoxTestRect.Size.x = width;
  // A circle has one radius for both sides, so the last call wins: SetWidth(4) and then
  // SetHeight(6) leave a radius of 3 and a width of 6.
  if (TestType == AreaTestType::RADIUS) RadiusTestCircle.Radius = width / 2;
}

void CollisionArea::SetHeight(float height) {
  if (TestType == AreaTestType::BOX) BoxTestRect.Size.y = height;
  if (TestType == AreaTestType::RADIUS) RadiusTestCircle.Radius = height / 2;
}

void CollisionArea::SetSize(Vector2 size) {
  if (TestType == AreaTestType::BOX) BoxTestRect.Size = size;
  if (TestType == AreaTestType::RADIUS) RadiusTestCircle.Radius = Max(size.x, size.y);
}

void CollisionArea::SetSizeToBounds(const Bounds& bounds) {
  const Vector3 scale = GetObject()->LossyScale();
  // Turns world units into local ones: bounds 6 wide under a scale of 2 give a box 3 wide. Both
  // scales divide, so neither may be zero.
  BoxTestRect = {GetObject()->InverseTransformPoint(bounds.Min()), {bounds.size.x / scale.x, bounds.size.y / scale.y}};
}

float CollisionArea::LowestYInSet(const List<Ref<CollisionArea>>& areas) {
  // Without this, an empty set would return the infinite starting value as if it were a height.
  if (areas.empty()) Raise("No areas in set!");
  float lowest = kInfinity;
  for (const Ref<CollisionArea>& area : areas) lowest = Min(lowest, area->GetBottomWorldPoint().y);
  return lowest;
}

namespace {

// An area's shape, each part as its place in the values and in the area.
constexpr std::tuple kShape{std::pair{&CollisionAreaValues::BoxRect, &CollisionArea::BoxTestRect},
                            std::pair{&CollisionAreaValues::RadiusTestCircle, &CollisionArea::RadiusTestCircle},
                            std::pair{&CollisionAreaValues::TestType, &CollisionArea::TestType}};

// How the area shows while it is edited.
constexpr std::tuple kLooks{&CollisionArea::AreaColor, &CollisionArea::AreaName, &CollisionArea::GraphicEditingEnabled};

}  // namespace

void CollisionArea::CloneFrom(const Ref<CollisionArea>& other) {
  // Both sides are areas here, so just the area's half of each pair in kShape is used. The
  // per-axis editing flags and ResizeMode are not copied.
  CopyInto(*this, *other, SecondSides(kShape));
  CopyInto(*this, *other, kLooks);
}

void CollisionAreaValues::SaveCollisionAreaValues(const Ref<CollisionArea>& area) { CopyInto(*this, *area, kShape); }

// Runs the same table the other way, so a field added to kShape is saved, loaded and cloned alike.
void CollisionAreaValues::LoadCollisionAreaValues(const Ref<CollisionArea>& area) const {
  CopyBack(*this, *area, kShape);
}

}  // namespace kivo
