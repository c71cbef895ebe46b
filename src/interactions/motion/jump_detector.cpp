#include "interactions/motion/jump_detector.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "scenes/loading/loading_manager.h"
#include "world/collision/collision_area.h"
#include "world/collision/collision_area_holder.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

/// Seconds of a tilt.
constexpr float kTiltSeconds = 0.2f;

/// A holder with another holder down its chain of first children is part of something bigger, not a hurdle.
bool HasHolderBelow(Ref<GameObject> transform) {
  while (transform && transform->ChildCount() > 0) {
    transform = transform->Child(0);
    if (transform->GetComponent<CollisionAreaHolder>()) return true;
  }
  return false;
}

}  // namespace

REGISTER_COMPONENT(JumpDetector, Component, JumpDetectionArea, Animator, RotateOverJump, ExtraRotationTransform,
                   Rotation, OnJumpSound);
REGISTER_STATE(JumpDetector, didJump, isJumping, lastTimeJumped, originalExtraTransformRotation);

void JumpDetector::Awake() { ownerItem = GetComponent<Item>(); }

void JumpDetector::Start() {
  if (ExtraRotationTransform) originalExtraTransformRotation = ExtraRotationTransform->LocalEulerAngles().z;
}

Ref<TouchInputParser> JumpDetector::Parser() const {
  if (ownerItem && ownerItem->TouchParser) return ownerItem->TouchParser;
  return GetComponent<TouchInputParser>();
}

void JumpDetector::OnEnable() {
  if (const Ref<TouchInputParser> parser = Parser()) {
    Subscribed.To(parser->OnHold, this, &JumpDetector::CheckForJump);
    Subscribed.To(parser->OnMove, this, &JumpDetector::CheckForJump);
    Subscribed.To(parser->OnRelease, this, &JumpDetector::OnRelease);
  }
  if (ownerItem) {
    wasMirrored = ownerItem->ScaleComponent.Mirrored;
    Subscribed.To(ownerItem->ScaleComponent.OnMirrored, this, &JumpDetector::OnMirrored);
  }
}

void JumpDetector::CheckForJump(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (Time::Now() - lastTimeJumped < TIME_BETWEEN_JUMPCHECKS) return;
  if (!Animator && !RotateOverJump) return;
  if (!JumpDetectionArea) return;
  didJump = false;
  for (const Ref<CollisionAreaHolder>& holder : List(CollisionAreaHolder::AllAreaHolders)) {
    if (!holder || !holder->Area || !holder->Area->Touches(JumpDetectionArea)) continue;
    if (HasHolderBelow(holder->GetObject())) continue;
    if (!isJumping) Jump(true);
    didJump = true;
  }
  if (!didJump && isJumping) Jump(false);
}

void JumpDetector::Jump(bool shouldJump) {
  isJumping = shouldJump;
  if (Animator) Animator->Jump(shouldJump ? 1 : 0, 0);
  if (RotateOverJump) {
    const bool mirrored = ownerItem && ownerItem->ScaleComponent.Mirrored;
    const float angle = shouldJump ? static_cast<float>(mirrored ? -Rotation : Rotation) : 0.0f;
    RotateAllTheThings(angle);
  }
  if (shouldJump) {
    OnJumpSound.Play();
    lastTimeJumped = Time::Now();
  }
}

void JumpDetector::RotateAllTheThings(float angle) {
  if (!ownerItem) return;
  ownerItem->StartCountedCoroutine(ownerItem->LerpAngle(angle, kTiltSeconds, false, true));
  if (ExtraRotationTransform) {
    const float goal = angle == 0 ? originalExtraTransformRotation : angle;
    ownerItem->StartCountedCoroutine(
        LerpAngleOfChildrenOutsideScaleTransform(ExtraRotationTransform, goal, kTiltSeconds));
  }
}

Routine JumpDetector::LerpAngleOfChildrenOutsideScaleTransform(Ref<GameObject> transformToRotate, float angle,
                                                               float lerpTime) {
  const float start = transformToRotate->LocalEulerAngles().z;
  // While the screen fades for a scene change, the turn is all but done at once.
  float elapsed = LoadingManager::ScreenIsFading ? lerpTime - 0.01f : 0.0f;
  while (elapsed < lerpTime) {
    elapsed = Min(elapsed + Time::Delta(), lerpTime);
    if (!transformToRotate) co_return;
    transformToRotate->SetLocalEulerAngles(
        transformToRotate->LocalEulerAngles().WithZ(LerpAngle(start, angle, elapsed / lerpTime)));
    co_await NextFrame();
  }
}

void JumpDetector::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (Animator) Animator->Jump(0, 0);
  // The pose is left as it is; the next check after a new pick ends it.
  if (RotateOverJump) RotateAllTheThings(0);
}

void JumpDetector::OnMirrored(bool mirrored) {
  // Dragging tells the scale its facing on every move; only a turn to the other side starts the jump afresh.
  if (std::exchange(wasMirrored, mirrored) == mirrored) return;
  didJump = false;
  isJumping = false;
}

}  // namespace kivo
