/*
 * Finds the places where the owner can come to rest. SmartCollide tries up to four passes. Each
 * poses the owner as it would rest and gathers hits from surfaces under its corners, around its
 * centre and along a box cast; unless the owner had to be moved into the scene, hits that
 * something in front would hide are then moved or dropped. The steps that measure the footprint
 * read it off the posed transform, so they depend on the pose set by SmartCollideInternal or
 * KeepInSight.
 */
#include "characters/character/character.h"
#include "core/containers/container.h"
#include "core/playset_object/playset_object.h"
#include "core/trash/trash.h"
#include "engine/physics/physics.h"
#include "navigation/scrolling/scrolling_background.h"
#include "world/collision/borrowed_pose.h"
#include "world/collision/bottom_edge.h"
#include "world/collision/collision_area.h"
#include "world/collision/collision_detector.h"
#include "world/collision/scene_blocker.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

namespace {

constexpr int kFloorLayer = 14;
constexpr float kCastHeight = 0.01f;
// Serves three checks that change together with it: the inset from the scene's clamp edges, the
// least drop that counts in LowerOntoCollider, and the reach up and down in CheckBlockerBottom.
constexpr float kSlack = 0.05f;
// Puts a thing just in front of what would have hidden it.
constexpr float kBelowBlocker = 0.001f;

// Hits are the same when their collider is, whatever their points. The earlier hit stays, so the
// order in which the steps add theirs decides which point is used.
void AddOnce(List<CollisionHit>& hits, const CollisionHit& hit) {
  const auto same = [&](const CollisionHit& other) { return other.collisionCollider == hit.collisionCollider; };
  if (std::ranges::none_of(hits, same)) hits.Add(hit);
}

// A person stands on her feet but covers the things that lie on the floor behind her whole body. Only what a finger
// let go is moved out from behind her: what settles as a place opens stays where it was put, and people may stand
// behind each other.
bool HiddenBehindPeople(const Ref<PlaysetObject>& thing, const CollisionArea& area, float depth,
                        List<Ref<CollisionArea>>& covering) {
  if (!thing || thing.As<Character>() || !thing->PickedSinceSceneLoad()) return false;
  const BottomEdge edge = BottomEdge::GetPoints(area);
  for (const Ref<Character>& person : Character::AllInScene) {
    if (!person || !person->GetObject()->ActiveInHierarchy() || !person->TouchParser) continue;
    const Ref<CollisionArea>& body = person->TouchParser->CBArea;
    // A thing that is part of the person's own hierarchy is not hidden by her.
    if (!body || thing->GetObject()->IsAtOrBelow(person->GetObject())) continue;
    // A smaller z is nearer to the front. A body no wider than the thing does not count as hiding
    // it.
    if (person->Position().z >= depth || body->GetWorldWidth() <= area.GetWorldWidth()) continue;
    // Sitting, her feet hang below the seat that she stands on, and the chair under her covers the floor too: what
    // is let go on her lands in front of both.
    const Ref<ComponentContainer> seat =
        person->GetObject()->Parent() ? ComponentContainer::GetBaseObjectForTransform(person->GetObject()->Parent())
                                      : nullptr;
    const Ref<CollisionArea> chair = seat && seat != person ? seat->DepthSorting.SortArea : nullptr;
    float feet = Min(person->GroundBox()->GetBottomWorldPoint().y, body->GetBottomWorldPoint().y);
    if (chair) feet = Min(feet, chair->GetBottomWorldPoint().y);
    // A bottom edge at or below her feet already puts the thing in front of her.
    if (edge.y <= feet || !edge.HasMiddleIn(*body)) continue;
    covering.AddOnce(body);
    if (chair) covering.AddOnce(chair);
  }
  // Tells the result by the list alone, so the caller has to pass it in empty.
  return !covering.empty();
}

}  // namespace

