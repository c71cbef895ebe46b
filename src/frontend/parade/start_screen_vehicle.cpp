/*
 * Runs the ride cycle that the start screen's vehicles share. SetUp waits for the character
 * parade, then has the subclass make its vehicles and seats the first rider. After that Update
 * counts the waiting time, rolls the current vehicle to the right and calls EndRide at the end,
 * which brings it back and changes riders. Subclasses supply speed, wait and shadows, and may
 * replace the steps for borrowing, seating and returning a rider.
 */
#include "frontend/parade/start_screen_vehicle.h"

#include "characters/character/character.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "frontend/parade/start_screen_characters.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenVehicle, Behaviour, ShadowPrefab, StartPosition, EndPosition);
REGISTER_STATE(StartScreenVehicle, timer);

void StartScreenVehicle::Start() { StartRoutine(SetUp()); }

Routine StartScreenVehicle::SetUp() {
  startScreenCharacters = FindInScene<StartScreenCharacters>();
  // Looks again every frame, because the parade may appear later or may not have started. Riders
  // come from its waiting list, so nothing is set up before then.
  while (!startScreenCharacters || !startScreenCharacters->Started) {
    co_await NextFrame();
    if (!startScreenCharacters) startScreenCharacters = FindInScene<StartScreenCharacters>();
  }
  SetUpVehicles();
  GetRider();
  AfterFirstRider();
  // Set last, so Update leaves a half-built vehicle alone while this routine is still waiting.
  ready = true;
}

Ref<Item> StartScreenVehicle::SetUpItem(const std::string& path, bool tap, bool sortUnderOwn) {
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(path);
  Ref<Item> item = original ? Instantiate(original)->GetComponent<Item>() : nullptr;
  if (!item) {
    Log::Error("{}: no vehicle {}", GetObject()->Name(), path);
    return nullptr;
  }
  if (sortUnderOwn) {
    item->DepthSorting.AttachToParentDepthSorter(GetObject());
  } else {
    item->DepthSorting.OverrideAddToBaseDepthHandlers();
    item->DepthSorting.CalculateBaseThickness();
  }
  const Vector3 start = StartPosition->Position();
  MoveVehicle(item, Vector2(start.x, start.y));
  if (tap) {
    // The loop is turned off before the switch, so that switching on does not start it.
    item->Tappable.OnSoundLoop.Enabled = false;
    item->Tappable.SwitchState(true);
  }
  // Inactive children are included, so parts that are shown later are marked busy too.
  for (const Ref<TouchInputParser>& touch : item->GetComponentsInChildren<TouchInputParser>(Inactive::Include)) {
    touch->TouchBusy = true;
  }
  // Comes after MoveVehicle, which keeps the world depth; the local depth is then set level with
  // the parent.
  if (sortUnderOwn) {
    const Vector3 local = item->GetObject()->LocalPosition();
    item->GetObject()->SetLocalPosition(Vector3(local.x, local.y, 0));
  }
  return item;
}

// May return null, which ShowShadowAt accepts.
Ref<GameObject> StartScreenVehicle::InitShadow() {
  if (!ShadowPrefab || !startScreenCharacters->shadowParent) return nullptr;
  const Ref<GameObject> made = Instantiate(ShadowPrefab, startScreenCharacters->shadowParent);
  if (const Ref<ComponentContainer> container = made->GetComponent<ComponentContainer>()) {
    container->DepthSorting.OverrideAddToBaseDepthHandlers();
  }
  return made;
}

// Follows the middle of the ground box, or the vehicle's position if it has none. The height is
// given by the caller, so the shadow does not rise or sink with the vehicle.
void StartScreenVehicle::ShowShadowAt(const Ref<GameObject>& at, const Ref<Item>& vehicle, float dx, float y) const {
  if (!at || !vehicle) return;
  const Ref<CollisionArea> ground = vehicle->GroundBox();
  const float x = ground ? ground->GetWorldCenter().x : vehicle->Position().x;
  at->SetPosition(Vector3(x + dx, y, at->Position().z));
}

float StartScreenVehicle::EndX() const { return EndPosition->Position().x; }

Ref<Character> StartScreenVehicle::BorrowRider() { return startScreenCharacters->GetCharacterFromWaitingList(); }

Vector2 StartScreenVehicle::Seat(const Ref<Character>& seated, const Ref<WorldSurface>& surface) const {
  const Vector3 at = seated->Position();
  return seated->GetSitPos(surface->SurfaceCollider.GetCollider2D(), Vector2(at.x, at.y), SurfaceType::Chair);
}

// Drops the old reference straight away, so a previous rider must have gone through RemoveRider
// first.
void StartScreenVehicle::GetRider() {
  rider = nullptr;
  if (!current) return;
  // Without a waiting character the vehicle rides empty this time.
  const Ref<Character> borrowed = BorrowRider();
  if (!borrowed) return;
  const Ref<WorldSurface> surface = current->GetComponentInChildren<WorldSurface>();
  if (!surface) {
    startScreenCharacters->PutBackInWaitingList(borrowed);
    return;
  }
  // Assigned only once a surface is found, so rider stays null when nobody sits on the vehicle.
  rider = borrowed;
  rider->DepthSorting.AttachToParentDepthSorter(surface->GetObject());
  const Vector2 seat = Seat(rider, surface);
  surface->OnReachedCollider(rider);
  // Placed after OnReachedCollider, so the seat worked out before that call has the last word on x
  // and y.
  rider->GetObject()->SetPosition(Vector3(seat.x, seat.y, rider->Position().z));
  OnSeated(rider);
}

void StartScreenVehicle::RemoveRider() {
  if (!rider) return;
  rider->DepthSorting.DetachFromParentDepthSorter();
  startScreenCharacters->PutBackInWaitingList(rider);
  rider = nullptr;
}

// Changes x and y and keeps the depth.
void StartScreenVehicle::MoveVehicle(const Ref<Item>& vehicle, Vector2 to) {
  vehicle->GetObject()->SetPosition(Vector3(to.x, to.y, vehicle->Position().z));
  // A vehicle that is told it is being dragged holds the place its drag last went to; the drag goes along with it.
  vehicle->Drag.ForceMovePos(to);
}

void StartScreenVehicle::ReturnToStart() {
  const Vector3 start = StartPosition->Position();
  MoveVehicle(current, Vector2(start.x, start.y));
}

void StartScreenVehicle::EndRide() {
  ReturnToStart();
  // Starts the wait again, so the vehicle stands at the start marker with its new rider before it
  // sets off.
  timer = 0;
  RemoveRider();
  GetRider();
}

void StartScreenVehicle::Update() {
  // Its riders have gone back to the pool with the parade's; a ride that ended now would take one back.
  if (!ready || !current || startScreenCharacters->HasReturnedCharacters()) return;
  timer += Time::Delta();
  // Done before the waiting time is checked, so a standing vehicle has its shadow as well.
  MoveShadows();
  if (timer < Wait()) return;
  const Vector3 at = current->Position();
  if (at.x < EndX()) {
    // With a speed of 4 and a frame of 0.02 seconds, a vehicle at x 5 moves to 5.08. The height
    // stays as it is.
    MoveVehicle(current, Vector2(at.x + Time::Delta() * Speed(), at.y));
    WhileRiding();
  } else {
    EndRide();
  }
}

}  // namespace kivo
