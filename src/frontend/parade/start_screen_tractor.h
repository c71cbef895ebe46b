#pragma once

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "frontend/parade/start_screen_characters.h"

namespace kivo {

class Character;
class ComponentContainer;
class CropCollector;
class CropGrower;
class Item;

/// One stop of the start screen's tractor: it harvests the grower named here once it is ripe, or unloads where none is.
class TractorStop : public Behaviour {
 public:
  Ref<CropGrower> Grower;
};

/// A farm start screen's tractor with its harvester: it drives from stop to stop, harvests each ripe crop, empties
/// the harvester at a stop without crop, and starts over from the left.
class StartScreenTractor : public Behaviour {
 public:
  static constexpr float TractorSpeed = 3;
  static constexpr float StandStillTime = 1.5f;
  static constexpr float kTractorY = -4.5f;
  static constexpr float kStartBehindMarker = 3;
  static constexpr float kFirstWait = 2;
  static constexpr float kWaitBetweenTours = 1;
  static inline const Vector2 kDriverSeat{-0.15f, -1.03f};

  std::string TractorPath;
  std::string TractorHarvesterPath;
  List<Ref<TractorStop>> TractorStops;
  List<Ref<ComponentContainer>> CropHoles;
  StartScreenCharacters::StartScreenCharacterStrings Driver;

  /// Gives the driver back to the pool.
  void ReturnDriver();

 protected:
  void Start() override;
  void Update() override;

 private:
  Routine SortDelayed();
  void HoldCollector(bool hold);

  Ref<Item> tractor;
  Ref<Item> tractorHarvester;
  Ref<CropCollector> cropCollector;
  Ref<Character> driverCharacter;
  int stopIndex = 0;
  float timer = 0;
  float timeUntilNextTractor = kFirstWait;
  bool moving = true;
  float startAgainTime = 0;
  Vector3 startPos;
  List<Ref<GameObject>> thingsToCLeanUp;
};

}  // namespace kivo