void CollisionDetector::SmartCollide() {
  if (!GroundCollisionBox) return;
  // The order is the preference: down from where the owner is, then up, then both again with the
  // owner moved into the scene. The first pass with a hit ends the search.
  for (const bool clamp : {false, true}) {
    for (const bool upwards : {false, true}) {
      const Hits hits = SmartCollideInternal(clamp, upwards);
      if (!hits.empty()) return OnBoxCastHit(hits, upwards);
    }
  }
  owner->DepthSorting.Sort();
}

CollisionDetector::Hits CollisionDetector::SmartCollideInternal(bool tryClamp, bool tryUpwards) {
  // Comes before the changes to rotation, scale and position, so that it holds the pose from
  // before them.
  const BorrowedPose at_rest(*MyTransform);
  // Rotation and scale are set before anything is measured, because the footprint's corners and
  // width depend on them.
  MyTransform->SetLocalEulerAngles(MyTransform->LocalEulerAngles().WithZ(owner->SurfaceRotation));
  MyTransform->SetLocalScale(owner->GetOriginalRootObjectScale());
  const bool clamped = tryClamp && MoveIntoScene();

  Hits hits;
  // The centre is tried just when no corner slipped down; a surface that holds both corners does
  // not prevent it.
  if (!AddSurfacesUnderCorners(hits, tryUpwards)) AddSurfacesAroundCenter(hits);
  AddSurfacesInTheWay(hits, tryUpwards);
  // Hits of an owner that was moved into the scene are kept without the test for hiding. An owner
  // that was inside already goes through that test in the clamping passes too.
  if (clamped) return hits;
  // Runs backwards because RemoveAt shifts the hits behind the removed one.
  for (int i = hits.Count() - 1; i >= 0; --i) {
    if (!KeepInSight(hits[i])) hits.RemoveAt(i);
  }
  return hits;
}

// Returns whether the thing was outside.
bool CollisionDetector::MoveIntoScene() const {
  const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance();
  if (!background) return false;
  // Shared by all detectors and looked up once, until CleanUp drops it.
  if (!clampArea) clampArea = background->GetClampArea();
  const Vector2 left = GroundCollisionBox->GetBottomLeftWorldPoint();
  const Vector2 right = GroundCollisionBox->GetBottomRightWorldPoint();
  if (!clampArea || (clampArea->Contains(left) && clampArea->Contains(right))) return false;

  // Raises the owner but never lowers it: with the area's bottom at -3 and the corner at -4 the
  // shift is 1, and with the corner at -2 it is 0.
  Vector3 shift(0, Max(clampArea->GetBottomWorldPoint().y - right.y, 0));
  if (background->GetLeftMostClampX() > left.x) {
    // With the clamp at -5 and the corner at -6 this shifts by 1.05, which leaves the corner at
    // -4.95, just inside.
    shift.x = background->GetLeftMostClampX() - left.x + kSlack;
  } else if (background->GetRightMostClampX() < right.x) {
    shift.x = background->GetRightMostClampX() - right.x - kSlack;
  }
  // Moves the owner itself, so the caller has to hold a BorrowedPose. The result is true even when
  // the shift is zero, as for a thing above the area.
  MyTransform->SetPosition(MyTransform->Position() + shift);
  return true;
}

// The floors, counters and the like that would take the owner, other than its own.
List<Ref<Collider>> CollisionDetector::OpenSurfaces(int mask) const {
  List<Ref<Collider>> open;
  for (const Ref<SurfaceCollider>& surface : WorldSurface::WorldColliders) {
    const Ref<Collider> collider = surface->GetCollider2D();
    if (!collider || !IsInLayerMask(surface->MyTransform, mask)) continue;
    if (!surface->MyTransform->IsAtOrBelow(MyTransform) && IsAllowedToAttach(surface->Owner)) open.Add(collider);
  }
  return open;
}

