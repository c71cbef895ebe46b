/*
 * Sends horses across the start screen, each with a bridle and a saddle and mostly with a rider
 * borrowed from the character parade. SetUp builds everything once and holds the lineup back until
 * that parade has started, because the riders come from its waiting list. After that Update moves
 * the shadows every frame and calls Tick when the wait is over; a tick brings in at most one
 * arrived horse and sends out at most one other. Horses, riders and accessories are all reused, so
 * each must go back to its list before it can be drawn again.
 */
#include "frontend/parade/start_screen_horses.h"

#include <limits>

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "frontend/buttons/play_button.h"
#include "frontend/parade/parade_lists.h"
#include "frontend/parade/start_screen_characters.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenHorses, Behaviour, HorseStrings, BridleStrings, SaddleStrings, StartPosition, EndPosition,
                   TimeUntilNextHorseMin, TimeUntilNextHorseMax, InitialHorseDistance, ShadowPrefab, PonyShadowPrefab,
                   ShadowParent);
REGISTER_STATE(StartScreenHorses, waitingList, visibleHorses, timer, timeUntilNextHorse);

namespace {

constexpr Vector3 kParking{9999, 9999, 9999};

// The mark is set once and not cleared here, so horses and accessories count as busy for touch
// from the start.
void MakeUntouchable(const Ref<GameObject>& object) {
  if (const Ref<TouchInputParser> touch = object->GetComponent<TouchInputParser>()) touch->TouchBusy = true;
}

}  // namespace

void StartScreenHorses::Start() { StartRoutine(SetUp()); }

Routine StartScreenHorses::SetUp() {
  // Both lists are sized up front so that horses[i] and shadows[i] stay a pair even when a horse
  // fails to load; Update passes over a pair with a gap.
  horses.assign(HorseStrings.size(), nullptr);
  shadows.assign(HorseStrings.size(), nullptr);
  for (int i = 0; i < std::ssize(HorseStrings); ++i) {
    const Ref<GameObject> original = ZellSerialization::LoadFromBundle(kHorseFolder + HorseStrings[i]);
    const Ref<Pet> horse = original ? Instantiate(original)->GetComponent<Pet>() : nullptr;
    if (!horse) {
      Log::Warning("{}: no horse {}", GetObject()->Name(), HorseStrings[i]);
      continue;
    }
    horses[i] = horse;
    horse->GetObject()->SetParent(GetObject(), Keep::LocalPose);
    horse->GetObject()->SetLocalPosition(StartPosition->Position());
    horse->ScaleComponent.Mirrored = false;
    waitingList.Add(horse);
    horse->DepthSorting.OverrideAddToBaseDepthHandlers();
    horse->DepthSorting.CalculateBaseThickness();
    MakeUntouchable(horse->GetObject());

    // The shadow's kind hangs on the object's name, which must contain "Pony" with a capital P;
    // renaming a pony's template would give it the large horses' template instead.
    const bool pony = horse->GetObject()->Name().find("Pony") != std::string::npos;
    if (const Ref<GameObject>& shadowTemplate = pony ? PonyShadowPrefab : ShadowPrefab) {
      const Ref<GameObject> shadow = Instantiate(shadowTemplate, ShadowParent);
      shadow->SetName("Shadow " + horse->GetObject()->Name());
      if (const Ref<ComponentContainer> container = shadow->GetComponent<ComponentContainer>()) {
        container->DepthSorting.OverrideAddToBaseDepthHandlers();
      }
      shadows[i] = shadow;
    }
  }
  for (const std::string& name : BridleStrings) {
    if (const Ref<Item> bridle = MakeAccessory(name)) bridles.Add(bridle);
  }
  for (const std::string& name : SaddleStrings) {
    if (const Ref<Item> saddle = MakeAccessory(name)) saddles.Add(saddle);
  }

  startScreenCharacters = FindInScene<StartScreenCharacters>();
  // GetRider uses the character parade without a check, so the lineup must not be filled before
  // the parade is found and has started. Until then this looks again once a frame.
  while (!startScreenCharacters || !startScreenCharacters->Started) {
    co_await NextFrame();
    if (!startScreenCharacters) startScreenCharacters = FindInScene<StartScreenCharacters>();
  }
  PopulateLineup();
  // An infinite timer outlasts whatever wait is set, so the next Update that is allowed to tick
  // does so at once, and Tick puts the timer back to zero.
  timer = std::numeric_limits<float>::infinity();
}

