/*
 * Hands out prizes that wait hidden below the reward holder. Start links each puzzle to its prize
 * by object name. Characters queued through TryParseCharacter are checked in LateUpdate, and one
 * who holds the right pair gets the prize at her side. Attached bricks are counted across the
 * listened surfaces, and enough of them release the combination prizes one after another. A
 * prize's place in the hierarchy tells whether it was awarded, so it must leave the holder when it
 * is given.
 */
#include "puzzles/clubhouse/tuft_puzzle_scene.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "puzzles/clubhouse/base_puzzle_item.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_STRUCT(Tuft::BasePuzzle, CharacterName, ItemIDs, RewardName);
REGISTER_STRUCT(Tuft::CombinationPuzzle, Sound, ItemName, SpawnPosition);
REGISTER_COMPONENT(Tuft::TuftPuzzleScene, Behaviour, rewardHolder, allBasePuzzles, combinationAttachListeners,
                   combinationPuzzles, rewardParticleSystem, rewardSound);
REGISTER_STATE(Tuft::TuftPuzzleScene, finalRewardsAwarded);

namespace Tuft {

namespace {

/// How long a friend smiles over the prize.
constexpr float kHappySeconds = 1;

// An empty start matches nothing here; starts_with alone would accept it for any text, and a
// puzzle without a reward name would claim every prize.
bool StartsWith(const std::string& text, const std::string& start) { return !start.empty() && text.starts_with(start); }

Ref<BasePuzzleItem> PuzzleItemIn(const Ref<Hand>& hand) {
  return hand ? hand->GetObject()->GetComponentInChildren<BasePuzzleItem>(Inactive::Include) : nullptr;
}

}  // namespace

void TuftPuzzleScene::Awake() {
  activeScene_ = Ref<TuftPuzzleScene>(this);
  for (const Ref<WorldSurface>& area : combinationAttachListeners) {
    if (area) area->OnAttachPost.Add(this, &TuftPuzzleScene::OnAttachToCombinationArea);
  }
}

void TuftPuzzleScene::OnDisable() { activeScene_ = nullptr; }

void TuftPuzzleScene::OnDestroy() {
  // The pointer is cleared only if it still names this scene, so a late destroy leaves the
  // registration of a newer one alone.
  if (activeScene_.Get() == this) activeScene_ = nullptr;
}

void TuftPuzzleScene::Start() {
  if (!rewardHolder) return;
  // The saved world is applied before this: prizes still waiting come back hidden, and are found all the same.
  for (const Ref<Item>& item : rewardHolder->GetObject()->GetComponentsInChildren<Item>(Inactive::Include)) {
    // The search can return an item on the holder itself, which is no prize and must not be
    // hidden.
    if (item->GetObject() == rewardHolder->GetObject()) continue;
    const std::string& name = item->GetObject()->Name();
    bool matched = false;
    for (BasePuzzle& puzzle : allBasePuzzles) {
      // The object's name only has to begin with the reward name, so one with something appended
      // still matches. If several match, the last one found is kept.
      if (StartsWith(name, puzzle.RewardName)) puzzle.Reward = item, matched = true;
    }
    for (CombinationPuzzle& puzzle : combinationPuzzles) {
      if (StartsWith(name, puzzle.ItemName)) puzzle.Reward = item, matched = true;
    }
    if (matched) item->GetObject()->SetActive(false);
  }
}

bool TuftPuzzleScene::IsPuzzleCharacter(const Ref<Character>& character) {
  return character &&
         std::ranges::find(_puzzleCharacterNames, character->GetObject()->Name()) != _puzzleCharacterNames.end();
}

void TuftPuzzleScene::TryParseCharacter(const Ref<Character>& character) {
  if (IsPuzzleCharacter(character) && !character->IsOnSideWalk) charactersToParse.Add(character);
}

bool TuftPuzzleScene::IsPuzzleItemAwarded(const Ref<Item>& item) const {
  // A missing prize or holder counts as awarded, so callers skip the puzzle and can use the reward
  // without a further null check.
  return !item || !rewardHolder || !item->GetObject()->IsAtOrBelow(rewardHolder->GetObject());
}

void TuftPuzzleScene::LateUpdate() {
  // The queue is emptied before the loop, so a character queued during parsing waits for the next
  // pass and does not change the list being walked.
  const List<Ref<Character>> queued = std::move(charactersToParse);
  charactersToParse.clear();
  for (const Ref<Character>& character : queued) {
    if (character) ParseCharacter(character);
  }
}

void TuftPuzzleScene::ParseCharacter(const Ref<Character>& character) {
  const Ref<BasePuzzleItem> left = PuzzleItemIn(character->LeftHand);
  const Ref<BasePuzzleItem> right = PuzzleItemIn(character->RightHand);
  // Each hand must hold a puzzle item, and two with the same ID cannot make a pair.
  if (!left || !right || left->ItemID == right->ItemID) return;
  const auto holds = [&](BasePuzzleItem::ID id) { return id == left->ItemID || id == right->ItemID; };
  for (const BasePuzzle& puzzle : allBasePuzzles) {
    if (IsPuzzleItemAwarded(puzzle.Reward) || character->GetObject()->Name() != puzzle.CharacterName) continue;
    // The hands may be either way round: a pair of RedRose and PizzaSlice matches with the rose on
    // the left or on the right.
    if (puzzle.ItemIDs.Count() < 2 || !holds(puzzle.ItemIDs[0]) || !holds(puzzle.ItemIDs[1])) continue;
    PlaceRewardNextToCharacter(character, puzzle.Reward);
    return;
  }
}

void TuftPuzzleScene::PlaceRewardNextToCharacter(const Ref<Character>& character, const Ref<Item>& reward) {
  const Ref<GameObject> object = reward->GetObject();
  // Moving out from under the holder also makes IsPuzzleItemAwarded true, which keeps this puzzle
  // from paying out again.
  object->SetParent(character->GetObject()->Parent(), Keep::WorldPose);
  // At the friend's feet, a step to the side, so that the friend does not stand in front of it.
  object->SetPosition(character->Position() + Vector3(kRewardBeside, -kRewardDrop, 0));
  if (character->FaceAnimator)
    character->FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappySeconds);
  reward->DepthSorting.DetachFromParentDepthSorter();
  object->SetActive(true);
  reward->BoxCastDown();
  SpawnRewardParticles(reward);
  rewardSound.Play(-1, false);
}

