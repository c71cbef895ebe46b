/*
 * Carries skiers along the edges of a polygon until they reach its last edge and come to rest. A
 * landing adds a skier and a detach removes it; in between, Update calls Run for each one every
 * frame. Run lets the skier glide on the edge or fly above it, moves it, then looks up the edge
 * below its new position. One that is done leaves the list and is moved to endSurface.
 */
#include "world/ski_slope/ski_slope.h"

#include "core/playset_object/playset_object.h"
#include "core/tags/tag.h"
#include "engine/data/register.h"
#include "engine/physics/collider.h"

namespace kivo {

REGISTER_STRUCT(SkiSlope::VertexEvent, StartIndex, EndIndex, ShouldForceObjectToEdgeY, ShouldForceSpeed, NewSpeed,
                ShouldOverrideDrag, NewDrag, ShouldOverrideGravity, NewGravity);
REGISTER_COMPONENT(SkiSlope, WorldSurface, baseSpeed, drag, gravity, endSurface, vertexEvents, slopeDirection,
                   polygonCollider);

namespace {

constexpr float kSpeedPerGravity = 4;
/// A skier on the last edge that moves less in a frame has arrived.
constexpr float kStandstill = 0.01f;

}  // namespace

void SkiSlope::OnEnable() {
  WorldSurface::OnEnable();
  Subscribed.To(OnObjectLandedOnThis, this, &SkiSlope::OnObjectAttachedAndLanded);
  Subscribed.To(OnDetachPost, this, &SkiSlope::OnDetachThing);
}

void SkiSlope::Start() {
  WorldSurface::Start();
  if (!polygonCollider) polygonCollider = GetComponent<PolygonCollider>();
  const List<Vector2>& points = polygonCollider->Points;
  // These two vertices mark the ends of the slope, where skiers brake and stop. They are found
  // once, so later changes to the points are not followed.
  leftMostVertexIndex = static_cast<int>(std::ranges::min_element(points, {}, &Vector2::x) - points.begin());
  rightMostVertexIndex = static_cast<int>(std::ranges::max_element(points, {}, &Vector2::x) - points.begin());
}

void SkiSlope::OnObjectAttachedAndLanded(Ref<ComponentContainer> thing) {
  if (!thing->HasTag(Tag::CanUseSkiSlope)) return;
  // An earlier entry for the same thing goes first, so that landing twice does not move it twice a
  // frame.
  OnDetachThing(thing);
  SkiingObject skier(*this, thing.As<PlaysetObject>());
  // One that faces against the slope is not taken up as a skier.
  if (skier.SlopeDirection == slopeDirection) skiingObjects.Add(std::move(skier));
}

void SkiSlope::OnDetachThing(Ref<ComponentContainer> thing) {
  skiingObjects.RemoveIf([&](const SkiingObject& skier) { return skier.Skier == thing; });
}

void SkiSlope::Update() {
  for (int i = 0; i < skiingObjects.Count(); ++i) {
    if (skiingObjects[i].Skier && Run(skiingObjects[i])) continue;
    // The copy is needed because the entry is removed before its skier is handed on. Stepping the
    // index back keeps the next one from being skipped: when 1 is removed, the old 2 becomes 1 and
    // runs next.
    const SkiingObject arrived = skiingObjects[i];
    skiingObjects.RemoveAt(i--);
    if (!arrived.Skier) continue;
    arrived.Skier->DepthSorting.DetachFromParentDepthSorter();
    arrived.Skier->MoveToCollider(arrived.GetPos(), &endSurface->GetComponent<WorldSurface>()->SurfaceCollider);
  }
}

bool SkiSlope::Run(SkiingObject& skier) const {
  const VertexEvent section = SectionUnder(skier);
  if (skier.GetPos().y <= skier.EdgePosY || section.ShouldForceObjectToEdgeY) {
    Glide(skier, section);
  } else {
    Fly(skier, section);
  }
  const float moved = skier.SetPosBasedOnSpeed(GetBrakeMod(skier, Sign(skier.Speed)));
  if (!skier.UpdateEdgePos()) return false;
  if (skier.HasLeftEdge() && !skier.CalculateSurface(*this)) return false;

  const bool on_last_edge = slopeDirection == 1 ? skier.RightVertexIndex == rightMostVertexIndex
                                                : skier.LeftVertexIndex == leftMostVertexIndex;
  // Standing still ends the run on the last edge only; higher up, a slow skier stays on the slope.
  return !on_last_edge || moved >= kStandstill;
}

SkiSlope::VertexEvent SkiSlope::SectionUnder(const SkiingObject& skier) const {
  // Indices may come in either order, and the whole edge must lie in the section: one from 6 to 2
  // covers edge 3 to 4, but not 6 to 7. The first match wins, and without one a default section is
  // used.
  const auto [first, last] = std::minmax(skier.LeftVertexIndex, skier.RightVertexIndex);
  for (const VertexEvent& section : vertexEvents) {
    const auto [start, end] = std::minmax(section.StartIndex, section.EndIndex);
    if (start <= first && last <= end) return section;
  }
  return {};
}

void SkiSlope::Glide(SkiingObject& skier, const VertexEvent& section) const {
  skier.KeepToEdge();
  if (section.ShouldForceSpeed) {
    // A forced speed replaces the old one, so slope and drag have no say. At 10 with a modifier of
    // 1, a frame of 0.02 seconds gives 0.2.
    skier.Speed = section.NewSpeed * skier.GetSpeedMod() * Time::Delta();
    return;
  }
  // It takes the sign of the speed, so that subtracting it slows a skier going either way.
  const float slowing = Sign(skier.Speed) * (section.ShouldOverrideDrag ? section.NewDrag : drag) * skier.GetDragMod();
  if (!skier.WasFastMover && skier.IsFastMover()) {
    skier.WasFastMover = true;
    skier.SetInitialSpeed(*this);
  }
  skier.Speed += Time::Delta() * skier.SlopeMod * baseSpeed * skier.GetSpeedMod() - slowing;
}

void SkiSlope::Fly(SkiingObject& skier, const VertexEvent& section) const {
  const float pull =
      (section.ShouldOverrideGravity ? section.NewGravity : gravity) * skier.GetGravityMod() * Time::Delta();
  // A pull of 0.02 turns the direction 2 percent of the way to straight down and adds 0.08 to the
  // speed.
  skier.CurrentDirection = Lerp(skier.CurrentDirection, Vector2::Down(), pull);
  skier.Speed += pull * kSpeedPerGravity;
}

// On an end edge, the step shrinks as the skier nears the end vertex: at 0.75 of the way to the
// right one, 0.25 of it is left. This brings the movement below kStandstill, which ends the run.
float SkiSlope::GetBrakeMod(const SkiingObject& skier, float speedSign) const {
  const float heading = speedSign * static_cast<float>(skier.SlopeDirection);
  if (heading < 0 && skier.LeftVertexIndex == leftMostVertexIndex) return skier.ProgressToLeftVertex;
  if (heading > 0 && skier.RightVertexIndex == rightMostVertexIndex) return 1 - skier.ProgressToRightVertex;
  return 1;
}

}  // namespace kivo
