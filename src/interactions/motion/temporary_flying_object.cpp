#include "interactions/motion/temporary_flying_object.h"

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "interactions/motion/easing_funcs.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {
namespace {

/// What is left of a thing's size when it arrives.
constexpr float kArrivalScale = 0.1f;

}  // namespace

REGISTER_COMPONENT(TemporaryFlyingObject, Behaviour);
REGISTER_MADE_BY_CODE(TemporaryFlyingObject);

Ref<TemporaryFlyingObject> TemporaryFlyingObject::MakeCopy(const Ref<GameObject>& copy, const Ref<GameObject>& goal,
                                                           bool zeroZ) {
  const Ref<GameObject> picture = GameObject::Create("tempcopy");
  picture->SetPosition(copy->Position());
  ZellExtensions::MakeVisualCopy(picture, copy, false);
  // The world pose is kept here, so the picture does not jump when it gets its new parent. The z
  // cleared below is therefore measured from the goal, not from the world.
  picture->SetParent(goal, Keep::WorldPose);
  if (zeroZ) picture->SetLocalPosition(picture->LocalPosition().WithZ(0));
  return picture->AddComponent<TemporaryFlyingObject>();
}

void TemporaryFlyingObject::ArcCopyToTrash(const Ref<GameObject>& copy, const Ref<GameObject>& goal, float flyTime,
                                           float heightOffset, bool zeroZ) {
  const Ref<TemporaryFlyingObject> flyer = MakeCopy(copy, goal, zeroZ);
  // The routine belongs to the flyer and not to the thing copied, so the flight does not need that
  // thing any more.
  flyer->StartRoutine(flyer->ArcThenDelete(goal, flyTime, heightOffset));
}

void TemporaryFlyingObject::CubicCopyToTrash(const Ref<GameObject>& copy, const Ref<GameObject>& goal, float flyTime,
                                             ThingToDo ThingToDoNext) {
  const Ref<TemporaryFlyingObject> flyer = MakeCopy(copy, goal, false);
  flyer->StartRoutine(flyer->CubicThenDelete(goal, flyTime, std::move(ThingToDoNext)));
}

float TemporaryFlyingObject::BezierSingle(float start, float control, float end, float t) {
  const float u = 1 - t;
  // The control point pulls the curve without lying on it: from 0 to 0 with the control at 10, the
  // middle (t = 0.5) is at 5.
  return t * t * end + (u * u * start + (2 * t) * u * control);
}

Vector3 TemporaryFlyingObject::BezierPos(Vector3 startPos, Vector3 controlPos, Vector3 endPos, float t) {
  return {BezierSingle(startPos.x, controlPos.x, endPos.x, t), BezierSingle(startPos.y, controlPos.y, endPos.y, t),
          BezierSingle(startPos.z, controlPos.z, endPos.z, t)};
}

float TemporaryFlyingObject::ApproxBezierLength(Vector3 startPos, Vector3 controlPos, Vector3 endPos, int segments) {
  // Guards the division below against zero segments.
  if (segments < 1) return 0;
  const float step = 1.0f / static_cast<float>(segments);
  float length = 0;
  float t = 0;
  Vector3 previous = startPos;
  for (int i = 0; i < segments; ++i) {
    t += step;
    const Vector3 point = BezierPos(startPos, controlPos, endPos, t);
    // Adds up straight chords, so the result falls a little short of a bent curve and gets closer
    // with more segments.
    length += Distance(previous, point);
    previous = point;
  }
  return length;
}

Routine TemporaryFlyingObject::ArcThenDelete(Ref<GameObject> goal, float flyTime, float heightOffset) {
  const Ref<GameObject> self = GetObject();
  const Vector3 start = self->Position();
  Vector3 control = (start + goal->Position()) * 0.5f;
  // Between points of equal height the arc rises by half of heightOffset, as a quadratic curve
  // gets only halfway to its control point. The control stays where it was at the start, even if
  // the goal moves.
  control.y += heightOffset;
  const Vector3 startSize = self->LocalScale();
  const Vector3 endSize = startSize * kArrivalScale;
  for (float elapsed = 0;;) {
    // Tested before the division by flyTime, so a time of zero goes straight to the destroy.
    if (elapsed >= flyTime || !goal) break;
    elapsed = Min(elapsed + Time::Delta(), flyTime);
    const Vector3 point = BezierPos(start, control, goal->Position(), elapsed / flyTime);
    // Only x and y follow the curve; z is left as it is, which keeps the picture's depth.
    self->SetPosition(self->Position().WithX(point.x).WithY(point.y));
    // The flight runs evenly through the curve while the shrinking starts slowly: halfway through
    // the time only an eighth of it is done, and the size is still about 0.89 of the first.
    const auto shrink = static_cast<float>(Cubic::EaseIn(elapsed, 0, 1, flyTime));
    self->SetLocalScale(Lerp(startSize, endSize, shrink));
    co_await NextFrame();
  }
  Destroy(self);
}

Routine TemporaryFlyingObject::CubicThenDelete(Ref<GameObject> goal, float flyTime, ThingToDo ThingToDoNext) {
  const Ref<GameObject> self = GetObject();
  const Vector3 start = self->Position();
  const Vector3 startSize = self->LocalScale();
  const Vector3 endSize = startSize * kArrivalScale;
  for (float elapsed = 0; elapsed < flyTime && goal;) {
    elapsed = Min(elapsed + Time::Delta(), flyTime);
    const auto s = static_cast<float>(Cubic::EaseIn(elapsed, 0, 1, flyTime));
    self->SetLocalScale(LerpUnclamped(startSize, endSize, s));
    // Place and size share the same eased value, so the picture sets off slowly and is smallest on
    // arrival.
    self->SetPosition(Lerp(start, goal->Position(), s));
    co_await NextFrame();
  }
  Destroy(self);
  if (ThingToDoNext) ThingToDoNext();
}

void TemporaryFlyingObject::OnDestroy() {
  // The copy's pictures share the original's meshes; only what its own object holds goes with it.
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>()) filter->SetSharedMesh(nullptr);
  if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->SetSharedMaterials({});
}

}  // namespace kivo
