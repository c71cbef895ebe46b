/*
 * Keeps a line of pooled characters walking across the start screen. SetUp dresses them and fills
 * the waiting lists, PopulateLineup spreads the first ones along the path, and from then on Update
 * calls Tick at random intervals to park those that arrived and send off one more. A character
 * goes from a waiting list to visibleCharacters and returns to the ordinary list through
 * charactersToPutBack, which LateUpdate empties; ownWalkers tells this line's walkers from those
 * lent to other parades. Characters and Shadows share their indices. In a scene with
 * StartScreenHorses there is no line, no shadow and no tick.
 */
#include "frontend/parade/start_screen_characters.h"

#include <limits>

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "characters/pools/character_pool.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_manager.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/items/item_animator.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/base/log.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "frontend/buttons/play_button.h"
#include "frontend/parade/parade_lists.h"
#include "frontend/parade/start_screen_horses.h"
#include "frontend/parade/start_screen_tractor.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/world/zell_serialization.h"
#include "world/surfaces/toggleable_item_surface.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_STRUCT(StartScreenCharacters::StartScreenCharacterStrings, Character, Hat, Mask, AdditionalMasks, Clothes,
                RightHandItem, LeftHandItem);
REGISTER_COMPONENT(StartScreenCharacters, Behaviour, CharacterStrings, reservedCharacters, clothesStrings, PropStrings,
                   StartPosition, EndPosition, Offset, DistanceBetweenCharacters, TimeUntilNextCharacterMin,
                   TimeUntilNextCharacterMax, Swimming, WaterCollider, ShadowPrefab, shadowParent, PoofParticles,
                   PoofVolume, UpdateClothing, InfectPeople, PropsOnRandomCharacters, SimulateDragging);
REGISTER_STATE(StartScreenCharacters, Started, waitingList, reservedWaitingList, visibleCharacters,
               propsPlacedInInterval, timer, timeUntilNextCharacter, changeClothes);

// Lending and giving back

Ref<Character> StartScreenCharacters::GetCharacterFromWaitingList() {
  // The borrower has to put the character back itself: it is listed as visible but not in
  // ownWalkers, so ParkArrivals passes over it. Empty when nobody is waiting.
  Ref<Character> character = TakeRandom(waitingList);
  if (character) visibleCharacters.Add(character);
  return character;
}

Ref<Character> StartScreenCharacters::GetCharacterFromReservedWaitingList() {
  Ref<Character> character = TakeRandom(reservedWaitingList);
  if (character) visibleCharacters.Add(character);
  return character;
}

bool StartScreenCharacters::IsWaiting(const Ref<Character>& character) const {
  // The queue counts as waiting too, so a second put-back before LateUpdate has run changes
  // nothing.
  return waitingList.Contains(character) || reservedWaitingList.Contains(character) ||
         charactersToPutBack.Contains(character);
}

void StartScreenCharacters::PutBackInWaitingList(const Ref<Character>& character) {
  // Queued twice, a character would wait twice and could be drawn while it is still in use.
  if (!character || IsWaiting(character)) return;
  // Only queued here, because ParkArrivals calls this while it walks through visibleCharacters;
  // LateUpdate does the actual move between the lists.
  charactersToPutBack.Add(character);
}

void StartScreenCharacters::PutBackInReservedWaitingList(const Ref<Character>& character) {
  if (!character || IsWaiting(character)) return;
  // Unlike the ordinary list, this one takes the character back at once, so it must not be called
  // from a loop over visibleCharacters.
  visibleCharacters.Remove(character);
  reservedWaitingList.Add(character);
}

void StartScreenCharacters::SetShadowActive(const Ref<Character>& character, bool active) {
  // The index in Characters is also the index of the shadow. While swimming or with horses Shadows
  // stays empty, so a call then only logs the error.
  const int index = Characters.IndexOf(character);
  if (index < 0 || index >= std::ssize(Shadows)) {
    Log::Error("{} has no shadow for {}", GetObject()->Name(), character ? character->GetObject()->Name() : "none");
    return;
  }
  if (Shadows[index]) Shadows[index]->SetActive(active);
}

