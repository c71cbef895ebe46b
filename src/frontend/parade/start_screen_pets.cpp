/*
 * Walks the scene's pets from the start marker to the end marker, each carried by a pivot object
 * of its own. Start fills Pets, Shadows and petPivots in step, so one index means the same pet in
 * all three, and then sets out a first line. From then on Update parks the pets that have stopped
 * and sends out a waiting one at intervals. Parked pets pass through petsToPutBack, which
 * LateUpdate empties into waitingList, so the lists keep their contents while Update loops over
 * them.
 */
#include "frontend/parade/start_screen_pets.h"

#include <limits>

#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "frontend/parade/parade_lists.h"
#include "frontend/parade/start_screen_characters.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenPets, Behaviour, StartPosition, EndPosition, shadowParent, ShadowPrefab, petsStartTapped,
                   DistanceBetweenPets, TimeUntilNextPetMin, TimeUntilNextPetMax, startOffset, walkSpeedRange);
REGISTER_STATE(StartScreenPets, Started, waitingList, visiblePets, timer, timeUntilNextPet, playButtonPressed);
REGISTER_METHODS(StartScreenPets, PlayButtonPressed);

int StartScreenPets::IndexOf(const Ref<Pet>& pet) const { return Pets.IndexOf(pet); }

// Gives null for an index out of range, including the negative one that IndexOf returns for an
// unknown pet.
Ref<GameObject> StartScreenPets::PivotOf(int index) const {
  return index >= 0 && index < std::ssize(petPivots) ? petPivots[index] : nullptr;
}

// World height of the pet's feet; a pet without a ground box counts as standing at its own
// position.
float StartScreenPets::FeetBelow(const Ref<Pet>& pet) const {
  const Ref<CollisionArea> ground = pet->GroundBox();
  return ground ? ground->GetBottomWorldPoint().y : pet->Position().y;
}

void StartScreenPets::SetShadowActive(const Ref<Pet>& pet, bool active) {
  const int index = IndexOf(pet);
  if (index >= 0 && index < std::ssize(Shadows) && Shadows[index]) Shadows[index]->SetActive(active);
}

// Moves a random pet from waiting to visible in one step; the result is null when nobody waits.
Ref<Pet> StartScreenPets::GetPetFromWaitingList() {
  Ref<Pet> pet = TakeRandom(waitingList);
  if (pet) visiblePets.Add(pet);
  return pet;
}

// Only queues the pet. Checking both lists makes a second call in the same frame harmless, so a
// pet is not entered twice.
void StartScreenPets::PutBackInWaitingList(const Ref<Pet>& pet) {
  if (pet && !waitingList.Contains(pet) && !petsToPutBack.Contains(pet)) petsToPutBack.Add(pet);
}

void StartScreenPets::Start() {
  Pets = FindAllInScene<Pet>();
  Shadows.assign(Pets.size(), nullptr);
  petPivots.assign(Pets.size(), nullptr);
  for (int i = 0; i < std::ssize(Pets); ++i) {
    const Ref<Pet>& pet = Pets[i];
    const Ref<GameObject> pivot = GameObject::Create("PetParent", GetObject());
    pivot->SetPosition(StartPosition->Position());
    petPivots[i] = pivot;
    pet->GetObject()->SetParent(pivot, Keep::WorldPose);
    const float feet = FeetBelow(pet);
    // Lifts the pet by the height of its origin above its feet, so that the feet rest on the
    // pivot. With the origin at y 2 and the feet at 0.8, the local y becomes 1.2.
    pet->GetObject()->SetLocalPosition(Vector3(0, pet->Position().y - feet, pet->GetObject()->LocalPosition().z));
    if (petsStartTapped) pet->Tappable.TurnOn(false, false);
  }
  for (int i = 0; i < std::ssize(Pets); ++i) {
    const Ref<Pet>& pet = Pets[i];
    if (!ShadowPrefab) {
      Log::Error("no shadow prefab defined!");
    } else {
      const Ref<GameObject> shadow = Instantiate(ShadowPrefab, shadowParent ? shadowParent : petPivots[i]);
      if (const Ref<ComponentContainer> container = shadow->GetComponent<ComponentContainer>()) {
        container->DepthSorting.OverrideAddToBaseDepthHandlers();
      }
      // Without a prefab this entry stays null, and Update and SetShadowActive skip it.
      Shadows[i] = shadow;
    }
    waitingList.Add(pet);
    pet->DepthSorting.CalculateBaseThickness();
    pet->DepthSorting.OverrideAddToBaseDepthHandlers();
  }
  PopulateLineup();
  if (!Pets.empty()) StartRoutine(SortDelayed());
  if (shadowParent) {
    if (const Ref<ComponentContainer> container = shadowParent->GetComponent<ComponentContainer>()) {
      container->DepthSorting.Sort();
    }
  }
  Started = true;
  // Adding frame times to infinity leaves it infinite, so the first Update sends a pet at once
  // instead of waiting for timeUntilNextPet.
  timer = std::numeric_limits<float>::infinity();
}

