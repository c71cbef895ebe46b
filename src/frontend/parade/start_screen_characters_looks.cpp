// The parade's props and its changes of clothes and hair.
#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/spots/clothing_spot.h"
#include "characters/spots/hair_manager.h"
#include "characters/spots/hair_spot.h"
#include "core/attaching/hand.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/items/item_animator.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "frontend/parade/start_screen_characters.h"
#include "world/surfaces/toggleable_item_surface.h"

namespace kivo {

// Props

float StartScreenCharacters::PropChance() const {
  // The more props are out at once, the rarer another one gets; with four out, none.
  switch (propsPlacedInInterval) {
    case 1: return 0.8f;
    case 2: return 0.75f;
    case 3: return 0.5f;
    // Both ends of the count land here. Zero or less gives 1, the best chance there is, and four
    // or more gives -1, which a draw from zero upward is never below.
    default: return propsPlacedInInterval <= 0 ? 1.0f : -1.0f;
  }
}

// Props go out in list order, and propIndex moves on only after one has been handed over, so a
// character refused by the chance does not use up a prop's turn. Unless PropsOnRandomCharacters is
// set, the chance is not asked at all.
void StartScreenCharacters::GiveCharacterProp(const Ref<Character>& character) {
  if (props.empty() || !character->LeftHand) return;
  // With one prop out the chance is 0.8, so a draw of 0.79 hands over the next prop and a draw of
  // 0.8 does not.
  if (PropsOnRandomCharacters && !(Random::Value() < PropChance())) return;

  const Ref<GameObject> prop = props[propIndex];
  const Ref<Item> item = prop->GetComponent<Item>();
  if (!item) return;
  // Taken from an earlier walker's hand, the prop comes back before it goes out again: otherwise that walker's
  // empty hand would never count it back, and the count would only grow.
  const Ref<GameObject> holder = prop->Parent();
  if (holder && holder->GetComponent<Hand>()) --propsPlacedInInterval;

  const Ref<Hand>& hand = character->LeftHand;
  prop->SetPosition(hand->GetObject()->Position());
  // The old depth parent has to be let go before the new one is taken, because the prop may still
  // hang in an earlier walker's hand.
  item->DepthSorting.DetachFromParentDepthSorter();
  item->DepthSorting.AttachToParentDepthSorter(hand->GetObject());
  hand->PlaceObject(item);
  hand->SetMirroringForHeldObject(item, hand->HandOrientation);

  if (const Ref<ItemAnimator> animator = prop->GetComponentInChildren<ItemAnimator>()) {
    animator->Animate(ItemAnimator::StateEnum::Held);
  }
  if (item->Attachable.ToggleObject) item->Attachable.ToggleObject->SetActive(item->Attachable.ToggleObjectTrue);
  if (const Ref<ToggleableItemSurface> surface = prop->GetComponentInChildren<ToggleableItemSurface>()) {
    surface->TryDisable(true);
  }
  if (const Ref<ParticleSystem> particles = prop->GetComponentInChildren<ParticleSystem>()) particles->Pause();

  propIndex = (propIndex + 1) % std::ssize(props);
  // A prop taken over from another hand leaves the total as it was: two out drop to one above and
  // return to two here. A prop that was in no hand raises it.
  ++propsPlacedInInterval;
}

// The count drops only when the hand really holds something, so calling this for an empty-handed
// walker changes nothing. The prop is released from the hand but not moved; placing it elsewhere
// is left to the caller.
void StartScreenCharacters::TakeAwayPropFromCharacter(const Ref<Character>& character) {
  if (props.empty() || !character->LeftHand) return;
  const Ref<GameObject> hand = character->LeftHand->GetObject();
  if (hand->ChildCount() == 0) return;
  const Ref<GameObject> held = hand->Child(0);
  --propsPlacedInInterval;
  if (const Ref<ComponentContainer> container = held->GetComponent<ComponentContainer>()) {
    container->DepthSorting.DetachFromParentDepthSorter();
  }
  if (const Ref<ParticleSystem> particles = held->GetComponentInChildren<ParticleSystem>()) particles->Pause();
}

// New clothes and new hair

bool StartScreenCharacters::Qualifies(const Ref<Character>& candidate) const {
  // Both kinds of change set lastCharacter, so the one changed last is passed over for clothes and
  // hair alike until somebody else has had a turn.
  if (!candidate || candidate == lastCharacter) return false;
  const float x = candidate->Position().x;
  // With markers at -10 and 10 and the margin of 4, a character qualifies from x = -6 to x = 6,
  // both ends included.
  if (x < StartPosition->Position().x + kReRollMargin || x > EndPosition->Position().x - kReRollMargin) return false;
  if (changeClothes) return candidate->MyClothingSpot && candidate->MyClothingSpot->CanRecieveClothes;
  return static_cast<bool>(candidate->FrontHairSpot);
}

void StartScreenCharacters::UpdateHairAndClothes() {
  // Drawn among those that qualify, so that the draw ends; with none, this tick changes nobody.
  List<Ref<Character>> candidates;
  for (const Ref<Character>& character : visibleCharacters) {
    if (Qualifies(character)) candidates.Add(character);
  }
  if (!candidates.empty()) {
    const Ref<Character> candidate = Random::Pick(candidates);
    if (changeClothes)
      ChangeClothes(candidate);
    else
      ChangeHair(candidate);
  }
  // The turn passes even when nobody qualified. Otherwise a screen without anyone who can take
  // clothes would never get to the hair. Qualifies reads this flag, so it may flip only after the
  // candidates are gathered and changed.
  changeClothes = !changeClothes;
}

void StartScreenCharacters::ChangeClothes(const Ref<Character>& candidate) {
  // Set before ShowPoof, which reads lastCharacter to place the puff when it is first made.
  lastCharacter = candidate;
  if (!clothes.empty()) {
    const Ref<Item> garment = Random::Pick(clothes)->GetComponent<Item>();
    candidate->MyClothingSpot->Enable();
    if (garment) candidate->MyClothingSpot->React(garment->ClothingComponent, false, false);
  }
  PlayPoofSound();
  ShowPoof(candidate->GetObject()->ChildCount() > 0 ? candidate->GetObject()->Child(0) : candidate->GetObject());
}

// The candidate must have a FrontHairSpot, which is used below without a check; Qualifies sees to
// that when it is a hair turn.
void StartScreenCharacters::ChangeHair(const Ref<Character>& candidate) {
  PlayPoofSound();
  if (candidate->FaceAnimator) {
    candidate->FaceAnimator->SetExpressionTemporarily(
        Random::Value() > 0.5f ? FaceExpressionEnum::Happy : FaceExpressionEnum::Surprised, kFaceSeconds);
  }
  if (const Ref<HairManager> hairs = HairManager::Instance()) {
    constexpr HairManager::Style kStyles[] = {HairManager::Style::Short, HairManager::Style::Long,
                                              HairManager::Style::Crazy};
    const HairManager::Style style = Random::Pick(kStyles);
    // Each style has its own limit, so the clamp must follow the style just drawn; a limit from
    // another style could ask for a haircut that this one does not have.
    const int clamp = style == HairManager::Style::Short  ? hairs->cityShortHaircutsClamp
                      : style == HairManager::Style::Long ? hairs->cityLongHaircutsClamp
                                                          : hairs->cityCrazyHaircutsClamp;
    candidate->FrontHairSpot->ChangeHair(style, Random::Range(0, clamp), false, true);
  }
  // The new colour is copied from a random member of the whole parade, waiting ones included. The
  // draw may hit the candidate itself, and with a missing or hairless model the colour stays and
  // only the cut changes.
  const Ref<Character> model = Random::Pick(Characters);
  if (model && model->FrontHairSpot) {
    candidate->FrontHairSpot->ChangeColor(
        model->FrontHairSpot->CurrentColor,
        Random::Value() > 0.5f ? HairSpot::DyeTypeEnum::Real : HairSpot::DyeTypeEnum::Washable, false, false);
  }
  lastCharacter = candidate;
  ShowPoof(candidate->FrontHairSpot->GetObject());
}

void StartScreenCharacters::PlayPoofSound() const {
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  if (!general || !general->Sfx_HairChange) return;
  const Ref<AudioParams> sound = AudioParams::Create(
      general->Sfx_HairChange, nullptr, {.Volume = PoofVolume, .MaxDistance = kPoofMaxDistance, .MinDistance = 3});
  if (sound) AudioManager::Play(sound, false);
}

// One particle system is made on first need and then moved from change to change. It is made only
// when lastCharacter has a front hair spot; if not, this change goes without a puff and the next
// one tries again.
void StartScreenCharacters::ShowPoof(const Ref<GameObject>& at) {
  if (!spawnedParticles && PoofParticles && lastCharacter && lastCharacter->FrontHairSpot) {
    const Ref<GameObject> made = Instantiate(PoofParticles, lastCharacter->FrontHairSpot->GetObject()->Position());
    spawnedParticles = made->GetComponent<ParticleSystem>();
  }
  if (!spawnedParticles) return;
  const Ref<GameObject> puff = spawnedParticles->GetObject();
  puff->SetPosition(at->Position());
  const Vector3 local = puff->LocalPosition();
  // The world position is set first and then only the local z is replaced, so the puff keeps the
  // target's x and y but not its depth.
  puff->SetLocalPosition(Vector3(local.x, local.y, -1));
  StartRoutine(PlayDelayed(spawnedParticles));
}

// The puff starts a frame after it was moved. The reference is taken by value so that it outlives
// the wait, and it is checked afterwards because the particles may be gone by then.
Routine StartScreenCharacters::PlayDelayed(Ref<ParticleSystem> particles) {
  co_await NextFrame();
  if (particles) particles->Play();
}

}  // namespace kivo
