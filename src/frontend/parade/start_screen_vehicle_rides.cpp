/*
 * Fills in the shared ride cycle for a gurney with a doctor, two motorbikes, an office chair and a
 * set of skateboards. Each class makes its items in SetUpVehicles, adjusts how a rider is seated,
 * and undoes those changes in RemoveRider before the character returns to the parade. The EndRide
 * overrides keep one order: the vehicle goes back while current still names it, the old rider
 * leaves, and the next is seated. Motorbikes and skateboards also change vehicles between the last
 * two steps.
 */
#include "frontend/parade/start_screen_vehicle_rides.h"

#include "characters/character/character.h"
#include "characters/limbs/leg_animator.h"
#include "characters/spots/mask_spot.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "frontend/parade/start_screen_characters.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "world/surfaces/toggleable_item_surface.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenGurney, StartScreenVehicle, DoctorWalkSpeed, DoctorParent);
REGISTER_COMPONENT(StartScreenMotorBikes, StartScreenVehicle);
REGISTER_COMPONENT(StartScreenOfficeChairs, StartScreenVehicle, CharacterParent);
REGISTER_COMPONENT(StartScreenSkateboards, StartScreenOfficeChairs, skateboardStrings);
REGISTER_STATE(StartScreenSkateboards, currentSkateboardIndex);

namespace {

// Put before a bare item name, as in "items/start/Gurney"; the skateboards' strings are passed on
// as they are.
constexpr const char* kVehicles = "items/start/";
constexpr float kDoctorSpeedModifier = 0.5f;

// Puts both legs into the standing state; a character may lack either animator.
void StandUp(const Ref<Character>& character) {
  if (character->RightLegAnimator) character->RightLegAnimator->Animate(LegAnimator::LegStateEnum::Standing);
  if (character->LeftLegAnimator) character->LeftLegAnimator->Animate(LegAnimator::LegStateEnum::Standing);
}

}  // namespace

// The gurney

void StartScreenGurney::SetUpVehicles() {
  current = SetUpItem(std::string(kVehicles) + "Gurney", false, false);
  // Gurney and doctor hang under the same depth sorter, so they are sorted as a group.
  if (current && DoctorParent) current->DepthSorting.AttachToParentDepthSorter(DoctorParent->GetObject());
  shadow = InitShadow();
}

// Rolls on beyond the end marker by kPastEnd, while the doctor's walking target is the marker
// itself.
float StartScreenGurney::EndX() const { return EndPosition->Position().x + kPastEnd; }

void StartScreenGurney::MoveShadows() {
  if (shadow && current)
    shadow->SetPosition(Vector3(current->Position().x + kShadowDx, kShadowY, shadow->Position().z));
}

Vector2 StartScreenGurney::Seat(const Ref<Character>& patient, const Ref<WorldSurface>& surface) const {
  const Vector3 at = patient->Position();
  // A patient lies down, so the place comes from the bed calculation and depends on which side the
  // head goes.
  return patient->GetBedPos(surface->SurfaceCollider.GetCollider2D(), Vector2(at.x, at.y), surface->BedHeadSide);
}

void StartScreenGurney::OnSeated(const Ref<Character>& patient) {
  // The patient is ill for the ride only; RemoveRider cures every disease before the character
  // rejoins the parade.
  patient->Health.ApplyDisease(HealthComponent::GetRandomOrdinaryDisease(), true);
  startScreenCharacters->SetShadowActive(patient, false);
}

void StartScreenGurney::GetDoctor() {
  if (!DoctorParent) return;
  DoctorParent->DepthSorting.OverrideAddToBaseDepthHandlers();
  // Without a waiting character the gurney rolls along on its own this time.
  doctor = startScreenCharacters->GetCharacterFromWaitingList();
  if (!doctor) return;
  doctor->DepthSorting.AttachToParentDepthSorter(DoctorParent->GetObject());
  const Vector3 at = doctor->Position();
  // Behind means further left, as the gurney rolls to the right. Height and depth stay the
  // doctor's own.
  doctor->GetObject()->SetPosition(Vector3(StartPosition->Position().x - kDoctorBehind, at.y, at.z));
}

void StartScreenGurney::StartDoctor() {
  if (!doctor) return;
  doctor->SetSidewalkPosition(Vector2(EndPosition->Position().x, kDoctorY), kDoctorSpeedModifier);
  doctor->WalkingComponent.IsWalking = true;
  doctor->IsOnSideWalk = true;
  // Written after SetSidewalkPosition, so DoctorWalkSpeed is the speed that stands when this
  // method ends.
  doctor->WalkingComponent.WalkSpeed = DoctorWalkSpeed;
}