Ref<Item> StartScreenHorses::MakeAccessory(const std::string& name) {
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(kAccessoryFolder + name);
  Ref<Item> item = original ? Instantiate(original)->GetComponent<Item>() : nullptr;
  if (!item) {
    Log::Warning("{}: no accessory {}", GetObject()->Name(), name);
    return nullptr;
  }
  item->DepthSorting.OverrideAddToBaseDepthHandlers();
  item->DepthSorting.CalculateBaseThickness();
  item->GetObject()->SetPosition(kParking);
  MakeUntouchable(item->GetObject());
  return item;
}

void StartScreenHorses::PopulateLineup() {
  // With markers at -12 and 12 and a distance of 8, the places would be -4 and 4 before the
  // jitter; 12 itself is no longer below the end. Too few horses simply end the lineup early.
  for (float x = StartPosition->Position().x + InitialHorseDistance; x < EndPosition->Position().x;
       x += InitialHorseDistance) {
    const Ref<Pet> horse = TakeRandom(waitingList);
    if (!horse) break;
    visibleHorses.Add(horse);
    const float r = Random::Range(-kLineupJitter, kLineupJitter);
    horse->GetObject()->SetLocalPosition(
        Vector3(x + r, StartPosition->Position().y, horse->GetObject()->LocalPosition().z));
    // A lack of bridles or saddles holds for the remaining places too, so the lineup stops at the
    // first refusal.
    if (!StartHorse(horse)) break;
    GetRider(horse);
  }
}

// The caller must already have moved the horse to visibleHorses; a refusal undoes that and returns
// false. On success the horse is walking and its bridle and saddle are entered as worn.
bool StartScreenHorses::StartHorse(const Ref<Pet>& horse) {
  // Every horse that walks wears a bridle and a saddle; without them it stays at the start.
  if (bridles.empty() || saddles.empty()) {
    visibleHorses.Remove(horse);
    if (!waitingList.Contains(horse)) waitingList.Add(horse);
    return false;
  }
  float footHeight = 0;
  if (const Ref<CollisionArea> ground = horse->GroundBox()) {
    // The walk's target applies to the horse's origin, not its hooves. With the origin at y 1.5
    // and the bottom of the ground box at 0.3, the target is raised by 1.2, so that the hooves
    // come to the marker's height.
    footHeight = horse->Position().y - ground->GetBottomLeftWorldPoint().y;
  }
  const Vector3 end = EndPosition->Position();
  SetOff(horse->WalkingComponent, Vector2(end.x, end.y + footHeight), Random::Range(kWalkSpeedMin, kWalkSpeedMax),
         kGait);

  const Ref<Item> bridle = TakeRandom(bridles);
  const Ref<Item> saddle = TakeRandom(saddles);
  wornBridles.Add(bridle);
  wornSaddles.Add(saddle);
  if (const Ref<GameObject> spot = horse->GetObject()->Find("Scale/SaddleSpot")) {
    saddle->DepthSorting.AttachToParentDepthSorter(spot);
    // Only x and y are cleared, to seat the saddle on its spot; z is kept because attaching to the
    // depth sorter may have set it.
    saddle->GetObject()->SetLocalPosition(Vector3(0, 0, saddle->GetObject()->LocalPosition().z));
  }
  if (const Ref<GameObject> spot = horse->GetObject()->Find("Scale/MaskSpot")) {
    bridle->DepthSorting.AttachToParentDepthSorter(spot);
    bridle->GetObject()->SetLocalPosition(Vector3(0, 0, bridle->GetObject()->LocalPosition().z));
  }
  return true;
}

void StartScreenHorses::GetRider(const Ref<Pet>& horse) {
  // Without a waiting character the horse runs riderless.
  const Ref<Character> rider = startScreenCharacters->GetCharacterFromWaitingList();
  if (!rider) return;
  const Ref<WorldSurface> surface = horse->GetComponentInChildren<WorldSurface>();
  if (!surface) {
    // The rider has already been taken from the waiting list, so a horse without a surface to sit
    // on must hand it back or the parade would lose it.
    startScreenCharacters->PutBackInWaitingList(rider);
    return;
  }
  rider->DepthSorting.AttachToParentDepthSorter(surface->GetObject());
  const Vector3 at = rider->Position();
  // As on a chair, whatever its saddle is.
  const Vector2 seat =
      rider->GetSitPos(surface->SurfaceCollider.GetCollider2D(), Vector2(at.x, at.y), SurfaceType::Chair);
  // The seat is worked out before this call and applied after it, so the rider's final x and y
  // come from GetSitPos whatever the surface does to its position.
  surface->OnReachedCollider(rider);
  rider->GetObject()->SetPosition(Vector3(seat.x, seat.y, rider->Position().z));
}

