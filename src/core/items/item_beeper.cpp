/*
 * Plays a beep with its animation, shown object and touch lock, and undoes the visible parts and
 * the lock after a cooldown. Beep filters the object that sets it off, TryBeep scans the scene's
 * items and hands the first match to Beep, and BeepExt skips the filters. They share beepTime:
 * while it is below CoolDownTime new beeps are refused, and OnDisable takes that as a beep to cut
 * short.
 */
#include "core/items/item_beeper.h"

#include "characters/character/character.h"
#include "core/items/item.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ItemBeeper, ComponentContainer, ShouldOnlyBeepWhenSelfMoved, BeepOnItems, BeepOnCharacters,
                   canBeepRepeatedlyOnSameThing, BeepArea, BeepSound, Animator, SecondaryAnimator, Animation,
                   ToggleObject, CoolDownTime, TouchParserToLockWhileBeeping);
REGISTER_STATE(ItemBeeper, beepTime, lastBeepedObject, nextTimeTryBeepIsAllowed);
REGISTER_METHODS(ItemBeeper, BeepExt);

void ItemBeeper::Awake() {
  if (ShouldOnlyBeepWhenSelfMoved) {
    ownerItem = GetComponentInParent<Item>(Inactive::Include);
    if (ownerItem) ownerItem->ChildItemBeeper = this;
  }
  ComponentContainer::Awake();
}

void ItemBeeper::Start() {
  if (ToggleObject) ToggleObject->SetActive(false);
}

void ItemBeeper::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllItemBeepers, this);
  if (!BeepArea) Log::Error("{} is missing it's beep area!", Name());
}

void ItemBeeper::OnDisable() {
  ComponentContainer::OnDisable();
  // A beep cut short must not leave the beeper locked for good.
  if (!canBeep()) {
    StopCountedCoroutine(beep_);
    EndBeep();
    // Only the routine advances beepTime, so once it is stopped the value has to be lifted here
    // for canBeep to hold again.
    beepTime = CoolDownTime;
  }
}

void ItemBeeper::Beep(Ref<PlaysetObject> object) {
  if (!canBeep() || !object) return;
  if (!BeepOnItems && object.Is<Item>()) return;
  if (!BeepOnCharacters && object.Is<Character>()) return;
  if (AcceptableTagsBehaviour) {
    const Ref<kivo::TagBehaviour> tags = object->TagBehaviour;
    // When a tag set is required, an object without any tags is refused as well.
    if (!tags || !tags->MatchesTagInSet(AcceptableTagsBehaviour->AcceptableTags)) return;
  }
  lastBeepedObject = object;
  beep_ = StartCountedCoroutine(BeepRoutine());
}

void ItemBeeper::BeepExt() {
  if (canBeep()) beep_ = StartCountedCoroutine(BeepRoutine());
}

void ItemBeeper::TryBeep() {
  if (Time::Now() < nextTimeTryBeepIsAllowed) return;
  // On the schedule, not from now: after a pause the scan catches up call by call.
  nextTimeTryBeepIsAllowed += TRY_BEEP_INTERVAL_MIN;
  if (!BeepArea) return;
  const Vector2 here = Position();
  // Half the diagonal of the area, a cheap radius that drops distant items before the box test. An
  // area of 3 by 4 has a diagonal of 5 and so a reach of 2.5.
  const float reach = BeepArea->GetWorldSize().Length() / 2;
  for (const Ref<Item>& item : List<Ref<Item>>(Item::AllItemsInScene)) {
    if (!item || item == ownerItem || !item->Drag.Enabled) continue;
    // Without repeats, an item is passed over until Beep has accepted a different object.
    if (!canBeepRepeatedlyOnSameThing && item == lastBeepedObject) continue;
    if ((Vector2(item->Position()) - here).Length() > reach) continue;
    if (item->GroundBox() && BeepArea->Touches(item->GroundBox())) {
      Beep(item);
      return;
    }
  }
}

Routine ItemBeeper::BeepRoutine() {
  BeepSound.Play();
  if (TouchParserToLockWhileBeeping) TouchParserToLockWhileBeeping->TouchBusy = true;
  if (Animation) {
    for (const Ref<MeshAnimator>& animator : {Animator, SecondaryAnimator}) {
      if (!animator) continue;
      animator->SetAnimation(Animation);
      animator->SetLoop(0);
      animator->Play(0, 1);
    }
  }
  if (ToggleObject) ToggleObject->SetActive(true);
  // Zero makes canBeep false. With a CoolDownTime of 1 and frames of 0.25 seconds, the fourth
  // addition makes it true again.
  beepTime = 0;
  while (beepTime < CoolDownTime) {
    beepTime += Time::Delta();
    co_await NextFrame();
  }
  EndBeep();
}

void ItemBeeper::EndBeep() {
  if (Animation) {
    if (Animator) Animator->Jump(0);
    if (SecondaryAnimator) SecondaryAnimator->Jump(0);
  }
  if (ToggleObject) ToggleObject->SetActive(false);
  if (TouchParserToLockWhileBeeping) TouchParserToLockWhileBeeping->TouchBusy = false;
}

}  // namespace kivo
