#pragma once

#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class GameObject;
struct LoadArgs;
class ParticleSystem;
class StartScreenHorses;
class StartScreenTractor;
class WorldSurface;

/// The start screen's parade: characters from the pool walk by one after another, some carrying props, and now and
/// then one gets new clothes or a new haircut in a puff. It also lends its characters to the other parades.
class StartScreenCharacters : public Behaviour {
 public:
  /// One parade character: the template paths of the character and of what it wears and holds; empty ones are none.
  struct StartScreenCharacterStrings {
    std::string Character;
    std::string Hat;
    std::string Mask;
    List<std::string> AdditionalMasks;
    std::string Clothes;
    std::string RightHandItem;
    std::string LeftHandItem;
  };

  static constexpr float kLineupJitter = 0.5f;
  static constexpr float kWalkSpeedModifier = 0.5f;
  static constexpr float kWalkSpeedMin = 2.8f;
  static constexpr float kWalkSpeedMax = 3.2f;
  /// No re-roll this close to either marker, so that a change is never half off the screen.
  static constexpr float kReRollMargin = 4;
  static constexpr float kFaceSeconds = 1.5f;
  static constexpr float kPoofMaxDistance = 100;
  static constexpr int kInfectOneIn = 5;
  static inline const Vector3 kPropParking{999, 999, 0};

  List<StartScreenCharacterStrings> CharacterStrings;
  List<std::string> reservedCharacters;
  List<std::string> clothesStrings;
  List<std::string> PropStrings;
  Ref<GameObject> StartPosition;
  Ref<GameObject> EndPosition;
  Vector3 Offset;
  float DistanceBetweenCharacters = 3.8f;
  float TimeUntilNextCharacterMin = 2.5f;
  float TimeUntilNextCharacterMax = 3;
  bool Swimming = false;
  Ref<WorldSurface> WaterCollider;
  Ref<GameObject> ShadowPrefab;
  Ref<GameObject> shadowParent;
  Ref<GameObject> PoofParticles;
  float PoofVolume = 1;
  bool UpdateClothing = true;
  bool InfectPeople = false;
  bool PropsOnRandomCharacters = false;
  bool SimulateDragging = false;

  // Run-time state, read by the other parades and the depth fix.
  bool Started = false;
  List<Ref<Character>> Characters;
  /// `Shadows[i]` belongs to `Characters[i]`; none in a swimming parade or a rider scene.
  List<Ref<GameObject>> Shadows;

  /// A random waiting character, now visible; none when nobody waits.
  Ref<Character> GetCharacterFromWaitingList();
  Ref<Character> GetCharacterFromReservedWaitingList();
  /// It waits again from the end of this frame on; one that already waits or is queued is left as it is.
  void PutBackInWaitingList(const Ref<Character>& character);
  void PutBackInReservedWaitingList(const Ref<Character>& character);
  void SetShadowActive(const Ref<Character>& character, bool active);
  void SetUpStartScreenCharacterValues(const Ref<Character>& character, const StartScreenCharacterStrings& entry);
  static void AttachStartScreenCharacterItems(const StartScreenCharacterStrings& entry,
                                              const Ref<Character>& character);
  static void InstantiateAndAttachItem(const std::string& path, const Ref<GameObject>& attachTransform);
  /// Gives every parade character, and the tractor's driver, back to the pool; from then on the parades stand still.
  void ReturnCharacters();
  bool HasReturnedCharacters() const { return returned; }

  bool IsWaiting(const Ref<Character>& character) const;
  int PropsPlacedInInterval() const { return propsPlacedInInterval; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SetUp();
  void OnLeaving(std::shared_ptr<LoadArgs> args);
  void SetUpCharacters();
  void PopulateLineup();
  void StartCharacter(const Ref<Character>& character);
  Routine StartCharacterAfterDelay(Ref<Character> character);
  void Tick();
  void ParkArrivals(Ref<Character>& lastParked);
  void GiveCharacterProp(const Ref<Character>& character);
  void TakeAwayPropFromCharacter(const Ref<Character>& character);
  float PropChance() const;
  void UpdateHairAndClothes();
  void ChangeClothes(const Ref<Character>& candidate);
  void ChangeHair(const Ref<Character>& candidate);
  void PlayPoofSound() const;
  void ShowPoof(const Ref<GameObject>& at);
  bool Qualifies(const Ref<Character>& candidate) const;
  static void Infect(const Ref<Character>& character);
  static void CureAll(const Ref<Character>& character);
  Routine UpdateWaterThingsDelayed(Ref<Character> character);
  Routine SortHack(Ref<Character> character);
  Routine PlayDelayed(Ref<ParticleSystem> particles);
  Vector3 Parking(const Ref<Character>& character) const;

  List<Ref<Character>> waitingList;
  List<Ref<Character>> reservedWaitingList;
  List<Ref<Character>> visibleCharacters;
  List<Ref<Character>> charactersToPutBack;
  /// The walkers that this parade sent itself; only these are parked at the end marker.
  List<Ref<Character>> ownWalkers;
  List<Ref<GameObject>> props;
  int propIndex = 0;
  int propsPlacedInInterval = 0;
  List<Ref<GameObject>> clothes;
  float timer = 0;
  float timeUntilNextCharacter = 3;
  bool changeClothes = true;
  Ref<Character> lastCharacter;
  Ref<ParticleSystem> spawnedParticles;
  Ref<StartScreenHorses> startScreenHorses;
  bool returned = false;
};

}  // namespace kivo
