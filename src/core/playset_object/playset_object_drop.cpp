/*
 * Picks the surface for a released object, moves it there with growing speed and handles the
 * landing. FindRelevantSurface filters and sorts the hits of a cast, tries them with FitsOn and
 * gives the first that fits to MoveToCollider, which sets the goal and starts MoveAccelerated.
 * That coroutine ends in Land, or in a new cast downwards if the surface has gone meanwhile.
 * MovingToSurface, moveAcceleratedRoutine and curFallSpeed carry the state from step to step.
 */
#include <algorithm>

#include "characters/rig/age_setting.h"
#include "core/audio/audio_helper.h"
#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/physics/physics.h"
#include "interactions/movers/movement_curve.h"
#include "world/collision/collision_area.h"
#include "world/event_areas/event_area_base.h"
#include "world/ice/ice_surface.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

/// How far a thing's middle may lie beyond a surface's edge, as a share of its width.
constexpr float kOverhang = 0.2f;
// Both scales multiply Physics::kGravity.y, so a slide gains speed half as fast as a free fall.
constexpr float kFallGravityScale = 6;
constexpr float kSlideGravityScale = 3;
constexpr float kBounceTimePerSpeed = 0.014f;
constexpr float kBounceHeightPerSpeed = 0.055f;
/// How far above a low top a thing may be let go and still land on it, rather than stay on the floor behind it.
constexpr float kReachOverLowTop = 1;

struct HitSurface {
  Ref<WorldSurface> Surface;
  Ref<kivo::Collider> Collider;
  Vector2 Point;
  bool GoingUp = false;

  /// The first that the cast met, and of those the nearest to the viewer.
  bool operator<(const HitSurface& other) const {
    // Going down, a hit at y = 3 comes before one at y = 1; going up, the order is reversed. The
    // hits of one list must share GoingUp, or the order would contradict itself.
    if (Point.y != other.Point.y) return (Point.y > other.Point.y) != GoingUp;
    return Surface->Position().z < other.Surface->Position().z;
  }
};

bool IsTop(SurfaceType kind) {
  using enum SurfaceType;
  return kind == Counter || kind == Shelf || kind == CookingSurface || kind == WrappingArea;
}

// A low table's top lies inside the floor's depth band. A thing let go just above it would stay on the floor behind
// the table, where it seems to hover over the top; so the top takes it, if the thing's middle is over it.
void PreferLowTopToFloor(List<HitSurface>& candidates, float middleX) {
  if (candidates.empty() || candidates[0].GoingUp || candidates[0].Surface->Kind() != SurfaceType::Normal) return;
  const HitSurface& floor = candidates[0];
  for (auto top = candidates.begin() + 1; top != candidates.end(); ++top) {
    // The list is sorted downwards, so all later hits lie lower still and the search can end. With
    // the floor hit at 2, a top at 1.2 is within reach and one at 0.9 is not.
    if (floor.Point.y - top->Point.y > kReachOverLowTop) return;
    const Bounds bounds = top->Collider->WorldBounds();
    if (!IsTop(top->Surface->Kind()) || middleX < bounds.Min().x || middleX > bounds.Max().x) continue;
    if (!floor.Collider->OverlapPoint(top->Point)) continue;
    // Moves the top to the front and keeps the order of the rest, so the floor is still tried next
    // if the object does not fit on the top.
    std::rotate(candidates.begin(), top, top + 1);
    return;
  }
}

// Turns the object upright for the conversion and then restores its angles, so the result does not
// depend on its current rotation.
Vector3 ToUnrotatedLocal(const Ref<GameObject>& object, Vector2 world) {
  const Vector3 angles = object->LocalEulerAngles();
  object->SetRotation({});
  const Vector3 local = object->InverseTransformPoint(world);
  object->SetLocalEulerAngles(angles);
  return local;
}

}  // namespace

