/*
 * Turns an expression into a frame index and makes the mesh animators below the face jump to it.
 * Requests pass CanAnimate first, then Show; a timed one also starts a routine that goes back to
 * DefaultExpression. A lasting expression works by changing that default, so the return lands on
 * the new face. Reset skips the check.
 */
#include "characters/face/face_animator.h"

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(FaceAnimator, ComponentContainer, DefaultExpression);
REGISTER_STATE(FaceAnimator, shown_);

namespace {

// The expression's number is its frame: with a last index of 3, expression 3 can be shown and 4
// cannot.
bool Has(const MeshAnimator& animator, FaceExpressionEnum expression) {
  return animator.LastIndex() >= static_cast<int>(expression);
}

}  // namespace

void FaceAnimator::Awake() {
  animators.clear();
  for (const Ref<GameObject>& child : GetObject()->Children()) {
    for (const Ref<MeshAnimator>& animator : child->GetComponentsInChildren<MeshAnimator>()) animators.Add(animator);
  }
  ComponentContainer::Awake();
}

bool FaceAnimator::CanAnimate(FaceExpressionEnum expression) const {
  if (!GetObject()->ActiveInHierarchy()) return false;
  const bool sick = (Owner && Owner->Health.IsSick()) || (ownerPet && ownerPet->Health.IsSick());
  if (sick && expression != FaceExpressionEnum::Sick) return false;
  // One part that has the frame is enough; Show leaves the others as they are.
  for (const Ref<MeshAnimator>& animator : animators) {
    if (animator && Has(*animator, expression)) return true;
  }
  return false;
}

void FaceAnimator::SetExpressionTemporarily(FaceExpressionEnum expression, float duration) {
  if (!CanAnimate(expression)) return;
  if (duration <= 0) {
    return Log::Error(
        "Using SetExpressionTemporarily with invalid duration. If you want the expression to stay, you should use "
        "SetExpressionAndStay");
  }
  // A return still pending from an earlier expression would cut this one short.
  StopAllRoutines();
  Show(expression);
  StartRoutine(GoBackToDefault(duration));
  if (expression > FaceExpressionEnum::Blink) DepthSorting.CalculateBaseThickness();
}

void FaceAnimator::SetExpressionAndStay(FaceExpressionEnum expression) {
  if (!CanAnimate(expression)) return;
  StopAllRoutines();
  DefaultExpression = expression;
  // This goes back to the default after 0.1 seconds, and by then the default is this same
  // expression, so it stays.
  SetExpressionTemporarily(expression, 0.1f);
}

void FaceAnimator::SetExpressionSimple(FaceExpressionEnum expression) {
  if (!CanAnimate(expression)) return;
  DefaultExpression = expression;
  Show(expression);
}

Routine FaceAnimator::GoBackToDefault(float duration) {
  co_await Seconds(duration);
  bool wasOpen = false;
  for (const Ref<MeshAnimator>& animator : animators) {
    if (!animator) continue;
    // Read before the jump, which overwrites the index. One part past Blink is enough to have the
    // thickness worked out again.
    wasOpen = wasOpen || animator->CurrentIndex() > static_cast<int>(FaceExpressionEnum::Blink);
    animator->Jump(static_cast<int>(DefaultExpression));
  }
  shown_ = DefaultExpression;
  if (wasOpen) DepthSorting.CalculateBaseThickness();
}

void FaceAnimator::Reset() {
  StopAllRoutines();
  DefaultExpression = FaceExpressionEnum::Neutral;
  for (const Ref<MeshAnimator>& animator : animators) {
    if (animator) animator->Jump(static_cast<int>(FaceExpressionEnum::Neutral));
  }
  shown_ = FaceExpressionEnum::Neutral;
}

void FaceAnimator::Show(FaceExpressionEnum expression) {
  for (const Ref<MeshAnimator>& animator : animators) {
    if (animator && Has(*animator, expression)) animator->Jump(static_cast<int>(expression));
  }
  shown_ = expression;
}

}  // namespace kivo
