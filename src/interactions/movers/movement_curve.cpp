#include "interactions/movers/movement_curve.h"

#include "engine/data/register.h"
#include "engine/math/random.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

/// The slide runs this far above the box's edges, so that things rest on the curve rather than in it.
constexpr float kSurfaceLift = 0.5f;
/// How far each slide may lie above or below the middle track.
constexpr float kTrackSpread = 0.5f;
/// On a descending curve a thing keeps this share of its height above the next point.
constexpr float kDescentShare = 0.9f;

}  // namespace

REGISTER_COMPONENT(MovementCurve, Component, Constraints, MoveDir, Treshold, Curve);
REGISTER_STATE(MovementCurve, minX, maxX, offset);

void MovementCurve::Start() {
  if (!Constraints) return Log::Error("Constraints area for: {} is not assigned! assign it!", Name());
  const Rectangle& box = Constraints->BoxTestRect;
  minX = GetObject()->TransformPoint(Vector3(box.BottomLeftPosition())).x;
  maxX = GetObject()->TransformPoint(Vector3(box.BottomRightPosition())).x;
}

float MovementCurve::LocalHeight(float share) const {
  const Rectangle& box = Constraints->BoxTestRect;
  return offset + box.BlPos.y + box.Size.y * share + kSurfaceLift;
}

float MovementCurve::WorldY(float local_height) const { return GetObject()->TransformPoint({0, local_height, 0}).y; }

bool MovementCurve::ShouldSlide(Vector3 position) const {
  if (!Constraints) return false;
  const Rectangle& box = Constraints->BoxTestRect;
  const Vector3 bottom_left = GetObject()->TransformPoint(Vector3(box.BottomLeftPosition()));
  const Vector3 bottom_right = GetObject()->TransformPoint(Vector3(box.BottomRightPosition()));
  if (position.y < bottom_left.y || position.x < bottom_left.x || position.x > bottom_right.x) return false;
  const float floor = WorldY(box.BlPos.y + kSurfaceLift + offset);
  return position.y >= floor && NormalisedX(position.x) < Treshold;
}

float MovementCurve::GetGoalY() {
  RandomizeOffset();
  return WorldY(LocalHeight(Curve.Evaluate(1)));
}

void MovementCurve::RandomizeOffset() { offset = Random::Range(-kTrackSpread, kTrackSpread); }

Vector3 MovementCurve::MoveDown(Vector3 position, float speed) {
  return position + Vector3(0, speed * Time::Delta(), 0);
}

Vector3 MovementCurve::GetDirectionVector() const {
  switch (MoveDir) {
    case MoveDirection::Down: return {0, -1, 0};
    case MoveDirection::Right: return {1, 0, 0};
    case MoveDirection::Left: return {-1, 0, 0};
  }
  Log::Error("Unexpected MovementDirection on {}", Name());
  return Vector3::Zero();
}

Vector3 MovementCurve::GetNextPosition(Vector3 originalPos, float gravityModifier) const {
  if (!Constraints) return MoveDown(originalPos, gravityModifier);
  const Rectangle& box = Constraints->BoxTestRect;
  const Ref<GameObject> self = GetObject();
  if (!box.Contains(self->InverseTransformPoint(originalPos))) {
    // Above the box a thing drops onto it; elsewhere nothing slides, so it drops too.
    return MoveDown(originalPos, gravityModifier);
  }
  const float c1 = CurveHeightAt(originalPos.x);
  const float w1 = WorldY(c1);
  if (w1 < originalPos.y) return MoveDown(originalPos, gravityModifier);

  const Vector3 p = originalPos + GetDirectionVector() * (-gravityModifier * Time::Delta());
  const float c2 = CurveHeightAt(p.x);
  const Vector3 local_p = self->InverseTransformPoint(p);
  Vector3 candidate = self->TransformPoint({local_p.x, c2, local_p.z});
  if (c2 >= c1 || candidate.y <= originalPos.y) return candidate;
  const float floor = WorldY(box.BlPos.y + kSurfaceLift + offset);
  candidate.y = Max(floor, originalPos.y - kDescentShare * (w1 - candidate.y));
  return candidate;
}

}  // namespace kivo
