/*
 * Gathers the face animators and blinkers under a thing on a bobbing surface, so that they can be
 * held in one expression and let go together. AddHierarchy takes in a whole subtree and
 * RemoveHierarchy drops one, while AnimateFaces and ForceStopBlinking act on the lists in between.
 * Each blinker's Active flag is saved on arrival, which has to happen before its blinking is
 * stopped.
 */
#include "world/bobbing/bobber.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"

namespace kivo {

namespace {

Ref<Blinking> BlinkingOf(const Ref<PlaysetObject>& object) {
  if (const auto character = object.As<Character>()) return &character->BlinkBehaviour;
  if (const auto pet = object.As<Pet>()) return &pet->BlinkBehaviour;
  return nullptr;
}

}  // namespace

void Bobber::AddHierarchy(const Ref<ComponentContainer>& container) {
  for (const auto& face : container->GetComponentsInChildren<FaceAnimator>(Inactive::Include)) faces.AddOnce(face);
  AddBlinks(container->GetComponentsInChildren<kivo::PlaysetObject>(Inactive::Include));
}

void Bobber::AddBlinks(const List<Ref<kivo::PlaysetObject>>& objects) {
  for (const Ref<kivo::PlaysetObject>& object : objects) {
    const Ref<Blinking> blink = BlinkingOf(object);
    // A blinker already listed is skipped: adding it again while it is stopped would save false as
    // its earlier state.
    if (blink && std::ranges::count(blinks, blink, &Blinker::Blink) == 0) blinks.Add({object, blink, blink->Active});
  }
}

void Bobber::RemoveHierarchy(const Ref<ComponentContainer>& container, bool hadForcedExpression) {
  if (!HasBeenSetup) return;
  for (const auto& face : container->GetComponentsInChildren<FaceAnimator>(Inactive::Include)) {
    if (hadForcedExpression) face->SetExpressionAndStay(FaceExpressionEnum::Neutral);
    faces.Remove(face);
  }
  blinks.RemoveIf([&](const Blinker& blinker) {
    if (!blinker.Owner) return true;
    // Blinkers outside the departing subtree stay listed and remain as they are.
    if (!blinker.Owner->GetObject()->IsAtOrBelow(container->GetObject())) return false;
    if (hadForcedExpression && blinker.Blink->Enabled) {
      blinker.Blink->Active = blinker.WasActive;
      blinker.Blink->Blink();
    }
    return true;
  });
}

void Bobber::AnimateFaces(FaceExpressionEnum expression) {
  for (const Ref<FaceAnimator>& face : faces) {
    if (face) face->SetExpressionAndStay(expression);
  }
}

void Bobber::ForceStopBlinking(bool stop) {
  for (const auto& [owner, blink, was_active] : blinks) {
    if (!owner) continue;
    const bool restore = !stop && blink->Enabled;
    // On release, a blinker that arrived with Active false stays that way.
    blink->Active = restore && was_active;
    if (!restore) continue;
    blink->Blink();
    if (blink->Animator) blink->Animator->SetExpressionAndStay(FaceExpressionEnum::Neutral);
  }
}

}  // namespace kivo