void TuftPuzzleScene::SpawnRewardParticles(const Ref<Item>& reward) {
  if (!rewardParticleSystem) return;
  const Ref<GameObject> effect = Instantiate(rewardParticleSystem, reward->Position(), Quaternion());
  effect->SetParent(reward->GetObject(), Keep::WorldPose);
  Vector3 local = effect->LocalPosition();
  // Set after parenting, so that the depth is relative to the prize.
  local.z = kParticlesLocalZ;
  effect->SetLocalPosition(local);
  if (const Ref<ParticleSystem> particles = effect->GetComponentInChildren<ParticleSystem>(Inactive::Include))
    particles->Play();
}

// Counts afresh over the listened surfaces, so bricks that were taken away drop out of the total
// without any bookkeeping.
int TuftPuzzleScene::CountCombinationItems() const {
  int count = 0;
  for (const Ref<WorldSurface>& area : combinationAttachListeners) {
    if (area) count += area->GetObject()->GetComponentsInChildren<CombinationPuzzleItem>().Count();
  }
  return count;
}

void TuftPuzzleScene::OnAttachToCombinationArea(Ref<ComponentContainer> container) {
  if (finalRewardsAwarded || !container.As<Item>() || !container->GetComponent<CombinationPuzzleItem>()) return;
  if (CountCombinationItems() >= NUM_COMBINATION_ITEMS_FOR_REWARD) SpawnFinalRewards();
}

void TuftPuzzleScene::SpawnFinalRewards() {
  // Set before the delayed placing begins, so that more bricks attached during the delays do not
  // start a second round.
  finalRewardsAwarded = true;
  int placed = 0;
  for (CombinationPuzzle& puzzle : combinationPuzzles) {
    if (IsPuzzleItemAwarded(puzzle.Reward)) continue;
    // Three waiting prizes appear after 0, 0.75 and 1.5 seconds; awarded ones are skipped without
    // using up a delay. The routine keeps the address of Sound, so combinationPuzzles must not be
    // resized while one is waiting.
    StartRoutine(PlaceCombinationRewardItem(puzzle.Reward, puzzle.SpawnPosition, &puzzle.Sound,
                                            DELAY_BETWEEN_FINAL_REWARDS * static_cast<float>(placed++)));
  }
}

Routine TuftPuzzleScene::PlaceCombinationRewardItem(Ref<Item> reward, Vector3 position, PlayRandomClip* sound,
                                                    float delay) {
  co_await Seconds(delay);
  // The prize may have gone during the wait.
  if (!reward) co_return;
  const Ref<GameObject> object = reward->GetObject();
  object->SetParent(nullptr, Keep::WorldPose);
  object->SetPosition(position);
  object->SetActive(true);
  reward->DepthSorting.DetachFromParentDepthSorter();
  reward->BoxCastDown();
  SpawnRewardParticles(reward);
  if (sound) sound->Play(-1, false);
}

}  // namespace Tuft
}  // namespace kivo
