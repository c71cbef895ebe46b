/*
 * Places the owner's footprint on surfaces and decides which of them it may use. The clamp methods
 * turn a point on a collider into the transform position that puts the footprint's bottom there,
 * shifted sideways if it would hang over an edge. They return that position and leave the move to
 * the caller; where something has to be measured elsewhere, a BorrowedPose puts the transform
 * there for the length of the call. Awake has to come first, as it sets the owner and the mask
 * that later resets go back to.
 */
#include "world/collision/collision_detector.h"

#include "core/playset_object/playset_object.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/physics/physics.h"
#include "world/collision/borrowed_pose.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

// As a share of the thing's width.
constexpr float kEdgeMargin = 0.05f;

}  // namespace

REGISTER_SUBCOMPONENT(CollisionDetector, KivoComponent, GroundCollisionBox, AltWidthCollisionBox, LayerMask);

void CollisionDetector::Awake(const Ref<ComponentContainer>& container) {
  layerMaskOriginal = LayerMask;
  owner = container.As<PlaysetObject>();
  if (!owner) Raise("{} has a collision detector but is no PlaysetObject", container->Name());
  KivoComponent::Awake(container);
}

// Setting adds the given layers and clearing removes them, with the rest left alone: on mask 6,
// layers 3 give 7 or 4. Without applyToOriginal the change lasts until the next
// ResetToOriginalLayermask.
void CollisionDetector::ModifyLayermask(bool setState, bool applyToOriginal, int layersToChange) {
  const auto change = [&](int& mask) { mask = setState ? mask | layersToChange : mask & ~layersToChange; };
  change(LayerMask);
  if (applyToOriginal) change(layerMaskOriginal);
}

bool CollisionDetector::IsInLayerMask(const Ref<GameObject>& object, int mask) {
  return IsInLayerMask(1 << object->Layer(), mask);
}

bool CollisionDetector::IsAllowedToAttach(const Ref<ComponentContainer>& attachToCC) const {
  const Ref<WorldSurface> surface = attachToCC.As<WorldSurface>();
  if (surface && !surface->IsAllowedToAttach(owner)) return false;
  const Ref<TagBehaviour> tags = owner->TagBehaviour;
  // A set of accepted tags decides alone, and an owner without tags fails it. The refused tags
  // matter just when there is no accepted set, and there an owner without tags passes.
  if (const auto& accepted = attachToCC->AcceptableTagsBehaviour) {
    return tags && tags->MatchesTagInSet(accepted->AcceptableTags);
  }
  const auto& refused = attachToCC->UnAcceptableTagsBehaviour;
  return !refused || !tags || !tags->MatchesTagInSet(refused->UnAcceptableTags);
}

Vector3 CollisionDetector::GetClampedPosition(const Ref<Collider>& collider, Vector2 point,
                                              const Ref<CollisionArea>& area, bool isMirrored) const {
  return GetNonStrictClampedPosition(collider, point, kEdgeMargin, area, isMirrored);
}

Vector3 CollisionDetector::GetClampedPositionOverrideX(const Ref<Collider>& collider, Vector2 point,
                                                       const Ref<CollisionArea>& area) const {
  // The clamping starts from the transform's x and ignores point.x, so the transform has to stand
  // at that x while it is measured.
  const BorrowedPose moved(*MyTransform, MyTransform->Position().WithX(point.x));
  return GetClampedPosition(collider, point, area);
}

// Takes only the height from the point; x starts at the transform and changes if the footprint
// passes an edge. With a footprint from 9 to 11, a wider collider that ends at 10.5 and an offset
// of 0.05, the shift is 0.1 + 0.5, so the footprint ends at 10.4.
Vector3 CollisionDetector::GetNonStrictClampedPosition(const Ref<Collider>& collider, Vector2 point, float offset,
                                                       const Ref<CollisionArea>& area, bool isMirrored) const {
  const CollisionArea& footprint = *(area ? area : GroundCollisionBox);
  float near = footprint.GetLeftmostWorldPoint().x;
  float far = footprint.GetRightmostWorldPoint().x;
  if (isMirrored) std::swap(near, far);
  const Bounds bounds = collider->WorldBounds();
  const float width = footprint.GetWorldWidth();
  const float right_shift = width * offset + Abs(bounds.Max().x - far);
  const float left_shift = width * offset + Abs(bounds.Min().x - near);

  float x = MyTransform->Position().x;
  if (width > bounds.size.x) {
    // Too wide to fit: it hangs over on both sides.
    if (far < bounds.Max().x) {
      // Leaves the far edge one margin past the collider: at an offset of 0.05, a footprint from
      // -1.5 to 0.5 over a collider from 0 to 1 moves by 0.1 + 0.5 and spans -0.9 to 1.1.
      x += right_shift;
    } else if (near > bounds.Min().x) {
      x -= left_shift;
    }
  } else if (far > bounds.Max().x) {
    x -= right_shift;
  } else if (near < bounds.Min().x) {
    x += left_shift;
  }
  return {x, point.y + GetOffsetYToTransformWorldPosY(0, area), 0};
}