Routine StartScreenPets::SortDelayed() {
  co_await NextFrame();
  if (!Pets.empty() && Pets[0]) Pets[0]->DepthSorting.Sort();
}

void StartScreenPets::PopulateLineup() {
  for (const Ref<Pet>& pet : Pets) pet->DepthSorting.Sort();
  // Places begin one distance after the start marker and stay short of the end marker, before
  // jitter. With markers at 0 and 12 and a distance of 3.8, they are 3.8, 7.6 and 11.4.
  for (float x = StartPosition->Position().x + DistanceBetweenPets; x < EndPosition->Position().x;
       x += DistanceBetweenPets) {
    // A scene with fewer pets than places shows a shorter line.
    const Ref<Pet> pet = GetPetFromWaitingList();
    if (!pet) break;
    const int index = IndexOf(pet);
    const float r = Random::Range(-kLineupJitter, kLineupJitter);
    const float ground = pet->GroundBox() ? pet->GroundBox()->GetBottomWorldPoint().y - pet->Position().y : 0;
    petPivots[index]->SetPosition(Vector3(x + r, StartPosition->Position().y + ground, 0));
    StartPet(index);
  }
}

void StartScreenPets::StartPet(int index) {
  const Ref<Pet>& pet = Pets[index];
  const Ref<GameObject>& pivot = petPivots[index];
  if (pet->Drag.MirrorInDragDirection == MirrorDirection::OnMoveRight) pet->ScaleComponent.Mirror(true);
  Walking& walking = pet->WalkingComponent;
  // Walking moves and turns the pivot, not the pet, so the pet keeps the local offset that put its
  // feet on the ground.
  walking.MyTransform = pivot;
  walking.TransformToRotate = pivot;
  const Vector3 end = EndPosition->Position();
  SetOff(walking, Vector2(end.x, end.y), walkSpeedRange.GetRandomValueInRange(), kGait);
}

// Takes the Ref by value because the routine outlives the caller's local variable.
Routine StartScreenPets::StartPetAfterDelay(Ref<Pet> pet) {
  co_await Seconds(0);
  const int index = IndexOf(pet);
  if (index < 0) co_return;
  petPivots[index]->SetPosition(StartPosition->Position() + startOffset);
  StartPet(index);
}

void StartScreenPets::Update() {
  if (Pets.empty()) return;
  for (int i = 0; i < std::ssize(Pets); ++i) {
    if (!Shadows[i] || !petPivots[i]) continue;
    const Vector3 at = petPivots[i]->Position();
    Shadows[i]->SetPosition(Vector3(at.x, at.y, Shadows[i]->Position().z));
  }
  timer += Time::Delta();
  // This return comes after the shadow loop, so pets already under way keep their shadows beneath
  // them once the play button is pressed.
  if (playButtonPressed || timer < timeUntilNextPet) return;

  Ref<Pet> lastParked;
  for (int i = std::ssize(visiblePets) - 1; i >= 0; --i) {
    const Ref<Pet> pet = visiblePets[i];
    // A visible pet that no longer walks has finished its round; one still walking is left alone.
    if (!pet || pet->WalkingComponent.IsWalking || waitingList.Contains(pet)) continue;
    petPivots[IndexOf(pet)]->SetPosition(StartPosition->Position() + startOffset);
    PutBackInWaitingList(pet);
    lastParked = pet;
  }
  timer = 0;
  timeUntilNextPet = Random::Range(TimeUntilNextPetMin, TimeUntilNextPetMax);
  List<Ref<Pet>> candidates;
  for (const Ref<Pet>& pet : waitingList) {
    if (pet != lastParked) candidates.Add(pet);
  }
  // The timer has already been restarted, so with nobody to send the next try comes a full
  // interval later.
  if (candidates.empty()) return;
  const Ref<Pet> next = Random::Pick(candidates);
  waitingList.Remove(next);
  visiblePets.Add(next);
  StartRoutine(StartPetAfterDelay(next));
}

// Completes the move from visible to waiting after Update, so a pet parked in this frame can be
// drawn in the next one at the earliest.
void StartScreenPets::LateUpdate() {
  for (const Ref<Pet>& pet : petsToPutBack) {
    visiblePets.Remove(pet);
    waitingList.Add(pet);
  }
  petsToPutBack.clear();
}

}  // namespace kivo
