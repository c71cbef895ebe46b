/*
 * Forces one expression on the characters and pets below CharacterParent, frame after frame.
 * Update gathers them again when the number of children changes, and LateUpdate then sets the face
 * on the gathered lists while forcing is on. A tap moves to the next expression; switching off, or
 * leaving the parent, puts a face back to neutral.
 */
#include "characters/face/facial_expression_forcer.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"

#include <utility>

namespace kivo {

REGISTER_COMPONENT(FacialExpressionForcer, Behaviour, nextExpressionButton, currentExpression, CharacterParent);
REGISTER_STATE(FacialExpressionForcer, isEnabled);

void FacialExpressionForcer::OnEnable() {
  if (nextExpressionButton) {
    Subscribed.To(nextExpressionButton->StatelessTappable.OnTapped, this, &FacialExpressionForcer::OnButtonTap);
  }
}

void FacialExpressionForcer::OnDisable() {}

void FacialExpressionForcer::Start() {
  if (!nextExpressionButton) return;
  // Starts from the step the button shows, so the first tap moves on from that picture.
  if (const Ref<MeshAnimator> animator = nextExpressionButton->StepTappable.Animator) {
    currentExpression = static_cast<FaceExpressionEnum>(animator->CurrentIndex());
  }
}

void FacialExpressionForcer::Update() {
  if (!CharacterParent || CharacterParent->ChildCount() == childCount) return;
  childCount = CharacterParent->ChildCount();
  // The lists are refreshed even while forcing is off, so that switching on finds everyone at
  // once.
  List<Ref<Character>> before = std::exchange(characters, CharacterParent->GetComponentsInChildren<Character>());
  List<Ref<Pet>> petsBefore = std::exchange(pets, CharacterParent->GetComponentsInChildren<Pet>());
  if (!isEnabled) return;
  // The forced face is kept as the default, so whoever is taken away while it is forced would keep it for good.
  for (const Ref<Character>& character : before) {
    if (character && character->FaceAnimator && !characters.Contains(character))
      character->FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
  }
  for (const Ref<Pet>& pet : petsBefore) {
    if (pet && pet->FaceAnimator && !pets.Contains(pet))
      pet->FaceAnimator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
  }
}

void FacialExpressionForcer::LateUpdate() {
  if (!isEnabled) return;
  // Set again each frame, so an expression that something else sets in between does not last.
  DoStuffForChildedCharactersAndPets([this](FaceAnimator& face) { face.SetExpressionAndStay(currentExpression); });
}

void FacialExpressionForcer::OnButtonTap() {
  // Wraps round: with 7 expressions, 6 is followed by (6 + 1) % 7 = 0.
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
  // The lists can be older than this frame, so an entry that has gone, or has no face, is passed
  // over.
  for (const Ref<Character>& character : characters) {
    if (character && character->FaceAnimator) callback(*character->FaceAnimator);
  }
  for (const Ref<Pet>& pet : pets) {
    if (pet && pet->FaceAnimator) callback(*pet->FaceAnimator);
  }
}

}  // namespace kivo