// How far the transform is above the area's bottom: at y 5 with the bottom at 4.2 it is 0.8, which
// callers add to the height of a surface.
float CollisionDetector::GetOffsetYToTransformWorldPosY(float /*currentPosY*/, const Ref<CollisionArea>& area) const {
  return MyTransform->Position().y - (area ? area : GroundCollisionBox)->GetBottomWorldPoint().y;
}

Vector3 CollisionDetector::GetPositionWithTopEdgePositionY(const Ref<PolygonCollider>& polygon, Vector2 point) const {
  TopEdge edge;
  // Without an edge at that x the point comes back as it is, with no offset for the footprint.
  if (!GetHighestEdgeVerticesCrossingPointX(polygon, point, edge)) return point;
  return point.WithY(Max(point.y, edge.highestPosY) + GetOffsetYToTransformWorldPosY());
}

bool CollisionDetector::GetHighestEdgeVerticesCrossingPointX(const Ref<PolygonCollider>& polygon, Vector2 point,
                                                             TopEdge& edge) {
  edge = {};
  const Vector2 origin = polygon->Position();
  for (int i = 0; i + 1 < polygon->Points.Count(); ++i) {
    // The outline may run either way, so the ends of an edge are put in order of x, and their
    // indices with them.
    const bool rightwards = polygon->Points[i].x < polygon->Points[i + 1].x;
    const int left_index = rightwards ? i : i + 1;
    const int right_index = rightwards ? i + 1 : i;
    const Vector2 left = polygon->Points[left_index] + origin;
    const Vector2 right = polygon->Points[right_index] + origin;
    // A vertical edge has no single height at x, and interpolating along it would divide by zero.
    if (left.x == right.x || point.x < left.x || point.x > right.x) continue;
    // On an edge from (0,1) to (4,3), x = 1 is a quarter of the way, so the height is 1.5.
    const float height = Lerp(left.y, right.y, InverseLerp(left.x, right.x, point.x));
    if (height > edge.highestPosY) edge = {left, right, left_index, right_index, height};
  }
  return edge.leftVertex != Vector2::Zero() && edge.rightVertex != Vector2::Zero();
}

bool CollisionDetector::RaycastDownwards(Vector2 origin, const Ref<Collider>& collider,
                                         Vector2& highestHitPoint) const {
  const RaycastHit hit = IsInLayerMask(collider->GetObject(), LayerMask)
                             ? Physics::Raycast(collider, origin, Vector2::Down())
                             : RaycastHit();
  // A miss, or a collider outside the mask, gives a y of minus infinity, so callers test the
  // result before they use the point.
  highestHitPoint = origin.WithY(hit ? hit.Point.y : -kInfinity);
  return static_cast<bool>(hit);
}

void CollisionDetector::GetLowerCorners(const Ref<Collider>& collider, Vector2 testPoint, Vector2& bottomLeft,
                                        Vector2& bottomRight) const {
  // `moved` has to outlive both reads below, since the corners are wanted as they would be after
  // landing.
  const BorrowedPose moved(*MyTransform, GetClampedPosition(collider, testPoint));
  bottomLeft = GroundCollisionBox->GetBottomLeftWorldPoint();
  bottomRight = GroundCollisionBox->GetBottomRightWorldPoint();
}

bool CollisionDetector::CheckFuturePoint(const Ref<Collider>& collider, Vector2 testPosition, LeftOrRight dir) const {
  Vector2 left, right;
  GetLowerCorners(collider, testPosition, left, right);
  // Just the corner named by `dir` has to stand; the other may hang free.
  return StandsOn(*collider, dir == LeftOrRight::Left ? left : right);
}

// A thing that was put exactly onto an edge may be a rounding error above it.
bool CollisionDetector::StandsOn(const Collider& collider, Vector2 point) {
  constexpr float kTolerance = 1e-4f;
  return collider.OverlapPoint(point) || collider.OverlapPoint(point.WithY(point.y - kTolerance));
}

}  // namespace kivo
