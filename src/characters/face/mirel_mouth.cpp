/*
 * Eats food and, for items whose tags match the table, brings them out again wrapped in a
 * dropping. ReactToEating sorts the eaten items: those without a matching rule are destroyed, the
 * others are hidden and handed with a chosen prefab to a coroutine. That one waits for the eating
 * to end, plays the rumble and wraps the items one after another.
 */
#include "characters/face/mirel_mouth.h"

#include "characters/face/face_animator.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "interactions/motion/shake_behaviour.h"
#include "online/wrapping/wrapping_spot.h"
#include "scenes/world/zell_destroyer.h"

namespace kivo {

REGISTER_STRUCT(MirelMouth::FoodToPoop, FoodCriterion, PoopPrefab);
REGISTER_COMPONENT(MirelMouth, Mouth, foodToPoopTable, bungholeTransform, digestionSound, shakeBehaviours);

namespace {

constexpr float kRumbleSeconds = 1.2f;
constexpr float kBetweenDroppings = 0.5f;

}  // namespace

Mouth::EnumPostEatAction MirelMouth::ReactToEating(const Ref<ComponentContainer>& thingBeingEaten) {
  Mouth::ReactToEating(thingBeingEaten);
  const List<Ref<Item>> eaten = thingBeingEaten->GetComponentsInChildren<Item>(Inactive::Include);
  // Cut loose from one another first, so that destroying one item below does not take along
  // another that hung from it.
  for (const Ref<Item>& item : eaten) item->GetObject()->SetParent(nullptr);

  List<FoodPoopPair> pairs;
  for (const Ref<Item>& item : eaten) {
    const List<KivoPrefabReference> candidates = FindPossiblePoops(item);
    if (candidates.empty()) {
      ZellDestroyer::Destroy(item->GetObject());
      continue;
    }
    // Hidden and not destroyed: the coroutine still needs the item to wrap it.
    item->GetObject()->SetActive(false);
    pairs.Add({item, candidates[Random::Range(0, candidates.Count())]});
  }
  if (!pairs.empty()) StartCountedCoroutine(_CouleUnBronzeAfterFinishedEating(std::move(pairs)));
  return EnumPostEatAction::DoNothing;
}

List<KivoPrefabReference> MirelMouth::FindPossiblePoops(const Ref<Item>& itemBeingEaten) const {
  List<KivoPrefabReference> found;
  const Ref<kivo::TagBehaviour> tags = itemBeingEaten->TagBehaviour;
  if (!tags || tags->Tags.empty()) return found;
  for (const FoodToPoop& rule : foodToPoopTable) {
    // A prefab from two matching rules is listed twice: with one other candidate it is drawn two
    // times in three.
    if (tags->Tags.Contains(rule.FoodCriterion)) found.Add(rule.PoopPrefab);
  }
  return found;
}

Routine MirelMouth::_CouleUnBronzeAfterFinishedEating(List<FoodPoopPair> spawnList) {
  if (const Ref<AudioParams> sound = AudioParams::Create(GetObject(), digestionSound)) AudioManager::Play(sound);
  // With 2 seconds of particles the first dropping comes at 2 + 1.2 = 3.2 seconds and the second
  // at 3.7.
  co_await Seconds(EatParticles ? EatParticles->Duration : 0);
  if (FaceAnimator) FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Sleepy, kRumbleSeconds);
  for (const Ref<ShakeBehaviour>& shaker : shakeBehaviours) {
    if (shaker) shaker->ShakeForDuration();
  }
  co_await Seconds(kRumbleSeconds);
  for (const FoodPoopPair& pair : spawnList) {
    if (pair.FoodItem && bungholeTransform) {
      pair.FoodItem->SetPosition(bungholeTransform->Position());
      WrappingSpot::CreateWrapper(pair.FoodItem, pair.PoopPrefab, false, false, true);
    }
    co_await Seconds(kBetweenDroppings);
  }
}

}  // namespace kivo