// Returns whether the thing would slip down a surface that only one of its corners is on.
bool CollisionDetector::AddSurfacesUnderCorners(Hits& hits, bool upwards) const {
  const Vector2 left = GroundCollisionBox->GetBottomLeftWorldPoint();
  const Vector2 right = GroundCollisionBox->GetBottomRightWorldPoint();
  bool found_by_ray = false;
  for (const Ref<Collider>& collider : OpenSurfaces(LayerMask)) {
    // Drops a ray from the corner that hangs free onto the same collider. The place counts if it
    // is lower than that corner and the other corner would still stand once the owner is there; an
    // upward pass skips this.
    const auto slip_down = [&](Vector2 free_corner, LeftOrRight standing_side) {
      Vector2 point;
      if (upwards || !RaycastDownwards(free_corner, collider, point) || point.y >= free_corner.y) return;
      if (!CheckFuturePoint(collider, point, standing_side)) return;
      hits.Add({collider, point});
      found_by_ray = true;
    };
    const bool has_left = collider->OverlapPoint(left);
    const bool has_right = collider->OverlapPoint(right);
    // With both corners on the surface the owner keeps its height, since the hit takes that of its
    // own bottom edge.
    if (has_left && has_right) hits.Add({collider, left});
    if (has_left) slip_down(right, LeftOrRight::Left);
    if (has_right) slip_down(left, LeftOrRight::Right);
  }
  return found_by_ray;
}

void CollisionDetector::AddSurfacesAroundCenter(Hits& hits) const {
  const Vector2 center = GroundCollisionBox->GetWorldCenter();
  // Floors are left out here, so on them a centre alone gives no hit.
  for (const Ref<Collider>& collider : OpenSurfaces(LayerMask & ~(1 << kFloorLayer))) {
    if (!collider->OverlapPoint(center)) continue;
    Vector2 left, right;
    // The corners are those of the owner with its bottom edge raised to the centre's height and
    // clamped to the collider; both have to be on it.
    GetLowerCorners(collider, center, left, right);
    if (collider->OverlapPoint(left) && collider->OverlapPoint(right)) AddOnce(hits, {collider, center});
  }
}

void CollisionDetector::AddSurfacesInTheWay(Hits& hits, bool upwards) const {
  // A thin strip as wide as the footprint, so that the cast begins at its bottom edge and meets
  // whatever is under or over any part of it.
  const Vector2 size(GroundCollisionBox->GetWorldWidth(), kCastHeight);
  for (const RaycastHit& met : Physics::BoxCastAll(GroundCollisionBox->GetBottomCenterWorldPoint(), size, 0,
                                                   upwards ? Vector2::Up() : Vector2::Down(), kInfinity, LayerMask)) {
    CollisionHit hit{met.Collider, met.Point};
    // Downward hits may have to sink along a slope first, while upward ones are taken as they were
    // met.
    if (MayLandOn(met.Collider) && (upwards || LowerOntoCollider(hit))) AddOnce(hits, hit);
  }
}

bool CollisionDetector::MayLandOn(const Ref<Collider>& collider) const {
  const Ref<GameObject> object = collider->GetObject();
  if (collider->WorldBounds().size.x < GroundCollisionBox->GetWidth()) return false;
  if (object->Layer() == Physics::kIgnoredLayer || object->IsAtOrBelow(MyTransform)) return false;
  if (!object->GetComponent<WorldSurface>() && !object->GetComponent<Trash>() && !object->GetComponent<Container>()) {
    return false;
  }
  // An object without a ComponentContainer has no tag rules to ask, so it is accepted.
  const Ref<ComponentContainer> container = object->GetComponent<ComponentContainer>();
  return !container || IsAllowedToAttach(container);
}

// On a sloping edge, sinks the hit until both corners stand; false when neither would.
bool CollisionDetector::LowerOntoCollider(CollisionHit& hit) const {
  const Ref<Collider>& collider = hit.collisionCollider;
  const auto lower_below = [&](Vector2 corner) {
    Vector2 point;
    // Drops of no more than kSlack are ignored, so a level surface leaves the hit where it was
    // met.
    if (!RaycastDownwards(corner, collider, point) || point.y + kSlack >= hit.collisionPoint.y) return false;
    hit.collisionPoint = point;
    return true;
  };
  Vector2 left, right;
  GetLowerCorners(collider, MyTransform->Position(), left, right);
  // If the right side is lower, the hit sinks to it and the left corner is checked at that height.
  // From 2 with a ray ending at 1.5, it becomes 1.5.
  const bool left_stands = lower_below(right) && CheckFuturePoint(collider, hit.collisionPoint, LeftOrRight::Left);
  // The left side is measured against the hit as the right side left it and may sink it further.
  // It stands first in the condition so that it runs even when left_stands is true.
  return !lower_below(left) || left_stands || CheckFuturePoint(collider, hit.collisionPoint, LeftOrRight::Right);
}

