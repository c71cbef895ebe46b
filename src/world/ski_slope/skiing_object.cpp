/*
 * Tracks one sled against the polygon edge beneath it and moves it by its speed. CalculateSurface
 * picks the edge and derives its direction and steepness, then UpdateEdgePos refreshes progress
 * and height along that same edge for HasLeftEdge and KeepToEdge. Positions are handled as the
 * middle of the underside, converted through an offset measured at construction.
 */
#include "world/ski_slope/skiing_object.h"

#include "core/items/item.h"
#include "core/tags/tag.h"
#include "engine/physics/collider.h"
#include "world/collision/collision_area.h"
#include "world/collision/collision_detector.h"
#include "world/ski_slope/ski_slope.h"

namespace kivo {

namespace {

constexpr float kPushOff = 150;

}  // namespace

SkiingObject::SkiingObject(const SkiSlope& slope, Ref<PlaysetObject> skier)
    : Skier(std::move(skier)),
      skierOffset(Skier->GroundBox()->GetBottomCenterWorldPoint() - Skier->Position().XY()),
      isFastMover(Skier->HasTag(Tag::FastScroller)),
      isFastMoverIfTappableOn(Skier->HasTag(Tag::FastScrollerWhenTappableOn)) {
  if (const auto item = Skier.As<Item>()) {
    skierTappable = &item->Tappable;
    WasFastMover = IsFastMover();
  }
  // SlopeDirection is still 0 here, so UpdateEdgePos returns early and EdgePosY stays the highest
  // edge's height.
  CalculateSurface(slope);
  offsetToSlopeMaxY = EdgePosY - GetPos().y;
  // An uphill start keeps Speed and SlopeDirection at 0, which makes later UpdateEdgePos calls
  // return false.
  if (SlopeMod < 0) return;
  SetInitialSpeed(slope);
  SlopeDirection = slope.GetSlopeDirection();
}

bool SkiingObject::IsFastMover() const {
  return isFastMover || (isFastMoverIfTappableOn && skierTappable && skierTappable->IsOn());
}

void SkiingObject::SetInitialSpeed(const SkiSlope& slope) {
  // A SlopeMod of 0.5 with a baseSpeed of 1 gives 75, or 375 for a fast mover.
  Speed = Abs(SlopeMod) * slope.baseSpeed * GetSpeedMod() * kPushOff;
}

bool SkiingObject::CalculateSurface(const SkiSlope& slope) {
  CollisionDetector::TopEdge edge;
  CollisionDetector::GetHighestEdgeVerticesCrossingPointX(slope.polygonCollider, Skier->Position(), edge);
  leftVertex = edge.leftVertex;
  rightVertex = edge.rightVertex;
  LeftVertexIndex = edge.leftVertexIndex;
  RightVertexIndex = edge.rightVertexIndex;
  EdgePosY = edge.highestPosY;
  SurfaceDirection = ((rightVertex - leftVertex) * static_cast<float>(slope.GetSlopeDirection())).Normalized();
  // The sine of the descent: 0 when level, about 0.71 at 45 degrees down, negative uphill.
  SlopeMod = Dot(SurfaceDirection, Vector2::Down());
  return UpdateEdgePos();
}

bool SkiingObject::UpdateEdgePos() {
  if (SlopeDirection == 0 || leftVertex.x == rightVertex.x) return false;
  const float progress = (Skier->Position().x - leftVertex.x) / (rightVertex.x - leftVertex.x);
  if (SlopeDirection == 1) {
    ProgressToRightVertex = progress;
    EdgePosY = Lerp(leftVertex.y, rightVertex.y, progress);
  } else {
    // Progress 0.25 from the left becomes 0.75; beyond the right end it becomes 1, so HasLeftEdge
    // reports true.
    ProgressToLeftVertex = progress > 1 ? 1 : 1 - progress;
    EdgePosY = Lerp(rightVertex.y, leftVertex.y, ProgressToLeftVertex);
  }
  return true;
}

// Also by sliding back from a rise.
bool SkiingObject::HasLeftEdge() const {
  return ProgressToRightVertex >= 1 || ProgressToRightVertex < 0 || ProgressToLeftVertex >= 1;
}

Vector2 SkiingObject::GetPos() const { return Skier->Position().XY() + skierOffset; }

void SkiingObject::SetPos(Vector2 bottom) { Skier->SetPosition({bottom - skierOffset, Skier->Position().z}); }

void SkiingObject::KeepToEdge() {
  // Put down 0.2 below the edge, it stays 0.2 below.
  SetPosY(EdgePosY - offsetToSlopeMaxY);
  CurrentDirection = SurfaceDirection;
}

float SkiingObject::SetPosBasedOnSpeed(float brake) {
  Vector2 step = CurrentDirection * Speed * Time::Delta();
  step.x *= brake;
  SetPos(GetPos() + step);
  return Abs(step.x);
}

}  // namespace kivo