// Takes the first surface in sorted order that accepts the object and has room for it. If none
// does, no move starts and the object stays where it is. An object in water considers water
// surfaces only.
void PlaysetObject::FindRelevantSurface(const List<CollisionHit>& hits, bool goingUp) {
  const AgeSetting age = HasTag(Tag::Mechmuffle) ? AgeSetting::Adult : AgeSetting::None;
  List<HitSurface> hitSurfaces;
  for (const auto& [collider, point] : hits) {
    const Ref<WorldSurface> surface = collider->GetComponent<WorldSurface>();
    if (!surface || (IsInWater() && surface->Kind() != SurfaceType::Water)) continue;
    if (surface->IsAllowedToAttach(this, age)) hitSurfaces.Add({surface, collider, point, goingUp});
  }
  hitSurfaces.Sort();
  // Needs the sorted list, since it judges by the first entry and stops at the first hit that is
  // too low.
  PreferLowTopToFloor(hitSurfaces, GroundBox()->GetWorldCenter().x);
  for (HitSurface& hit : hitSurfaces) {
    // FitsOn may change the hit's point, and the move must use the changed one.
    if (FitsOn(hit.Surface, hit.Collider, hit.Point)) return MoveToCollider(hit.Point, &hit.Surface->SurfaceCollider);
  }
}

// Tries the object out on the surface: places and turns it, measures it, then puts position and
// angles back. The point is changed only for ski slopes and for water that the object is below.
bool PlaysetObject::FitsOn(const Ref<WorldSurface>& surface, const Ref<Collider>& collider, Vector2& point) {
  const Ref<GameObject> object = GetObject();
  const Vector3 position = object->LocalPosition();
  const Vector3 angles = object->LocalEulerAngles();
  const Bounds bounds = collider->WorldBounds();

  if (surface->Kind() == SurfaceType::SkiSlope) {
    point = WorldCollisionDetector.GetPositionWithTopEdgePositionY(collider.As<PolygonCollider>(), point);
  } else if (surface->Kind() == SurfaceType::Water && Position().y < bounds.Min().y) {
    // Raises the point by a quarter of the object's height, but by at least 1 and at most 2: a
    // height of 2 gives 1, a height of 6 gives 1.5, a height of 10 gives 2.
    point.y += Clamp(GroundBox()->GetWorldHeight() / 4, 1, 2);
  } else {
    SetPosition(WorldCollisionDetector.GetClampedPosition(collider, point));
  }

  float angle = SurfaceRotation;
  if (surface->SurfaceCollider.ShouldUseShelfRotation()) {
    angle = GetShelfRotation();
  } else if (surface->SurfaceCollider.ShouldUseStackRotation()) {
    angle = GetStackRotation();
  }
  // The width is read after this turn, since an object lying on a shelf can be wider than an
  // upright one.
  CSTransform::SetLocalEulerAngleZ(object, angle);

  const float width = GroundBox()->GetWorldWidth();
  // Negative while the object's middle is over the surface. With a half width of 2 for the
  // surface, a middle 2.3 from its centre and an object 2 wide, this is 0.3, within the allowed
  // 0.4.
  const float beyond_edge = Abs(GroundBox()->GetWorldCenter().x - bounds.center.x) - bounds.Extents().x;
  object->SetLocalPosition(position);
  object->SetLocalEulerAngles(angles);
  return surface->AllowWiderObjects || (bounds.size.x >= width && beyond_edge <= kOverhang * width);
}

Vector2 PlaysetObject::GetBedPos(const Ref<Collider>& collider, Vector2 newPos, DirectionX /*bedDirection*/) {
  return MeasureTurned([&] { return WorldCollisionDetector.GetClampedPosition(collider, newPos); });
}

Vector2 PlaysetObject::GetSitPos(const Ref<Collider>& collider, Vector2 newPos, SurfaceType /*surfaceType*/) {
  return MeasureTurned([&] { return WorldCollisionDetector.GetClampedPosition(collider, newPos); });
}

void PlaysetObject::GoToBed(DirectionX /*bedDirection*/) {
  StartCountedCoroutine(LerpAngle(SurfaceRotation, RotateLerpTime));
}

