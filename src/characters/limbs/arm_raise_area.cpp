/*
 * Gives characters an expression and raised hands while they are in the area, and a neutral face
 * with lowered hands when they leave or do not qualify.
 */
#include "characters/limbs/arm_raise_area.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(ArmRaiseArea, EventAreaBase, expression, raiseHands, onlyOnRelease, requiredParent);

void ArmRaiseArea::Start() {
  // Those who stand here already.
  for (const Ref<Character>& character : List<Ref<Character>>(Character::AllInScene)) {
    // The loop runs over a copy of AllInScene, so the check may change that list.
    if (character) character->CheckForEventAreas(false);
  }
}

void ArmRaiseArea::EnterEvent(Ref<PlaysetObject> po) {
  const Ref<Character> character = po.As<Character>();
  if (!character) return;
  const bool inside = !requiredParent || character->GetObject()->IsAtOrBelow(requiredParent);
  // With onlyOnRelease, a character that is still being touched counts as not qualifying: it falls
  // through to the neutral pose, and the base class's EnterEvent is not called.
  if (inside && !(onlyOnRelease && character->IsBeingTouched())) return ActivateArea(po, character);
  if (character->FaceAnimator) character->FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
  character->HandsDown();
}

void ArmRaiseArea::ActivateArea(const Ref<PlaysetObject>& po, const Ref<Character>& character) {
  EventAreaBase::EnterEvent(po);
  if (character->FaceAnimator) character->FaceAnimator->SetExpressionAndStay(expression);
  if (raiseHands) character->HandsUp();
}

void ArmRaiseArea::ExitEvent(Ref<PlaysetObject> po) {
  EventAreaBase::ExitEvent(po);
  const Ref<Character> character = po.As<Character>();
  if (!character) return;
  if (character->FaceAnimator) character->FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
  character->HandsDown();
}

}  // namespace kivo