// Moves a hit out from behind whatever would hide the thing there; false when there is no room in front of that.
bool CollisionDetector::KeepInSight(CollisionHit& hit) const {
  // The checks below see the owner as it would stand at the first hit, even after one of them has
  // moved that hit.
  const BorrowedPose landed(*MyTransform, GetClampedPosition(hit.collisionCollider, hit.collisionPoint));
  const float depth = hit.collisionCollider->Position().z;
  List<Ref<CollisionArea>> covering;
  if (SceneBlocker::DoesOverlapWithSceneBlockers(GroundCollisionBox, depth, covering) &&
      !CheckBlockerBottom(LowestYInAreaSet(covering), hit)) {
    return false;
  }
  // Cleared between the checks, or the lowest bottom would be taken over areas from an earlier one
  // as well.
  covering.clear();
  const Ref<CollisionArea>& sort_area = owner->DepthSorting.SortArea;
  if (sort_area && DepthSort::SmallerThanOtherObject(owner, sort_area, depth, covering) &&
      !CheckBlockerBottom(LowestYInAreaSet(covering), hit)) {
    return false;
  }
  covering.clear();
  // People are considered just for things that land on the floor layer.
  if (!sort_area || !IsInLayerMask(hit.collisionCollider->GetObject(), 1 << kFloorLayer)) return true;
  return !HiddenBehindPeople(owner, *sort_area, depth, covering) || CheckBlockerBottom(LowestYInAreaSet(covering), hit);
}

float CollisionDetector::LowestYInAreaSet(const List<Ref<CollisionArea>>& areas) const {
  if (areas.empty()) Raise("No areas in the set!");
  // In water the water line stands in for the bottoms of the covering areas.
  return owner->IsInWater() ? owner->WaterLineHeight() : CollisionArea::LowestYInSet(areas);
}

bool CollisionDetector::CheckBlockerBottom(float lowestYInAreaSet, CollisionHit& hit) const {
  // A floating thing sits lower by a share of its height: 2 high with a WaterFloatHeight of 0.25,
  // its corners are tried 0.5 below the line.
  const float sunk = owner->IsInWater() ? GroundCollisionBox->GetWorldHeight() * owner->WaterFloatHeight : 0;
  const Vector2 left(GroundCollisionBox->GetLeftmostWorldPoint().x, lowestYInAreaSet - sunk);
  const Vector2 right(GroundCollisionBox->GetRightmostWorldPoint().x, left.y);
  for (const Ref<SurfaceCollider>& surface : WorldSurface::WorldColliders) {
    const Ref<Collider> collider = surface->GetCollider2D();
    if (!collider || !IsInLayerMask(surface->MyTransform, LayerMask)) continue;
    if (surface->MyTransform->IsAtOrBelow(MyTransform)) continue;
    Bounds reach = collider->WorldBounds();
    reach.Expand(2 * kSlack);
    // Probes just below and just above the corner, so that a surface whose edge lies within 0.05
    // of it still counts.
    const auto supports = [&](Vector2 point) {
      return reach.Contains2D(point.WithY(lowestYInAreaSet)) &&
             (collider->OverlapPoint(point.WithY(point.y - kSlack)) ||
              collider->OverlapPoint(point.WithY(point.y + kSlack)));
    };
    // One collider has to hold both corners; two neighbouring surfaces that hold one each do not
    // count.
    if (!supports(left) || !supports(right)) continue;
    // The hit may change to another collider here, the first in WorldColliders that fits. When
    // none does, the hit stays as it was.
    hit = {collider, {(left.x + right.x) / 2, left.y - kBelowBlocker}};
    return true;
  }
  return false;
}

}  // namespace kivo
