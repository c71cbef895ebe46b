/*
 * Gives the scene's characters the same temporary expression for two seconds, with one character
 * swapping surprise for happiness.
 */
#include "interactions/tappables/face_reactions.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"

namespace kivo {
namespace {

constexpr float kReactionSeconds = 2;
/// This one is never startled: it is delighted instead.
constexpr std::string_view kCheerfulCharacter = "Tavu(Clone)";

}  // namespace

void ReactWithAllCharacters(FaceExpressionEnum expression) {
  if (expression == FaceExpressionEnum::Neutral) return;
  // Walks a copy, so the loop holds even if a reaction changes the list of characters.
  for (const Ref<Character>& character : List<Ref<Character>>(Character::AllInScene)) {
    if (!character || !character->FaceAnimator) continue;
    // Only Surprised is swapped; other expressions reach this character unchanged.
    const bool cheerful = character->Name() == kCheerfulCharacter && expression == FaceExpressionEnum::Surprised;
    character->FaceAnimator->SetExpressionTemporarily(cheerful ? FaceExpressionEnum::Happy : expression,
                                                      kReactionSeconds);
  }
}

}  // namespace kivo
