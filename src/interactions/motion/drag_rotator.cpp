#include "interactions/motion/drag_rotator.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(DragRotator::Obj, target, speedMultiplier);
REGISTER_COMPONENT(DragRotator, Component, input, maxSpeed, maxRestingSpeed, speedDamping, alsoRotateThose);
REGISTER_STATE(DragRotator, lastDragPos, angleSpeed);

void DragRotator::Start() {
  if (input) {
    input->OnPick.Add(this, &DragRotator::OnPick);
    input->OnMove.Add(this, &DragRotator::OnMove);
  }
  // The wheel turns from the start.
  angleSpeed = maxRestingSpeed;
}

Vector2 DragRotator::RelativePoint(const VTouch& touch) const {
  const Ref<Camera> camera = Camera::Main();
  const Vector3 world = camera ? camera->ScreenToWorldPoint(touch.Position) : touch.Position;
  return (world - Position()).XY();
}

void DragRotator::OnPick(const VTouch& touch, bool /*insideTouchArea*/) { lastDragPos = RelativePoint(touch); }

void DragRotator::OnMove(const VTouch& touch, bool /*insideTouchArea*/) {
  const Vector2 point = RelativePoint(touch);
  // A sample without time has no speed; the wheel keeps the one it has.
  if (touch.DeltaTime > 0) {
    angleSpeed = Clamp(SignedAngle(lastDragPos, point) / touch.DeltaTime, -maxSpeed, maxSpeed);
  }
  lastDragPos = point;
}

void DragRotator::Update() {
  const float delta = Time::Delta();
  const float resting = Clamp(angleSpeed, -maxRestingSpeed, maxRestingSpeed);
  // The same loss in a second whatever the frame rate.
  angleSpeed = Lerp(angleSpeed, resting, 1 - std::pow(1 - speedDamping, delta));
  GetObject()->Rotate({0, 0, angleSpeed * delta});
  for (const Obj& other : alsoRotateThose) {
    if (other.target) other.target->Rotate({0, 0, other.speedMultiplier * angleSpeed * delta});
  }
}

}  // namespace kivo
