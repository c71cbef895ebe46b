#pragma once

#include <string>

#include "core/util/range_float.h"
#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "frontend/parade/parade_gait.h"

namespace kivo {

class GameObject;
class Pet;
class StartScreenCharacters;

/// The start screen's animals: the pets of the scene trot from the start marker to the end marker one after another,
/// each with a shadow under its feet.
class StartScreenPets : public Behaviour {
 public:
  static constexpr float kLineupJitter = 0.5f;
  static constexpr ParadeGait kGait{.SpeedModifier = 0.5f, .StepLengthMin = 0.3f, .StepLengthMax = 0.4f};

  Ref<GameObject> StartPosition;
  Ref<GameObject> EndPosition;
  Ref<GameObject> shadowParent;
  Ref<GameObject> ShadowPrefab;
  bool petsStartTapped = false;
  float DistanceBetweenPets = 3.8f;
  float TimeUntilNextPetMin = 2.5f;
  float TimeUntilNextPetMax = 3;
  Vector3 startOffset{-3, -5, 0};
  RangeFloat walkSpeedRange{3.3f, 3.7f};

  List<Ref<Pet>> Pets;
  List<Ref<GameObject>> Shadows;
  bool Started = false;

  /// Bound in the scene data; stops sending pets.
  void PlayButtonPressed() { playButtonPressed = true; }
  bool IsPlayButtonPressed() const { return playButtonPressed; }
  void SetShadowActive(const Ref<Pet>& pet, bool active);
  Ref<Pet> GetPetFromWaitingList();
  void PutBackInWaitingList(const Ref<Pet>& pet);
  /// The object that a pet walks on.
  Ref<GameObject> PivotOf(int index) const;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void PopulateLineup();
  void StartPet(int index);
  Routine StartPetAfterDelay(Ref<Pet> pet);
  Routine SortDelayed();
  int IndexOf(const Ref<Pet>& pet) const;
  float FeetBelow(const Ref<Pet>& pet) const;

  List<Ref<GameObject>> petPivots;
  List<Ref<Pet>> waitingList;
  List<Ref<Pet>> visiblePets;
  List<Ref<Pet>> petsToPutBack;
  float timer = 0;
  float timeUntilNextPet = 3;
  bool playButtonPressed = false;
};

/// Fishes swim through the water of the swimming start screen, left to right, bobbing.
class StartScreenFishes : public Behaviour {
 public:
  static constexpr const char* kFishFolder = "characters/pets/fishes/";
  static constexpr float kSpacing = 5.7f;
  static constexpr float kLineupJitter = 0.5f;
  static constexpr float kSwimSpeedMin = 2.5f;
  static constexpr float kSwimSpeedMax = 4;
  static constexpr float kWaitMin = 1.5f;
  static constexpr float kWaitMax = 3;

  List<std::string> LeftFacingFish;
  List<std::string> RightFacingFish;
  Ref<GameObject> StartPosition;
  Ref<GameObject> EndPosition;

  List<Ref<Pet>> fishes;

  int SwimmingCount() const { return std::ssize(visibleFishes); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetUpFish(const Ref<Pet>& fish);
  Routine PutInWater(Ref<Pet> fish);
  Routine SortDelayed();

  List<Ref<Pet>> waitingList;
  List<Ref<Pet>> visibleFishes;
  float timer = 0;
  float timeUntilNextFish = 3;
  Ref<StartScreenCharacters> startScreenCharacters;
};

/// On a start screen reached from another scene, gives the walkers, the pets and their shadows fixed depths.
class StartScreenSortingHack : public Behaviour {
 public:
  Ref<StartScreenCharacters> startScreenCharacters;
  Ref<StartScreenPets> startScreenPets;
  float characterOffsetZ = 0;
  float characterThickness = 0;
  float petOffsetZ = 0;
  float petThickness = 0;
  bool shouldSortHack = false;

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace kivo
