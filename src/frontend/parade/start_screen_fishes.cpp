/*
 * Swims a shoal across the start screen and, as a separate job, sets the depths of the walking
 * characters and pets. The fishes are made once and then pass between a waiting and a visible
 * list: Update moves the visible ones, puts those beyond the end marker back at the start and
 * sends out a waiting one after each random pause. The depth job decides once, in Awake, whether
 * it is needed, and then rewrites z every frame from each walker's place in its list.
 */
#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "frontend/buttons/play_button.h"
#include "frontend/parade/parade_lists.h"
#include "frontend/parade/start_screen_characters.h"
#include "frontend/parade/start_screen_pets.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"
#include "world/depth/scene_depth_handler.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenFishes, Behaviour, LeftFacingFish, RightFacingFish, StartPosition, EndPosition);
REGISTER_STATE(StartScreenFishes, waitingList, visibleFishes, timer, timeUntilNextFish);
REGISTER_COMPONENT(StartScreenSortingHack, Behaviour, startScreenCharacters, startScreenPets, characterOffsetZ,
                   characterThickness, petOffsetZ, petThickness);
REGISTER_STATE(StartScreenSortingHack, shouldSortHack);

// The fishes

void StartScreenFishes::Start() {
  startScreenCharacters = FindInScene<StartScreenCharacters>();
  // The shoal swims toward larger x, so the fishes drawn facing left are mirrored and the others
  // are kept as they are.
  for (const bool mirrored : {true, false}) {
    for (const std::string& name : mirrored ? LeftFacingFish : RightFacingFish) {
      const Ref<GameObject> original = ZellSerialization::LoadFromBundle(kFishFolder + name);
      const Ref<Pet> fish = original ? Instantiate(original)->GetComponent<Pet>() : nullptr;
      if (!fish) {
        Log::Warning("{}: no fish {}", GetObject()->Name(), name);
        continue;
      }
      if (mirrored) fish->ScaleComponent.Mirror(true);
      fishes.Add(fish);
      SetUpFish(fish);
    }
  }
  // Places begin one spacing in from the start marker and stop short of the end marker. With
  // markers at -10 and 10 and a spacing of 5, they would be -5, 0 and 5, each then shifted by the
  // jitter.
  for (float x = StartPosition->Position().x + kSpacing; x < EndPosition->Position().x; x += kSpacing) {
    // A scene with fewer fishes than places shows a shorter shoal.
    const Ref<Pet> fish = TakeRandom(waitingList);
    if (!fish) break;
    visibleFishes.Add(fish);
    const float r = Random::Range(-kLineupJitter, kLineupJitter);
    fish->GetObject()->SetLocalPosition(
        Vector3(x + r, StartPosition->Position().y, fish->GetObject()->LocalPosition().z));
  }
  for (const Ref<Pet>& fish : fishes) fish->DepthSorting.CalculateBaseThickness();
  StartRoutine(SortDelayed());
}

// Every fish begins in the waiting list, and the lineup then draws from it. The speed is drawn
// once here and not for each crossing, so a fast fish can overtake a slow one.
void StartScreenFishes::SetUpFish(const Ref<Pet>& fish) {
  fish->GetObject()->SetParent(GetObject(), Keep::LocalPose);
  fish->GetObject()->SetLocalPosition(StartPosition->Position());
  waitingList.Add(fish);
  fish->DepthSorting.OverrideAddToBaseDepthHandlers();
  fish->FloatsOnWater = true;
  fish->SwimSpeed = Random::Range(kSwimSpeedMin, kSwimSpeedMax);
  fish->SetupForStartScreen();
  StartRoutine(PutInWater(fish));
}

// The fish is checked again after each wait, as it may have been destroyed meanwhile. Without a
// water collider it is not attached, but its shader is still updated.
Routine StartScreenFishes::PutInWater(Ref<Pet> fish) {
  co_await NextFrame();
  if (!fish) co_return;
  if (startScreenCharacters && startScreenCharacters->WaterCollider) {
    fish->AttachToWater(&startScreenCharacters->WaterCollider->SurfaceCollider, true);
  }
  co_await NextFrame();
  if (fish) fish->UpdateWaterShader(false);
}

