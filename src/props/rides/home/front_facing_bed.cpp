/*
 * The bed reacts to things attached to its three surfaces and to an optional switch, and the
 * toothbrush shakes while held or when put in a hand. Attaching something to the bed records the
 * occupant, hides the other surfaces and, if shouldSleep is set, lets UpdateState send the
 * occupant to sleep. The switch changes shouldSleep and calls UpdateState for whoever is already
 * there. The toothbrush leads both touch and attachment to the same pair of methods, Hold and
 * Release.
 */
#include "props/rides/home/front_facing_bed.h"

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/tappables/effect_object.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(FrontFacingBed, Behaviour, BedSurface, BedSurfaceForBabies, BedSurfaceForItems);
REGISTER_STATE(FrontFacingBed, shouldSleep);
REGISTER_COMPONENT(ElectricToothbrushBehaviour, Behaviour, shakeBehaviour);

// The bed

void FrontFacingBed::Awake() {
  thisEffectObject = GetComponent<EffectObject>();
  // A bed without a switch puts whoever lies in it to sleep.
  if (!thisEffectObject) shouldSleep = true;
}

void FrontFacingBed::OnEnable() {
  // Awake must have looked up the effect object by now; without one shouldSleep stays true, as
  // nothing else here changes it.
  if (thisEffectObject) {
    Subscribed.To(thisEffectObject->Tappable.OnTurnedOn, this, &FrontFacingBed::OnTurnedOn);
    Subscribed.To(thisEffectObject->Tappable.OnTurnedOff, this, &FrontFacingBed::OnTurnedOff);
  }
  Subscribed.To(BedSurface->OnAttachPost, this, &FrontFacingBed::OnAttachToSurface);
  Subscribed.To(BedSurface->OnDetachPost, this, &FrontFacingBed::OnDetachFromSurface);
  Subscribed.To(BedSurfaceForBabies->OnAttachPost, this, &FrontFacingBed::OnAttachToBabySurface);
  Subscribed.To(BedSurfaceForBabies->OnDetachPost, this, &FrontFacingBed::OnDetachFromBabySurface);
  Subscribed.To(BedSurfaceForItems->OnAttachPost, this, &FrontFacingBed::OnAttachToItemSurface);
  Subscribed.To(BedSurfaceForItems->OnDetachPost, this, &FrontFacingBed::OnDetachFromItemSurface);
}

void FrontFacingBed::OnTurnedOn() {
  // On means awake: turning the switch on wakes the occupant, and turning it off sends the
  // occupant to sleep.
  shouldSleep = false;
  UpdateState();
}

void FrontFacingBed::OnTurnedOff() {
  shouldSleep = true;
  UpdateState();
}

void FrontFacingBed::ShowOnly(const Ref<WorldSurface>& kept, bool only) {
  // Only one place can be used at a time: the other two are taken away while something lies in one.
  for (const Ref<WorldSurface>& surface : {BedSurface, BedSurfaceForBabies, BedSurfaceForItems}) {
    // The kept surface is left untouched. Called with BedSurface and true this hides the baby and
    // item surfaces; the same call with false brings both back.
    if (surface && surface != kept) surface->GetObject()->SetActive(!only);
  }
}

void FrontFacingBed::OnAttachToSurface(Ref<ComponentContainer> thing) {
  attachedCharacter = thing.As<Character>();
  ShowOnly(BedSurface, true);
  // With the switch on nothing is called, so a newcomer stays as it is and gets no wake-up call.
  if (shouldSleep) UpdateState();
}

void FrontFacingBed::OnAttachToBabySurface(Ref<ComponentContainer> thing) {
  attachedCharacter = thing.As<Character>();
  ShowOnly(BedSurfaceForBabies, true);
  if (shouldSleep) UpdateState();
}

void FrontFacingBed::OnAttachToItemSurface(Ref<ComponentContainer> thing) {
  // Something other than a pet still hides the other surfaces, but UpdateState then has nobody to
  // act on.
  attachedPet = thing.As<Pet>();
  ShowOnly(BedSurfaceForItems, true);
  if (shouldSleep) UpdateState();
}

void FrontFacingBed::OnDetachFromSurface(Ref<ComponentContainer> /*thing*/) {
  // The occupant is forgotten so that a later use of the switch does not reach someone who has
  // left the bed. The value of shouldSleep stays for the next one.
  attachedCharacter = nullptr;
  ShowOnly(BedSurface, false);
}

void FrontFacingBed::OnDetachFromBabySurface(Ref<ComponentContainer> /*thing*/) {
  attachedCharacter = nullptr;
  ShowOnly(BedSurfaceForBabies, false);
}

void FrontFacingBed::OnDetachFromItemSurface(Ref<ComponentContainer> /*thing*/) {
  attachedPet = nullptr;
  ShowOnly(BedSurfaceForItems, false);
}

void FrontFacingBed::UpdateState() {
  // A character is looked at before a pet; with neither recorded, as in an empty bed, the switch
  // changes shouldSleep and nothing more.
  if (attachedCharacter) {
    if (!shouldSleep)
      attachedCharacter->WakeUpRemotely();
    else
      attachedCharacter->BedReact(BedSurface->BedHeadSide, true, false, false, true);
  } else if (attachedPet) {
    if (!shouldSleep)
      attachedPet->WakeUp();
    else
      attachedPet->BedReact(BedSurfaceForItems->BedHeadSide, true, false, false, true);
  }
}

// The toothbrush

void ElectricToothbrushBehaviour::OnEnable() {
  item = GetComponent<Item>();
  touch = GetComponent<TouchInputParser>();
  // Item and touch parser are optional on their own: without the item the brush still reacts to
  // touch, and without the parser it still reacts to a hand.
  if (item) {
    Subscribed.To(item->OnAttachedTo, this, &ElectricToothbrushBehaviour::Attach);
    Subscribed.To(item->OnDetachedTo, this, &ElectricToothbrushBehaviour::Detach);
  }
  if (touch) {
    Subscribed.To(touch->OnHold, this, &ElectricToothbrushBehaviour::Hold);
    Subscribed.To(touch->OnRelease, this, &ElectricToothbrushBehaviour::Release);
  }
}

void ElectricToothbrushBehaviour::Hold() {
  if (shakeBehaviour) shakeBehaviour->Shake();
}

void ElectricToothbrushBehaviour::Release() {
  if (shakeBehaviour) shakeBehaviour->StopShaking();
}

void ElectricToothbrushBehaviour::Attach(Ref<ComponentContainer> parent) {
  // In a hand it buzzes until it is taken out; anywhere else it rests.
  if (parent && parent->GetComponent<Hand>()) Hold();
}

// Leaving any parent stops the shaking, so Attach need not remember whether it was a hand that
// started it.
void ElectricToothbrushBehaviour::Detach(Ref<ComponentContainer> /*parent*/) { Release(); }

}  // namespace kivo
