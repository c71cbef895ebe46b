/*
 * Drives a tractor with a harvester along a row of stops and starts again from the left. Start
 * loads both machines, hitches them, borrows a driver from the character pool and remembers the
 * starting place. Update then runs the tour as a small state machine over stopIndex, timer, moving
 * and startAgainTime: drive to the stop, pass it by, or stand there with the collector held.
 * Harvest taken out at a stop without a grower is destroyed at the beginning of the next Update.
 */
#include "frontend/parade/start_screen_tractor.h"

#include "characters/character/character.h"
#include "characters/pools/character_pool.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "props/machines/farming/crop_collector.h"
#include "props/machines/farming/crop_grower.h"
#include "props/rides/tractor/tractor_spot.h"
#include "scenes/world/zell_serialization.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(TractorStop, Behaviour, Grower);
REGISTER_COMPONENT(StartScreenTractor, Behaviour, TractorPath, TractorHarvesterPath, TractorStops, CropHoles, Driver);
REGISTER_STATE(StartScreenTractor, stopIndex, timer, timeUntilNextTractor, moving);

namespace {

// Loads and instantiates an item with its own base depth; the result is null when the path gives
// no object or the object has no Item.
Ref<Item> MakeItem(const std::string& path) {
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(path);
  Ref<Item> item = original ? Instantiate(original)->GetComponent<Item>() : nullptr;
  if (!item) return nullptr;
  item->DepthSorting.OverrideAddToBaseDepthHandlers();
  item->DepthSorting.CalculateBaseThickness();
  return item;
}

}  // namespace

void StartScreenTractor::Start() {
  // The pool has to be loaded before the driver is requested from it further down.
  CharacterPool::LoadPoolCharacters(false);
  const Ref<StartScreenCharacters> parade = FindInScene<StartScreenCharacters>();

  tractor = MakeItem(TractorPath);
  tractorHarvester = MakeItem(TractorHarvesterPath);
  if (!parade || !tractor || !tractorHarvester || TractorStops.empty()) {
    Log::Error("{} needs the character parade, its tractor, its harvester and a stop", GetObject()->Name());
    return;
  }
  cropCollector = tractorHarvester->GetComponentInChildren<CropCollector>();
  if (const Ref<TractorSpot> hitch = tractor->GetComponentInChildren<TractorSpot>()) {
    tractorHarvester->DepthSorting.AttachToParentDepthSorter(hitch->GetObject());
  }
  const Vector3 at = tractor->Position();
  // Begins to the left of the parade's start marker: with the marker at x -10 the tractor stands
  // at -13.
  tractor->GetObject()->SetPosition(Vector3(parade->StartPosition->Position().x - kStartBehindMarker, kTractorY, at.z));
  // Read after the move, since every later tour begins from this place.
  startPos = tractor->Position();

  for (const Ref<ComponentContainer>& hole : CropHoles) {
    if (!hole) continue;
    hole->DepthSorting.OverrideAddToBaseDepthHandlers();
    hole->DepthSorting.CalculateBaseThickness();
    hole->DepthSorting.Sort();
    if (const Ref<TouchInputParser> touch = hole->GetComponentInChildren<TouchInputParser>()) touch->TouchBusy = true;
  }

  const Ref<GameObject> taken = CharacterPool::Instance()->GetCharacter(Driver.Character);
  driverCharacter = taken ? taken->GetComponent<Character>() : nullptr;
  if (driverCharacter) {
    if (driverCharacter->TouchParser) driverCharacter->TouchParser->TouchBusy = true;
    parade->SetUpStartScreenCharacterValues(driverCharacter, Driver);
    driverCharacter->DepthSorting.OverrideAddToBaseDepthHandlers();
    StartScreenCharacters::AttachStartScreenCharacterItems(Driver, driverCharacter);
    if (const Ref<WorldSurface> cab = tractor->GetComponentInChildren<WorldSurface>()) {
      driverCharacter->DepthSorting.AttachToParentDepthSorter(cab->GetObject());
    }
    // The seat gives x and y only; the local depth is kept.
    const float z = driverCharacter->GetObject()->LocalPosition().z;
    driverCharacter->GetObject()->SetLocalPosition(Vector3(kDriverSeat.x, kDriverSeat.y, z));
  }
  StartRoutine(SortDelayed());
}