void StartScreenCharacters::ReturnCharacters() {
  if (Characters.empty() || returned) return;
  // Leaving the scene and other callers may both come here; the flag lets the first call do the
  // work and also stops Update from touching characters that now belong to the pool.
  returned = true;
  const Ref<CharacterPool> pool = CharacterPool::Instance();
  for (const Ref<Character>& character : Characters) {
    // A save before leaving may have sent them back already; a body goes back to the pool once.
    if (character && Character::AllInScene.Contains(character)) pool->ReturnCharacter(character, false, true);
  }
  if (const Ref<StartScreenTractor> tractor = FindInScene<StartScreenTractor>()) tractor->ReturnDriver();
}

void StartScreenCharacters::OnLeaving(std::shared_ptr<LoadArgs> /*args*/) {
  // Whichever way the screen is left, its people go back to the pool: left in the scene, their bodies would go
  // with it, and the pool would have that many fewer for every place after.
  ReturnCharacters();
}

// Dressing

void StartScreenCharacters::SetUpStartScreenCharacterValues(const Ref<Character>& character,
                                                            const StartScreenCharacterStrings& /*entry*/) {
  character->PostLoad();
  character->GetObject()->SetParent(GetObject(), Keep::LocalPose);
  character->GetObject()->SetLocalPosition(StartPosition->Position());
}

void StartScreenCharacters::AttachStartScreenCharacterItems(const StartScreenCharacterStrings& entry,
                                                            const Ref<Character>& character) {
  // A spot the character lacks becomes an empty object, which InstantiateAndAttachItem skips, so
  // an entry may name a hat for a character without a hat spot.
  const auto at = [](const auto& spot) { return spot ? spot->GetObject() : Ref<GameObject>(); };
  // Each item of the entry, and the spot of the character that takes it, in the order of putting them on.
  using Strings = StartScreenCharacterStrings;
  static constexpr auto kItems = std::make_tuple(
      std::pair{&Strings::Hat, &Character::HatSpot}, std::pair{&Strings::Clothes, &Character::MyClothingSpot},
      std::pair{&Strings::LeftHandItem, &Character::LeftHand},
      std::pair{&Strings::RightHandItem, &Character::RightHand}, std::pair{&Strings::Mask, &Character::MaskSpot});
  // Each pair holds two member pointers: for the first one, entry.Hat is the path and
  // character.HatSpot the place it goes to.
  ForEachEntry(kItems,
               [&](const auto& item) { InstantiateAndAttachItem(entry.*item.first, at((*character).*item.second)); });
  // These go on after the entry's main mask, in list order and on the same spot.
  for (const std::string& mask : entry.AdditionalMasks) InstantiateAndAttachItem(mask, at(character->MaskSpot));
}

void StartScreenCharacters::InstantiateAndAttachItem(const std::string& path, const Ref<GameObject>& attachTransform) {
  // An empty path is the normal case of an entry that leaves this item out, so it passes without a
  // log.
  if (path.empty() || !attachTransform) return;
  const Ref<GameObject> original = ZellSerialization::LoadFromBundle(path);
  if (!original) return;
  const Ref<ComponentContainer> container = Instantiate(original)->GetComponent<ComponentContainer>();
  if (!container) return;
  container->LoadedThis = ComponentContainer::LoadType::LOADED;
  container->DepthSorting.OverrideAddToBaseDepthHandlers();
  container->DepthSorting.CalculateBaseThickness();
  container->DepthSorting.AttachToParentDepthSorter(attachTransform);
  // Hats, clothes and masks are finished with the attaching above; only a hand also has to be told
  // that it holds the object.
  if (const Ref<Hand> hand = attachTransform->GetComponent<Hand>()) hand->PlaceObject(container);
}

// Set-up

void StartScreenCharacters::OnEnable() {
  if (const Ref<LoadingManager> loader = LoadingManager::Instance()) {
    Subscribed.To(loader->BeginSceneLoad, this, &StartScreenCharacters::OnLeaving);
  }
}

