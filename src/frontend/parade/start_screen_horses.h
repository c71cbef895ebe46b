/*
 * Declares the component that sends horses past the rider start screen, dressed from stocks of
 * bridles and saddles. A timer paces the departures, and separate lists hold what is waiting, what
 * is on show and what is being worn.
 */
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "frontend/parade/parade_gait.h"

namespace kivo {

// Forward declarations are enough here, since the class holds these types through Ref and names
// them in signatures.
class GameObject;
class Item;
class Pet;
class StartScreenCharacters;

/// The rider start screen's parade: horses and a pony walk by in bridles and saddles, most with a rider from the
/// character parade, and now and then one runs past without.
class StartScreenHorses : public Behaviour {
 public:
  static constexpr const char* kHorseFolder = "characters/pets/start/";
  static constexpr const char* kAccessoryFolder = "characters/saddles/";
  static constexpr float kLineupJitter = 0.5f;
  // The same speed modifier as the gait of StartScreenPets, with shorter steps: 0.25 to 0.35
  // against 0.3 to 0.4.
  static constexpr ParadeGait kGait{.SpeedModifier = 0.5f, .StepLengthMin = 0.25f, .StepLengthMax = 0.35f};
  static constexpr float kWalkSpeedMin = 2.8f;
  static constexpr float kWalkSpeedMax = 3.2f;
  // The slowest run, 5.5, lies 2.3 above the fastest walk, 3.2, so the two ranges never overlap.
  static constexpr float kRunSpeedMin = 5.5f;
  static constexpr float kRunSpeedMax = 6.5f;
  // A share of 1, so 0.2 stands for one in five.
  static constexpr float kRiderlessChance = 0.2f;
  static constexpr float kRiderlessWaitMin = 1;
  static constexpr float kRiderlessWaitMax = 3;
  static constexpr float kShadowY = -7.25f;

  List<std::string> HorseStrings;
  List<std::string> BridleStrings;
  List<std::string> SaddleStrings;
  Ref<GameObject> StartPosition;
  Ref<GameObject> EndPosition;
  float TimeUntilNextHorseMin = 3;
  float TimeUntilNextHorseMax = 2.5f;
  float InitialHorseDistance = 8;
  Ref<GameObject> ShadowPrefab;
  Ref<GameObject> PonyShadowPrefab;
  Ref<GameObject> ShadowParent;

  List<Ref<Pet>> horses;
  List<Ref<GameObject>> shadows;

  // Counts the private visibleHorses, not the public horses list.
  int VisibleHorseCount() const { return std::ssize(visibleHorses); }

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine SetUp();
  Ref<Item> MakeAccessory(const std::string& name);
  void PopulateLineup();
  bool StartHorse(const Ref<Pet>& horse);
  void GetRider(const Ref<Pet>& horse);
  void RemoveRider(const Ref<Pet>& horse);
  void RemoveAccessories(const Ref<Pet>& horse);
  void Tick();

  List<Ref<Pet>> waitingList;
  List<Ref<Pet>> visibleHorses;
  List<Ref<Item>> bridles;
  List<Ref<Item>> saddles;
  List<Ref<Item>> wornBridles;
  List<Ref<Item>> wornSaddles;
  float timer = 0;
  float timeUntilNextHorse = 3;
  Ref<StartScreenCharacters> startScreenCharacters;
};

}  // namespace kivo
