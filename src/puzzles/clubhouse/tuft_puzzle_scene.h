#pragma once

#include <array>
#include <string>

#include "core/audio/play_random_clip.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "puzzles/clubhouse/base_puzzle_item.h"

namespace kivo {

class Character;
class ComponentContainer;
class Item;
class WorldSurface;

namespace Tuft {

/// A friend of the club and the two things that she wishes for; her prize waits under the holder until then.
class BasePuzzle {
 public:
  Ref<Item> Reward;
  std::string CharacterName;
  /// The first two are the pair.
  List<BasePuzzleItem::ID> ItemIDs;
  /// The start of the prize's object name.
  std::string RewardName;
};

/// One of the prizes of the build mat, with where it is put and how it sounds.
class CombinationPuzzle {
 public:
  Ref<Item> Reward;
  PlayRandomClip Sound;
  std::string ItemName;
  Vector3 SpawnPosition;
};

/// The clubhouse: four friends who each want two things, one in each hand, and a build mat whose bricks bring out the
/// club's prizes.
class TuftPuzzleScene : public Behaviour {
 public:
  static constexpr int NUM_COMBINATION_ITEMS_FOR_REWARD = 8;
  static constexpr float DELAY_BETWEEN_FINAL_REWARDS = 0.75f;

  static Ref<TuftPuzzleScene> ActiveScene() { return activeScene_; }
  static bool IsActive() { return activeScene_ != nullptr; }

  Ref<ComponentContainer> rewardHolder;
  List<BasePuzzle> allBasePuzzles;
  List<Ref<WorldSurface>> combinationAttachListeners;
  List<CombinationPuzzle> combinationPuzzles;
  Ref<GameObject> rewardParticleSystem;
  PlayRandomClip rewardSound;
  List<Ref<Character>> charactersToParse;
  bool finalRewardsAwarded = false;
  static inline const std::array<std::string, 4> _puzzleCharacterNames = {"Duro", "Mosa", "Quib", "Marn"};

  void TryParseCharacter(const Ref<Character>& character);
  static bool IsPuzzleCharacter(const Ref<Character>& character);
  bool IsPuzzleItemAwarded(const Ref<Item>& item) const;
  void ParseCharacter(const Ref<Character>& character);
  void OnAttachToCombinationArea(Ref<ComponentContainer> container);
  void SpawnFinalRewards();

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// The prize lands just below the friend's feet.
  static constexpr float kRewardDrop = 0.01f;
  static constexpr float kRewardBeside = 1.4f;
  /// Its sparkles show just in front of it.
  static constexpr float kParticlesLocalZ = -1;

  void LateUpdate() override;
  void PlaceRewardNextToCharacter(const Ref<Character>& character, const Ref<Item>& reward);
  void SpawnRewardParticles(const Ref<Item>& reward);
  Routine PlaceCombinationRewardItem(Ref<Item> reward, Vector3 position, PlayRandomClip* sound, float delay);
  int CountCombinationItems() const;

  static inline Ref<TuftPuzzleScene> activeScene_;
};

}  // namespace Tuft
}  // namespace kivo