void StartScreenCharacters::Start() { SetUp(); }

void StartScreenCharacters::SetUp() {
  if (!shadowParent) Log::Error("{} is missing it's shadowparent!", GetObject()->Name());
  // Must be known before SetUpCharacters, which decides by it whether to make shadows and a line.
  startScreenHorses = FindInScene<StartScreenHorses>();

  // What the scene data dresses its characters in sorts under them.
  for (const Ref<Item>& item : FindAllInScene<Item>()) {
    const Ref<GameObject> parent = item->GetObject()->Parent();
    // Pets are items too, but they are left out even when they sit under a hand.
    if (!parent || item.As<Pet>()) continue;
    if (item->ClothingComponent.Enabled || item->Attachable.AttachToFace || item->Attachable.AttachToHead) {
      item->DepthSorting.AttachToParentDepthSorter(parent);
    }
    if (parent->GetComponent<Hand>()) item->DepthSorting.AttachToParentDepthSorter(parent);
  }

  for (const std::string& path : PropStrings) {
    const Ref<GameObject> original = ZellSerialization::LoadFromBundle(path);
    if (!original) continue;
    const Ref<GameObject> prop = Instantiate(original);
    if (const Ref<Item> item = prop->GetComponent<Item>()) {
      item->DepthSorting.OverrideAddToBaseDepthHandlers();
      item->DepthSorting.CalculateBaseThickness();
    }
    // Props are created once and wait at the parking place until a character is given one.
    prop->SetPosition(kPropParking);
    props.Add(prop);
  }

  SetUpCharacters();
  // The shadows are created under this parent by SetUpCharacters, so the sort has to come after
  // it.
  if (shadowParent) {
    if (const Ref<ComponentContainer> container = shadowParent->GetComponent<ComponentContainer>()) {
      container->DepthSorting.Sort();
    }
  }
  for (const std::string& path : clothesStrings) {
    // Keeps the loaded originals; unlike the props, the garments are not instantiated here.
    if (const Ref<GameObject> garment = ZellSerialization::LoadFromBundle(path)) clothes.Add(garment);
  }
  Started = true;
  // An infinite timer is past any interval, so the first Update that is free to tick does so
  // without waiting.
  timer = std::numeric_limits<float>::infinity();
}

void StartScreenCharacters::SetUpCharacters() {
  CharacterPool::LoadPoolCharacters(false);
  const bool shadowed = !Swimming && !startScreenHorses;
  // One slot for each entry, all empty. An entry the pool cannot fill leaves a slot empty for
  // good, so every loop over Characters has to check for null.
  Characters.assign(CharacterStrings.size(), nullptr);
  if (shadowed) Shadows.assign(CharacterStrings.size(), nullptr);

  const Ref<CharacterPool> pool = CharacterPool::Instance();
  for (const StartScreenCharacterStrings& entry : CharacterStrings) {
    const Ref<GameObject> taken = pool->GetCharacter(entry.Character);
    const Ref<Character> character = taken ? taken->GetComponent<Character>() : nullptr;
    if (!character) {
      Log::Warning("{}: no character {} in the pool", GetObject()->Name(), entry.Character);
      continue;
    }
    // Draws until it hits an empty slot, which mixes the order of the entries. It ends because
    // each entry fills at most one slot: with five entries, the last one still finds one of the
    // five free.
    int slot = Random::Range(0, std::ssize(Characters));
    while (Characters[slot]) slot = Random::Range(0, std::ssize(Characters));
    Characters[slot] = character;
    SetUpStartScreenCharacterValues(character, entry);

    if (shadowed) {
      if (!ShadowPrefab)
        Log::Error("no shadow prefab defined!");
      else {
        const Ref<GameObject> shadow = Instantiate(ShadowPrefab, shadowParent);
        if (const Ref<ComponentContainer> container = shadow->GetComponent<ComponentContainer>()) {
          container->DepthSorting.OverrideAddToBaseDepthHandlers();
        }
        Shadows[slot] = shadow;
      }
    }
    // Matched by the name of the character's object, not by the entry's string. Reserved
    // characters never join the line by themselves, since PopulateLineup and Tick draw from
    // waitingList only.
    if (reservedCharacters.Contains(character->GetObject()->Name()))
      reservedWaitingList.Add(character);
    else
      waitingList.Add(character);
    character->SetupForStartMenu(Swimming);
    character->DepthSorting.OverrideAddToBaseDepthHandlers();
    AttachStartScreenCharacterItems(entry, character);
    if (Swimming) StartRoutine(UpdateWaterThingsDelayed(character));
  }

  PopulateLineup();
  for (const Ref<Character>& character : Characters) {
    // Comes last so that the entry's items and the line's props are already handed out.
    if (character) character->DepthSorting.CalculateBaseThickness();
  }
  if (!Characters.empty() && Characters[0]) StartRoutine(SortHack(Characters[0]));
}