void StartScreenHorses::RemoveRider(const Ref<Pet>& horse) {
  // No list of riders is kept; the rider is whichever character is found below the horse. For a
  // riderless horse there is nothing to do.
  const Ref<Character> rider = horse->GetComponentInChildren<Character>();
  if (!rider) return;
  rider->DepthSorting.DetachFromParentDepthSorter();
  startScreenCharacters->PutBackInWaitingList(rider);
}

// Looks at the same two spots that StartHorse fills and returns what hangs there to the free
// lists. Without this, two bridles would be used up after two starts and no further horse could
// set out.
void StartScreenHorses::RemoveAccessories(const Ref<Pet>& horse) {
  if (const Ref<GameObject> spot = horse->GetObject()->Find("Scale/SaddleSpot"); spot && spot->ChildCount() > 0) {
    if (const Ref<Item> saddle = spot->Child(0)->GetComponent<Item>()) {
      saddle->DepthSorting.DetachFromParentDepthSorter();
      wornSaddles.Remove(saddle);
      saddles.Add(saddle);
    }
  }
  if (const Ref<GameObject> spot = horse->GetObject()->Find("Scale/MaskSpot"); spot && spot->ChildCount() > 0) {
    if (const Ref<Item> bridle = spot->Child(0)->GetComponent<Item>()) {
      bridle->GetObject()->SetPosition(kParking);
      bridle->DepthSorting.DetachFromParentDepthSorter();
      wornBridles.Remove(bridle);
      bridles.Add(bridle);
    }
  }
}

void StartScreenHorses::Update() {
  for (int i = 0; i < std::ssize(horses) && i < std::ssize(shadows); ++i) {
    if (horses[i] && shadows[i]) {
      // The shadow follows the horse in x only. Its height is fixed, so it stays on the ground
      // when the horse's own height changes.
      shadows[i]->SetPosition(Vector3(horses[i]->Position().x, kShadowY, shadows[i]->Position().z));
    }
  }
  timer += Time::Delta();
  const Ref<PlayButton> playButton = PlayButton::GetInstance();
  if ((playButton && playButton->HasBeenPressed()) || timer < timeUntilNextHorse) return;
  // Riders come from the character parade, so once that has given its characters back no horse is
  // parked or sent out any more.
  if (!startScreenCharacters || startScreenCharacters->HasReturnedCharacters()) return;
  Tick();
}

void StartScreenHorses::Tick() {
  Ref<Pet> parked;
  for (int i = std::ssize(visibleHorses) - 1; i >= 0; --i) {
    const Ref<Pet> horse = visibleHorses[i];
    // A horse has arrived when its walk has ended, whatever its position; one still walking is
    // left alone.
    if (!horse || horse->WalkingComponent.IsWalking || waitingList.Contains(horse)) continue;
    horse->GetObject()->SetLocalPosition(
        Vector3(StartPosition->Position().x, StartPosition->Position().y, horse->GetObject()->LocalPosition().z));
    waitingList.Add(horse);
    visibleHorses.RemoveAt(i);
    RemoveRider(horse);
    RemoveAccessories(horse);
    parked = horse;
    // One arrival a tick is enough; others that have stopped wait at the end for the following
    // ticks.
    break;
  }
  timer = 0;

  // The next one is another horse than the one just parked; with no other, or nothing to wear, none goes.
  List<Ref<Pet>> candidates;
  // If the only waiting horse is the one just parked, the list stays empty and nothing sets out
  // now; at the next tick it no longer counts as parked and may go.
  for (const Ref<Pet>& horse : waitingList) {
    if (horse != parked) candidates.Add(horse);
  }
  // Checked before the horse leaves the waiting list, so StartHorse below cannot refuse for want
  // of a bridle or saddle and its result needs no look.
  if (candidates.empty() || bridles.empty() || saddles.empty()) {
    timeUntilNextHorse = Random::Range(TimeUntilNextHorseMin, TimeUntilNextHorseMax);
    return;
  }
  const Ref<Pet> next = Random::Pick(candidates);
  waitingList.Remove(next);
  visibleHorses.Add(next);
  StartHorse(next);
  if (Random::Value() > kRiderlessChance) {
    GetRider(next);
    timeUntilNextHorse = Random::Range(TimeUntilNextHorseMin, TimeUntilNextHorseMax);
  } else {
    // StartHorse has already set a walking speed, so the running speed must come after it. A horse
    // that was meant to have a rider but found none keeps the walking speed and the usual wait.
    next->WalkingComponent.WalkSpeed = Random::Range(kRunSpeedMin, kRunSpeedMax);
    timeUntilNextHorse = Random::Range(kRiderlessWaitMin, kRiderlessWaitMax);
  }
}

}  // namespace kivo