// Sorts one frame after Start, when the harvester and the driver have been attached.
Routine StartScreenTractor::SortDelayed() {
  co_await NextFrame();
  for (const Ref<ComponentContainer>& hole : CropHoles) {
    if (hole) hole->DepthSorting.Sort();
  }
  if (tractor) tractor->DepthSorting.Sort();
}

// A driver no longer in the scene is merely forgotten. Clearing the reference makes a second call
// do nothing.
void StartScreenTractor::ReturnDriver() {
  if (driverCharacter && Character::AllInScene.Contains(driverCharacter)) {
    CharacterPool::Instance()->ReturnCharacter(driverCharacter, false, true);
  }
  driverCharacter = nullptr;
}

void StartScreenTractor::HoldCollector(bool hold) {
  if (!cropCollector) return;
  if (hold)
    cropCollector->OnHold();
  else
    cropCollector->OnRelease();
}

void StartScreenTractor::Update() {
  for (int i = std::ssize(thingsToCLeanUp) - 1; i >= 0; --i) {
    if (thingsToCLeanUp[i]) Destroy(thingsToCLeanUp[i]);
  }
  thingsToCLeanUp.clear();
  if (!tractor || TractorStops.empty()) return;

  timer += Time::Delta();
  // The timer keeps running during a tour and is reset at its end, so this wait holds back the
  // departure and not the single stops: 2 seconds before the first tour, 1 before later ones.
  if (timer < timeUntilNextTractor) return;

  if (stopIndex < std::ssize(TractorStops)) {
    const Ref<TractorStop>& stop = TractorStops[stopIndex];
    const Vector3 at = tractor->Position();
    // The tractor only ever drives to the right, so the stops must be listed from left to right;
    // one lying behind it counts as reached on the spot.
    if (at.x < stop->GetObject()->Position().x) {
      // One step is the frame time multiplied by 3, so a frame of 0.02 seconds moves it 0.06. The
      // stop may be overshot by less than one step.
      tractor->GetObject()->SetPosition(Vector3(at.x + Time::Delta() * TractorSpeed, at.y, at.z));
      HoldCollector(false);
    } else if (stop->Grower && !stop->Grower->IsFullyGrown()) {
      // An unripe crop is passed without standing still, and the next stop is looked at in the
      // next frame.
      ++stopIndex;
    } else {
      if (!stop->Grower) {
        if (const Ref<Container> harvest = tractorHarvester->GetComponentInChildren<Container>()) {
          // Goes through a copy of the contents, so the loop does not depend on the container's
          // list while items are detached.
          for (const Ref<Item>& item : List(harvest->ListContents())) {
            if (!item) continue;
            // The start screen keeps no world: its harvest has no seed anywhere to give back to a spawner.
            item->GrownFromSeed_ID.reset();
            item->DepthSorting.DetachFromParentDepthSorter();
            thingsToCLeanUp.Add(item->GetObject());
          }
        }
      }
      // Sets the departure time only while moving is still true; later frames at the stop do not
      // push it back. Arriving at 10 seconds gives 11.5.
      if (moving) startAgainTime = Time::Now() + StandStillTime;
      moving = false;
      HoldCollector(true);
      if (Time::Now() >= startAgainTime) {
        moving = true;
        ++stopIndex;
      }
    }
  }
  // Runs in the same frame in which the last stop is left, so that stop decides where the tour
  // ends. The tractor then jumps back, keeping its depth.
  if (stopIndex >= std::ssize(TractorStops)) {
    const Vector3 at = tractor->Position();
    tractor->GetObject()->SetPosition(Vector3(startPos.x, startPos.y, at.z));
    stopIndex = 0;
    timer = 0;
    timeUntilNextTractor = kWaitBetweenTours;
  }
}

}  // namespace kivo