Routine StartScreenFishes::SortDelayed() {
  co_await NextFrame();
  // Sorting is asked of one fish only, and before any of them is forced to the front.
  if (!fishes.empty() && fishes[0]) fishes[0]->DepthSorting.Sort();
  for (const Ref<Pet>& fish : fishes) {
    if (fish) fish->DepthSorting.ForceToFront = true;
  }
}

void StartScreenFishes::Update() {
  timer += Time::Delta();
  for (const Ref<Pet>& fish : visibleFishes) {
    const Vector3 local = fish->GetObject()->LocalPosition();
    fish->GetObject()->SetLocalPosition(Vector3(local.x + Time::Delta() * fish->SwimSpeed, local.y, local.z));
  }
  const Ref<PlayButton> playButton = PlayButton::GetInstance();
  // Once play is pressed the visible fishes swim on, but none is put back and none is sent out.
  // Between ticks, a fish that has passed the end marker also just keeps swimming.
  if ((playButton && playButton->HasBeenPressed()) || timer < timeUntilNextFish) return;
  // Walked from the back, because RemoveAt shifts the later entries and would make a forward loop
  // skip one.
  for (int i = std::ssize(visibleFishes) - 1; i >= 0; --i) {
    const Ref<Pet> fish = visibleFishes[i];
    if (fish->Position().x <= EndPosition->Position().x || waitingList.Contains(fish)) continue;
    fish->GetObject()->SetLocalPosition(
        Vector3(StartPosition->Position().x, StartPosition->Position().y, fish->GetObject()->LocalPosition().z));
    waitingList.Add(fish);
    visibleFishes.RemoveAt(i);
  }
  timer = 0;
  timeUntilNextFish = Random::Range(kWaitMin, kWaitMax);
  // A fish put back a moment ago may be drawn again at once. With nobody waiting, none sets out
  // and the next try comes after the new pause.
  if (const Ref<Pet> next = TakeRandom(waitingList)) visibleFishes.Add(next);
}

// The depth fix

void StartScreenSortingHack::Awake() {
  // Coming from the intro, the depth handler assigns depths as everywhere; coming back from the world, this does.
  if (LoadingManager::GetIsFirstLoad()) return;
  shouldSortHack = true;
  if (const Ref<SceneDepthHandler> handler = FindInScene<SceneDepthHandler>()) handler->IsSortZEnabled = false;
}

// Done in LateUpdate so that it has the last word over z values written during this frame's
// Update.
void StartScreenSortingHack::LateUpdate() {
  if (!shouldSortHack) return;
  if (startScreenCharacters) {
    for (int k = 0; k < std::ssize(startScreenCharacters->Characters); ++k) {
      // With an offset of 10 and a thickness of 2, the characters stand at z 10, 12 and 14 and
      // their shadows at 12, 14 and 16. A missing character still uses up its step, so the others
      // keep their depth.
      const float z = characterOffsetZ + characterThickness * k;
      if (const Ref<Character>& character = startScreenCharacters->Characters[k]) {
        character->GetObject()->SetPosition(character->Position().WithZ(z));
      }
      if (k < std::ssize(startScreenCharacters->Shadows) && startScreenCharacters->Shadows[k]) {
        const Ref<GameObject>& shadow = startScreenCharacters->Shadows[k];
        shadow->SetPosition(shadow->Position().WithZ(z + characterThickness));
      }
    }
  }
  if (startScreenPets) {
    for (int k = 0; k < std::ssize(startScreenPets->Pets); ++k) {
      const float z = petOffsetZ + petThickness * k;
      const Ref<Pet>& pet = startScreenPets->Pets[k];
      if (!pet) continue;
      if (const Ref<GameObject> walker = pet->WalkingComponent.TransformToRotate) {
        walker->SetPosition(walker->Position().WithZ(z));
      }
      // The depth goes to the walking transform, and the pet's own local z is cleared so that it
      // adds no offset to that of its parent.
      pet->GetObject()->SetLocalPosition(pet->GetObject()->LocalPosition().WithZ(0));
      if (k < std::ssize(startScreenPets->Shadows) && startScreenPets->Shadows[k]) {
        const Ref<GameObject>& shadow = startScreenPets->Shadows[k];
        shadow->SetPosition(shadow->Position().WithZ(z + petThickness));
      }
    }
  }
}

}  // namespace kivo