// Sets the goal of the move and returns the y for depth sorting, which can differ from the goal's
// y. It may turn the object at once to measure it upright, so the caller has to restore the
// angles.
float PlaysetObject::SetGoalOn(const Ref<SurfaceCollider>& surfaceCollider, Vector2 point) {
  const Ref<Collider> collider = surfaceCollider->GetCollider2D();
  const SurfaceType type = surfaceCollider->Type;
  Vector2 goal = point;
  if (type == SurfaceType::Bed) {
    goal = GetBedPos(collider, point, surfaceCollider->GetWorldSurface()->BedHeadSide);
  } else if (type == SurfaceType::Chair || type == SurfaceType::Sofa) {
    goal = GetSitPos(collider, point, type);
  } else if (type != SurfaceType::SkiSlope) {
    CSTransform::SetLocalEulerAngleZ(GetObject(), SurfaceRotation);
    goal = WorldCollisionDetector.GetClampedPosition(collider, point);
  }

  // Ice gets the goal through IceSurface, so this branch returns before SetMoveTo.
  if (type == SurfaceType::Ice) {
    IceSurface = collider->GetComponent<kivo::IceSurface>();
    IceSurface->MoveToIceCollider(this, goal);
    return goal.y;
  }
  float depth_below_line = 0;
  if (type != SurfaceType::Water) {
    MoveVelocity = 0;
  } else if (ShouldIFloat()) {
    goal.y = ModWaterHeight(goal.y, surfaceCollider);
    // A deep floater is sorted by a line above its goal: a height of 2 and a WaterFloatHeight of
    // 0.4 give 0.8 more.
    if (!surfaceCollider->isShallow) depth_below_line = GroundBox()->GetWorldHeight() * WaterFloatHeight;
  }
  SetMoveTo(goal.x, goal.y);
  return goal.y + depth_below_line;
}

void PlaysetObject::MoveToCollider(Vector2 point, Ref<SurfaceCollider> surfaceCollider) {
  const Vector3 angles = GetObject()->LocalEulerAngles();
  DepthSorting.Sort(SetGoalOn(surfaceCollider, point));
  if (surfaceCollider->Owner->DepthSorting.SortingType != SortType::None) {
    DepthSorting.AttachToParentDepthSorter(surfaceCollider->MyTransform);
  }
  // Undoes the turn made for measuring, so that LerpAngle below can turn the object gradually from
  // its real angle.
  GetObject()->SetLocalEulerAngles(angles);

  // Must come before the coroutine starts, because MoveAccelerated reads its surface from here.
  MovingToSurface = surfaceCollider;
  // Ends an earlier fall, or two coroutines would move the object towards different goals.
  StopCountedCoroutine(moveAcceleratedRoutine);
  // Attaching to a hidden surface hides the object too.
  if (!GetObject()->ActiveInHierarchy()) return;
  moveAcceleratedRoutine = StartCountedCoroutine(MoveAccelerated());
  if (surfaceCollider->Type != SurfaceType::Bed) StartCountedCoroutine(LerpAngle(SurfaceRotation, RotateLerpTime));
}

Routine PlaysetObject::MoveAccelerated() {
  // A local copy, since a new drop may change MovingToSurface while this coroutine waits.
  const Ref<SurfaceCollider> surface = MovingToSurface;
  const Vector2 start = Position();
  Vector2 goal(MoveToX, MoveToY);
  Falling = true;
  // Kept relative to the surface, so that a moving one carries the goal along.
  const Vector3 local_goal = ToUnrotatedLocal(surface->MyTransform, goal);
  Ref<MovementCurve> slide = surface->Owner->GetComponent<MovementCurve>();
  if (slide && !slide->ShouldSlide(start)) slide = nullptr;
  // A slide ends at the surface's right edge and at the height its curve gives, in place of the
  // goal set earlier.
  if (slide) goal = {surface->GetCollider2D()->WorldBounds().Max().x, slide->GetGoalY()};
  // The start speed counts for one fall only; the next starts from rest unless it is set again.
  curFallSpeed = std::exchange(MoveAcceleratedStartSpeed, 0);

  const bool localFalling = start != goal;
  if (localFalling && IsInWater() && start.y - goal.y > GroundBox()->GetWorldHeight() * WaterFloatHeight) {
    DetachFromWater(false, false);
  }
  const float gravity =
      Physics::kGravity.y * (slide ? kSlideGravityScale : kFallGravityScale) * surface->Owner->GravityMod();

  bool waited = false;
  while (localFalling && surface) {
    const Vector2 here = Position();
    if (!slide) goal = surface->MyTransform->TransformPoint(local_goal);
    const Vector2 away = (here - goal).Normalized();
    // Speeds are negative on the way to the goal, so Max limits how fast the object gets.
    curFallSpeed = Max(curFallSpeed + gravity * Time::Delta(), MAX_FALL_SPEED);
    // Away points from the goal to the object, and the negative speed turns it round: from y = 5
    // to a goal at 0, a speed of -10 over 0.1 seconds leads to y = 4.
    const Vector2 next =
        slide ? slide->GetNextPosition(here, curFallSpeed).XY() : here + away * (curFallSpeed * Time::Delta());
    if (slide) DepthSorting.Sort(next.y);
    // Zero or less means that the step reaches or passes the goal. The object is then set exactly
    // on it instead of overshooting.
    if (Dot(next - goal, away) <= 0) {
      CSTransform::SetXAndY(GetObject(), goal);
      if (slide) DepthSorting.Sort();
      break;
    }
    CSTransform::SetXAndY(GetObject(), next);
    co_await NextFrame();
    waited = true;
  }
  // The surface learns of the object late in the frame, and must do so before the landing.
  if (!waited) co_await NextFrame();

  Falling = false;
  if (surface) {
    Land(surface, localFalling);
  } else {
    // The surface was destroyed during the fall, so the object looks for another one below.
    BoxCastDown();
  }
}

