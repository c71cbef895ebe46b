/*
 * The screen is an animator whose frames are the pictures, and attaching something to the chair
 * picks one of them. OnAttach asks FrameFor when the thing is a character and otherwise shows the
 * idle frame, and OnDetach goes back to idle.
 */
#include "props/machines/clinic/ultra_sound_machine.h"

#include "characters/character/character.h"
#include "characters/spots/clothing_spot.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "render/animation/mesh_animator.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(UltraSoundMachine, ComponentContainer, ConnectedChair, Animator);
REGISTER_STATE(UltraSoundMachine, patient);

void UltraSoundMachine::OnEnable() {
  if (!ConnectedChair) return;
  Subscribed.To(ConnectedChair->OnAttachPost, this, &UltraSoundMachine::OnAttach);
  Subscribed.To(ConnectedChair->OnDetachPost, this, &UltraSoundMachine::OnDetach);
}

namespace {
// Any missing link, be it the clothing spot, the garment or its Item, counts as no.
bool WearsPregnancyClothes(const Character& character) {
  if (!character.MyClothingSpot) return false;
  const Ref<GameObject>& worn = character.MyClothingSpot->CurrentClothingObject;
  if (!worn) return false;
  const Ref<Item> garment = worn->GetComponent<Item>();
  return garment && garment->ClothingComponent.ClothesTag == Clothing::ClothesTagEnum::Pregnant;
}
}  // namespace

// The order decides: pregnancy clothes win over everything else. A fantasy baby that misses the
// baby roll gets a second, separate roll for the fantasy picture.
int UltraSoundMachine::FrameFor(const Character& character) {
  if (WearsPregnancyClothes(character)) return Random::Range(PREGNANT_FRAMES_MIN, PREGNANT_FRAMES_MAX);
  if (character.IsBaby() && Random::Value() <= kRareChance) return BABY_RARE_FRAME;
  if (character.MySaveState.SideWalkCategory == CategoryID::FantasyCharacters && Random::Value() <= kRareChance) {
    return FANTASY_RARE_FRAME;
  }
  return EMPTY_STOMACH_FRAME;
}

void UltraSoundMachine::OnAttach(Ref<ComponentContainer> thing) {
  // The cast gives null for anything but a character, so an object laid on the chair leaves the
  // screen idle.
  patient = thing.As<Character>();
  const int frame = patient ? FrameFor(*patient) : IDLE_FRAME;
  if (Animator) Animator->Jump(frame, 0);
}

void UltraSoundMachine::OnDetach(Ref<ComponentContainer> /*thing*/) {
  // Whatever leaves, even a thing while someone still lies there, clears the screen.
  if (Animator) Animator->Jump(IDLE_FRAME, 0);
}

}  // namespace kivo
