/*
 * Slides a container in x and y over a given time and holds its Falling flag for as long as the
 * slide lasts. World slides add the movement of a reference object to their goal, and run as
 * counted coroutines on the target; the local slide runs directly in its caller's routine.
 */
#include "interactions/motion/tween_extensions.h"

#include "core/objects/component_container.h"
#include "interactions/motion/coroutine_utils.h"

namespace kivo {
namespace {

Routine LerpLinearToTransformPrivate(Ref<ComponentContainer> target, Ref<GameObject> reference, float lerpTime,
                                     Vector3 point) {
  // A time of zero or less clears the flag and leaves the target where it is.
  target->Falling = lerpTime > 0;
  if (lerpTime <= 0) co_return;
  const Vector3 start = target->Position();
  const Vector3 origin = reference ? reference->Position() : Vector3{};
  Vector3 destination = point;
  for (const float t : CoroutineUtils::ZeroToOne(lerpTime)) {
    // Only the reference's movement since the start counts: with a point at x = 5 and a reference
    // gone from 2 to 3, the goal is 6.
    if (reference) destination = point + (reference->Position() - origin);
    // The current z is put back each frame, so others may change the depth during the slide.
    target->SetPosition(Lerp(start, destination, t).WithZ(target->Position().z));
    co_await NextFrame();
  }
  target->Falling = false;
}

}  // namespace

Routine TweenExtensions::LerpLinearToTransform(Ref<ComponentContainer> target, float lerpTime,
                                               Ref<GameObject> targetTransform, Vector3 point) {
  co_await target->StartCountedCoroutine(LerpLinearToTransformPrivate(target, targetTransform, lerpTime, point));
}

Routine TweenExtensions::LerpLinearInTwoSteps(Ref<ComponentContainer> target, float lerpTime,
                                              Ref<GameObject> targetTransform, Vector3 point,
                                              Vector3 firstDestination) {
  co_await target->StartCountedCoroutine(
      LerpLinearToTransformPrivate(target, targetTransform, lerpTime, firstDestination));
  // Started but not awaited. This leg measures the reference's movement from its own start, so
  // what the reference moved during the first leg is not added to the point.
  target->StartCountedCoroutine(LerpLinearToTransform(target, lerpTime, targetTransform, point));
}

Routine TweenExtensions::LerpLocalPosition(Ref<ComponentContainer> target, float lerpTime, Vector3 point) {
  target->Falling = lerpTime > 0;
  if (lerpTime <= 0) co_return;
  const Ref<GameObject> object = target->GetObject();
  const Vector3 start = object->LocalPosition();
  for (const float t : CoroutineUtils::ZeroToOne(lerpTime)) {
    object->SetLocalPosition(Lerp(start, point, t).WithZ(object->LocalPosition().z));
    co_await NextFrame();
  }
  target->Falling = false;
}

}  // namespace kivo