Routine StartScreenCharacters::UpdateWaterThingsDelayed(Ref<Character> character) {
  // The character may be gone after each wait, so it is checked again both times.
  co_await NextFrame();
  if (!character) co_return;
  if (!character->HasWaterLineObject() && WaterCollider) {
    character->AttachToWaterForStartScreenHack(&WaterCollider->SurfaceCollider);
  }
  co_await NextFrame();
  if (character) character->UpdateWaterShader(false);
}

Routine StartScreenCharacters::SortHack(Ref<Character> character) {
  co_await NextFrame();
  if (character) character->DepthSorting.Sort();
}

void StartScreenCharacters::PopulateLineup() {
  if (CharacterStrings.empty() || startScreenHorses) return;
  // The start itself stays free for those Tick sends later. From -10 to 10 with a distance of 4,
  // the places are -6, -2, 2 and 6, as the end is not included; each is then shifted by the jitter
  // and Offset.
  for (float x = StartPosition->Position().x + DistanceBetweenCharacters; x < EndPosition->Position().x;
       x += DistanceBetweenCharacters) {
    const Ref<Character> walker = GetCharacterFromWaitingList();
    // A scene with fewer characters than places shows a shorter line.
    if (!walker) break;
    const float r = Random::Range(-kLineupJitter, kLineupJitter);
    const Vector3 local = walker->GetObject()->LocalPosition();
    walker->GetObject()->SetLocalPosition(Vector3(x + r, StartPosition->Position().y, local.z) + Offset);
    StartCharacter(walker);
  }
  for (int i = std::ssize(visibleCharacters) - 1; i >= 0; --i) {
    const Ref<Character>& character = visibleCharacters[i];
    // Only a character whose right hand is switched on can carry a prop.
    if (character->RightHand && character->RightHand->GetObject()->ActiveSelf()) GiveCharacterProp(character);
  }
  if (InfectPeople && !visibleCharacters.empty()) Infect(Random::Pick(visibleCharacters));
}

void StartScreenCharacters::StartCharacter(const Ref<Character>& character) {
  const Vector3 end = EndPosition->Position() + Offset;
  character->SetSidewalkPosition(Vector2(end.x, end.y), kWalkSpeedModifier);
  character->WalkingComponent.IsWalking = true;
  character->IsOnSideWalk = true;
  character->WalkingComponent.WalkSpeed = Random::Range(kWalkSpeedMin, kWalkSpeedMax);
  // ParkArrivals only takes back characters entered here. It knows an arrival by IsOnSideWalk
  // still being set while IsWalking no longer is, so both flags have to be set at the start.
  ownWalkers.Add(character);
}

Routine StartScreenCharacters::StartCharacterAfterDelay(Ref<Character> character) {
  // Until this resumes, the character already counts as visible but is not yet in ownWalkers, so
  // it is not mistaken for an arrival.
  co_await Seconds(0);
  if (character) StartCharacter(character);
}

Vector3 StartScreenCharacters::Parking(const Ref<Character>& character) const {
  const Vector3 start = StartPosition->Position();
  return Vector3(start.x, start.y, character->GetObject()->LocalPosition().z) + Offset;
}

// Every frame