void PlaysetObject::Land(const Ref<SurfaceCollider>& surfaceCollider, bool moved) {
  // Remembered to tell, after the callbacks, whether this fall is still the current one.
  const Routine this_fall = moveAcceleratedRoutine;
  const Ref<WorldSurface> surface = surfaceCollider->GetWorldSurface();
  Drag.SetDragging(false);
  if (surfaceCollider->Type == SurfaceType::Water) {
    LandInWater();
  } else if (surfaceCollider->Type == SurfaceType::Ice) {
    if (IceSurface) IceSurface->BounceWhenDropped(this, surfaceCollider, curFallSpeed);
  } else {
    BounceOnLanding(surface, moved);
  }
  if (auto* item = dynamic_cast<Item*>(this); item && item->OnHitSurfaceSound.Enabled) item->OnHitSurfaceSound.Play();

  // Cleared only after BounceOnLanding has read it, which makes no stain while the object settles
  // at the start.
  settlingOnStart = false;
  // A surface that reacts to landings passes the news on itself.
  if (PostMoveAccelerated.IsEmpty()) OnLandedOnSurface(surface);
  // A listener may have dropped the object anew.
  if (moveAcceleratedRoutine == this_fall) MovingToSurface = nullptr;
  PostMoveAccelerated(this);
  // Listeners are good for one landing and must be added again for the next.
  PostMoveAccelerated.Clear();
  CheckForEventAreas();
}

void PlaysetObject::BounceOnLanding(const Ref<WorldSurface>& surface, bool moved) {
  AudioHelper::PlayEventSound(GetObject(), SoundEvents::DropDown, AudioType);
  // The speed is signed here, so that every ordinary fall ends in the same small hop.
  const float fly_time = Max(kBounceTime, kBounceTimePerSpeed * curFallSpeed);
  // A fall speed of -20 gives -1.1 here, so the fixed kBounceHeight wins.
  const float height = Max(kBounceHeight, kBounceHeightPerSpeed * curFallSpeed);
  // From here on the speed is a plain amount; the line must stay below the two that rely on the
  // sign.
  curFallSpeed = Abs(curFallSpeed);
  if (!surface || surface->LegToHide != DirectionX::None) return;
  StartCountedCoroutine(Bounce(surface, fly_time, height));
  if (surface->MyStainMaker && !settlingOnStart) OnStain(this, surface->MyStainMaker, moved ? 0 : fly_time);
}

// The surface may be null; then neither liquid nor cleaning applies, but OnObjectLandedOnSurface
// is still told.
void PlaysetObject::OnLandedOnSurface(Ref<WorldSurface> surface) {
  const bool water = surface && surface->Kind() == SurfaceType::Water;
  if (auto* item = dynamic_cast<Item*>(this); water && item && item->LiquidHolder.Enabled) {
    item->LiquidHolder.AddLiquid(surface->WaterContents);
  }
  if (water || (surface && surface->HasTag(Tag::RemoveMud))) CleanMudFromChildren();
  OnObjectLandedOnSurface(surface);
}

// Compares the ground box with each area. EnterEvent is called on every check that finds contact,
// even for an object already inside, while ExitEvent goes only to areas that contain it. With
// forceExit, contact is ignored and the object leaves all areas that hold it.
void PlaysetObject::CheckForEventAreas(bool forceExit) {
  if (!GroundBox()) return;
  for (int i = 0; i < EventAreaBase::AllEventAreas.Count(); ++i) {
    const Ref<EventAreaBase> area = EventAreaBase::AllEventAreas[i];
    if (!forceExit && GroundBox()->Touches(area->GetCollisionArea())) {
      area->EnterEvent(this);
    } else if (area->ContainsObject(this)) {
      area->ExitEvent(this);
    }
  }
}

}  // namespace kivo