void StartScreenGurney::RemoveRider() {
  if (!rider) return;
  const Ref<Character> patient = rider;
  patient->DepthSorting.DetachFromParentDepthSorter();
  // Back among the parade's characters with the world pose kept, so changing the parent does not
  // move the patient by itself.
  patient->GetObject()->SetParent(startScreenCharacters->GetObject(), Keep::WorldPose);
  patient->Health.ApplyCure(Tag::CureAllDiseases, true);
  startScreenCharacters->PutBackInWaitingList(patient);
  // Brings back the shadow that OnSeated hid.
  startScreenCharacters->SetShadowActive(patient, true);
  patient->ResetStates();
  patient->ResetLimbAnimationsAndItemsInThem();
  const Vector3 start = StartPosition->Position();
  patient->GetObject()->SetLocalPosition(Vector3(start.x, start.y, patient->GetObject()->LocalPosition().z));
  rider = nullptr;
}

void StartScreenGurney::RemoveDoctor() {
  if (!doctor) return;
  doctor->DepthSorting.DetachFromParentDepthSorter();
  doctor->GetObject()->SetParent(startScreenCharacters->GetObject(), Keep::WorldPose);
  startScreenCharacters->PutBackInWaitingList(doctor);
  // Undoes the flag set by StartDoctor, so the character does not go back into the parade with it.
  doctor->IsOnSideWalk = false;
  const Vector3 start = StartPosition->Position();
  doctor->GetObject()->SetLocalPosition(Vector3(start.x, start.y, doctor->GetObject()->LocalPosition().z));
  doctor = nullptr;
}

void StartScreenGurney::EndRide() {
  ReturnToStart();
  timer = 0;
  RemoveRider();
  // The next patient is drawn while the old doctor is still out of the waiting list, so that
  // doctor cannot be picked for the gurney straight away.
  GetRider();
  RemoveDoctor();
  GetDoctor();
}

// The motorbikes

void StartScreenMotorBikes::SetUpVehicles() {
  // Each pair holds a pointer to the member to fill and the item's name, so one body sets up both
  // bikes. A bike that fails to load stays null.
  for (auto [bike, name] : {std::pair{&blueBike, "MotorBike0"}, std::pair{&redBike, "MotorBike1"}}) {
    *bike = SetUpItem(std::string(kVehicles) + name, true, false);
    if (!*bike) continue;
    (*bike)->Drag.SetDragging(true);
    if (const Ref<GameObject> lamp = (*bike)->GetObject()->Find("Lamp")) {
      if (const Ref<EffectObject> headlight = lamp->GetComponent<EffectObject>()) headlight->Tappable.TurnOn(true);
    }
  }
  blueHelmet = SetUpItem(std::string(kVehicles) + "MotorBikeHelmet0", false, false);
  redHelmet = SetUpItem(std::string(kVehicles) + "MotorBikeHelmet1", false, false);
  // Picks the first bike by chance: 0.7 gives red, 0.3 blue, and exactly 0.5 also blue. The helmet
  // is chosen by the same flag, so bike and helmet match.
  const bool red = Random::Value() > 0.5f;
  current = red ? redBike : blueBike;
  currentHelmet = red ? redHelmet : blueHelmet;
  blueBikeShadow = InitShadow();
  redBikeShadow = InitShadow();
}

// Both bikes have a shadow, so the one waiting at the start marker is updated too.
void StartScreenMotorBikes::MoveShadows() {
  ShowShadowAt(blueBikeShadow, blueBike, 0, kShadowY);
  ShowShadowAt(redBikeShadow, redBike, 0, kShadowY);
}

// The helmet follows the biker's mask spot; without a helmet or a mask spot the ride goes on
// bareheaded.
void StartScreenMotorBikes::OnSeated(const Ref<Character>& biker) {
  if (currentHelmet && biker->MaskSpot)
    currentHelmet->DepthSorting.AttachToParentDepthSorter(biker->MaskSpot->GetObject());
}

void StartScreenMotorBikes::RemoveRider() {
  if (!rider) return;
  rider->DepthSorting.DetachFromParentDepthSorter();
  // It stays where the bike left it, but among the parade's people: the parade walks them in its own space, and one
  // left loose in the world would walk its next round far below the others, half off the screen.
  rider->GetObject()->SetParent(startScreenCharacters->GetObject(), Keep::WorldPose);
  startScreenCharacters->PutBackInWaitingList(rider);
  // The helmet is released here, while currentHelmet still names the one this rider wore.
  if (currentHelmet) currentHelmet->DepthSorting.DetachFromParentDepthSorter();
  rider = nullptr;
}

void StartScreenMotorBikes::EndRide() {
  ReturnToStart();
  timer = 0;
  RemoveRider();
  // The bikes take turns. The swap comes after ReturnToStart and RemoveRider, because those work
  // on the bike and helmet that have just been used.
  const bool wasRed = current == redBike;
  current = wasRed ? blueBike : redBike;
  currentHelmet = wasRed ? blueHelmet : redHelmet;
  GetRider();
}

// The office chair

void StartScreenOfficeChairs::SetUpVehicles() {
  // The chair is sorted under this object, so this object needs a base depth of its own first.
  if (const Ref<ComponentContainer> own = GetComponent<ComponentContainer>()) {
    own->DepthSorting.OverrideAddToBaseDepthHandlers();
  }
  current = SetUpItem(std::string(kVehicles) + "ChairOffice", true, true);
  if (current) current->Drag.SetDragging(true);
  shadow = InitShadow();
}