void StartScreenCharacters::Update() {
  if (Characters.empty() || returned) return;
  if (!Swimming && !startScreenHorses) {
    for (int i = 0; i < std::ssize(Characters) && i < std::ssize(Shadows); ++i) {
      if (!Characters[i] || !Shadows[i]) continue;
      const Vector3 at = Characters[i]->Position();
      // The shadow follows in x and y but keeps its own z, and with it its depth.
      Shadows[i]->SetPosition(Vector3(at.x, at.y, Shadows[i]->Position().z));
    }
  }
  if (SimulateDragging) {
    for (const Ref<Character>& character : visibleCharacters) character->PublicOnMove(VTouch{});
  }
  timer += Time::Delta();
  const Ref<PlayButton> playButton = PlayButton::GetInstance();
  // The timer has already advanced, so time spent behind the other conditions counts towards the
  // interval. Once play is pressed, nobody new sets off and arrivals are no longer parked.
  if ((playButton && playButton->HasBeenPressed()) || startScreenHorses || timer < timeUntilNextCharacter) return;
  Tick();
}

void StartScreenCharacters::Tick() {
  Ref<Character> lastParked;
  // Arrivals are handled only in a tick, so a character that reached the end stays there until the
  // next one. Those parked now are still queued, not in waitingList, and cannot be drawn again in
  // this same tick.
  ParkArrivals(lastParked);
  if (UpdateClothing) UpdateHairAndClothes();
  timer = 0;
  timeUntilNextCharacter = Random::Range(TimeUntilNextCharacterMin, TimeUntilNextCharacterMax);

  List<Ref<Character>> candidates;
  for (const Ref<Character>& waiting : waitingList) {
    if (waiting != lastParked) candidates.Add(waiting);
  }
  // The timer is already reset, so with nobody waiting the next try comes after a full interval.
  if (candidates.empty()) return;
  const Ref<Character> next = Random::Pick(candidates);
  // The upper bound is not included: if kInfectOneIn were 10, the draw would give 1 to 10 and only
  // the 10 would infect, one time in ten.
  if (InfectPeople && Random::Range(1, kInfectOneIn + 1) == kInfectOneIn) Infect(next);
  waitingList.Remove(next);
  visibleCharacters.Add(next);
  if (next->RightHand && next->RightHand->GetObject()->ActiveSelf()) GiveCharacterProp(next);
  StartRoutine(StartCharacterAfterDelay(next));
}

void StartScreenCharacters::ParkArrivals(Ref<Character>& lastParked) {
  for (int i = std::ssize(visibleCharacters) - 1; i >= 0; --i) {
    const Ref<Character> character = visibleCharacters[i];
    if (!character || character->WalkingComponent.IsWalking || !character->IsOnSideWalk) continue;
    // A character lent to another parade walks there on that parade's errand, not on this one's.
    if (waitingList.Contains(character) || !ownWalkers.Contains(character)) continue;
    // Moved back to the start before it is queued, so that its next walk begins there.
    character->GetObject()->SetLocalPosition(Parking(character));
    character->IsOnSideWalk = false;
    ownWalkers.Remove(character);
    PutBackInWaitingList(character);
    TakeAwayPropFromCharacter(character);
    // Undoes what Infect may have done, so that an illness does not go along on the next walk.
    CureAll(character);
    lastParked = character;
  }
}

void StartScreenCharacters::LateUpdate() {
  for (const Ref<Character>& character : charactersToPutBack) {
    // Runs after the loops of Update are through with visibleCharacters, so removing entries here
    // cannot shift their indices.
    visibleCharacters.Remove(character);
    waitingList.Add(character);
  }
  charactersToPutBack.clear();
}

// Health

void StartScreenCharacters::Infect(const Ref<Character>& character) {
  character->Health.ApplyDisease(HealthComponent::GetRandomOrdinaryDisease(), true);
}

void StartScreenCharacters::CureAll(const Ref<Character>& character) {
  character->Health.ApplyCure(Tag::CureAllDiseases, true);
}

}  // namespace kivo
