#include "characters/face/facial_expression_forcer.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(FacialExpressionForcer, Behaviour, nextExpressionButton, currentExpression, CharacterParent);
REGISTER_STATE(FacialExpressionForcer, isEnabled);

void FacialExpressionForcer::OnEnable() {
  if (nextExpressionButton) {
    nextExpressionButton->StatelessTappable.OnTapped.Add(this, &FacialExpressionForcer::OnButtonTap);
  }
}

void FacialExpressionForcer::OnDisable() {
  if (nextExpressionButton) {
    nextExpressionButton->StatelessTappable.OnTapped.Remove(this, &FacialExpressionForcer::OnButtonTap);
  }
}

void FacialExpressionForcer::Start() {
  if (!nextExpressionButton) return;
  if (const Ref<MeshAnimator> animator = nextExpressionButton->StepTappable.Animator) {
    currentExpression = static_cast<FaceExpressionEnum>(animator->CurrentIndex());
  }
}

void FacialExpressionForcer::Update() {
  if (!CharacterParent || CharacterParent->ChildCount() == childCount) return;
  childCount = CharacterParent->ChildCount();
  characters = CharacterParent->GetComponentsInChildren<Character>();
  pets = CharacterParent->GetComponentsInChildren<Pet>();
}

void FacialExpressionForcer::LateUpdate() {
  if (!isEnabled) return;
  DoStuffForChildedCharactersAndPets([this](FaceAnimator& face) { face.SetExpressionAndStay(currentExpression); });
}

void FacialExpressionForcer::OnButtonTap() {
  currentExpression = static_cast<FaceExpressionEnum>((static_cast<int>(currentExpression) + 1) % expressionCount);
}

void FacialExpressionForcer::SetIsEnabled(bool enabled) {
  isEnabled = enabled;
  if (enabled) return;
  DoStuffForChildedCharactersAndPets(
      [](FaceAnimator& face) { face.SetExpressionAndStay(FaceExpressionEnum::Neutral); });
}

void FacialExpressionForcer::DoStuffForChildedCharactersAndPets(
    const std::function<void(FaceAnimator&)>& callback) const {
  for (const Ref<Character>& character : characters) {
    if (character && character->FaceAnimator) callback(*character->FaceAnimator);
  }
  for (const Ref<Pet>& pet : pets) {
    if (pet && pet->FaceAnimator) callback(*pet->FaceAnimator);
  }
}

}  // namespace kivo