void StartScreenOfficeChairs::MoveShadows() { ShowShadowAt(shadow, current, kShadowDx, kShadowY); }

Ref<Character> StartScreenOfficeChairs::BorrowRider() {
  // Where it waited, so that it stands there again after the ride.
  const Ref<Character> borrowed = StartScreenVehicle::BorrowRider();
  // Must be read before GetRider attaches the character to the seat, since the local position then
  // still refers to the place in the parade.
  if (borrowed) characterStartPosition = borrowed->GetObject()->LocalPosition();
  return borrowed;
}

void StartScreenOfficeChairs::OnSeated(const Ref<Character>& sitter) {
  startScreenCharacters->SetShadowActive(sitter, false);
}

// Shared with the skateboards. The stored position is local, so it means the old waiting place
// only if CharacterParent is the parent it was measured under.
void StartScreenOfficeChairs::StandRiderUp() {
  rider->DepthSorting.DetachFromParentDepthSorter();
  StandUp(rider);
  rider->GetObject()->SetParent(CharacterParent, Keep::WorldPose);
  rider->GetObject()->SetLocalPosition(characterStartPosition);
  startScreenCharacters->SetShadowActive(rider, true);
}

void StartScreenOfficeChairs::RemoveRider() {
  if (!rider) return;
  // Comes before the reference is cleared, because StandRiderUp works on rider itself.
  StandRiderUp();
  startScreenCharacters->PutBackInWaitingList(rider);
  rider = nullptr;
}

// The skateboards

void StartScreenSkateboards::SetUpVehicles() {
  if (const Ref<ComponentContainer> own = GetComponent<ComponentContainer>()) {
    own->DepthSorting.OverrideAddToBaseDepthHandlers();
  }
  for (const std::string& path : skateboardStrings) {
    const Ref<Item> board = SetUpItem(path, true, true);
    // A board that fails to load is left out, so the index counts the boards actually made and not
    // the strings.
    if (!board) continue;
    if (const Ref<ToggleableItemSurface> deck = board->GetComponentInChildren<ToggleableItemSurface>()) deck->Enable();
    if (const Ref<MeshAnimator> animator = board->GetComponentInChildren<MeshAnimator>()) animator->Jump(1);
    skateboards.Add(board);
  }
  for (const Ref<Item>& board : skateboards) board->Drag.SetDragging(true);
  shadow = InitShadow();
  // With no board at all current is null, and Update then does nothing.
  current = skateboards.empty() ? nullptr : skateboards[currentSkateboardIndex];
}

// A single shadow serves all the boards and goes to whichever is current.
void StartScreenSkateboards::MoveShadows() { ShowShadowAt(shadow, current, kShadowDx, kShadowY); }

// Skaters come from the parade's reserved list and must go back to it, unlike the riders of the
// other vehicles.
Ref<Character> StartScreenSkateboards::BorrowRider() {
  const Ref<Character> borrowed = startScreenCharacters->GetCharacterFromReservedWaitingList();
  if (borrowed) characterStartPosition = borrowed->GetObject()->LocalPosition();
  return borrowed;
}

// A skater stands on the board, so the middle of the surface's bounds is used instead of a sitting
// position.
Vector2 StartScreenSkateboards::Seat(const Ref<Character>& /*rider*/, const Ref<WorldSurface>& surface) const {
  const Bounds bounds = surface->SurfaceCollider.GetCollider2D()->WorldBounds();
  return Vector2(bounds.center.x, bounds.center.y);
}

void StartScreenSkateboards::OnSeated(const Ref<Character>& skater) {
  startScreenCharacters->SetShadowActive(skater, false);
  if (const Ref<TouchInputParser> touch = current->GetComponent<TouchInputParser>()) touch->TouchBusy = true;
}

void StartScreenSkateboards::RemoveRider() {
  if (!rider) return;
  StandRiderUp();
  // Queued instead of returned at once: GetRider runs later in the same EndRide, and this skater
  // cannot be drawn again there.
  ridersToPutBack.Add(rider);
  rider = nullptr;
  // Goes round in a circle, so three boards give 0, 1, 2, 0. The check keeps the remainder from
  // dividing by zero. A ride without a rider has returned above, so the same board goes again.
  if (!skateboards.empty()) currentSkateboardIndex = (currentSkateboardIndex + 1) % std::ssize(skateboards);
}

void StartScreenSkateboards::EndRide() {
  ReturnToStart();
  timer = 0;
  RemoveRider();
  // Read after RemoveRider, which advances the index, and before GetRider, which seats the next
  // skater on current.
  current = skateboards.empty() ? nullptr : skateboards[currentSkateboardIndex];
  GetRider();
}

// Returns the skaters after Update is over, ready for a later ride.
void StartScreenSkateboards::LateUpdate() {
  for (const Ref<Character>& skater : ridersToPutBack) startScreenCharacters->PutBackInReservedWaitingList(skater);
  ridersToPutBack.clear();
}

}  // namespace kivo
