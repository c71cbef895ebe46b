/*
 * Hangs an item that is attached to the hook, turning it and bringing its hang pivot into place,
 * at once outside play and by a coroutine during play. The depth sorter's attach and detach events
 * drive it, and DisableWhenHasObject is switched off in between.
 */
#include "core/attaching/hook.h"

#include "core/attaching/seat.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(Hook, ComponentContainer, canHangClothes, canHangMisc, additionToHangRotation, HookArea,
                   DisableWhenHasObject, IgnoreBlockerAreas, OnHangSound, OnUnhangSound);

using ItemState = ItemAnimator::StateEnum;

void Hook::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllHooks, this);
  Subscribed.To(DepthSorting.OnAttachPost, this, &Hook::HangObject);
  Subscribed.To(DepthSorting.OnDetachPost, this, &Hook::UnhangObject);
}

void Hook::HangObject(Ref<ComponentContainer> object) {
  const Ref<Item> item = object.As<Item>();
  // Anything but an item is left alone, without hiding DisableWhenHasObject or raising
  // OnHangObject.
  if (!item) return;
  // A loaded item already hangs where its record put it.
  if (!item->IsLoading()) Hang(item);
  item->Attachable.SafeAnimate(ItemState::Hanging);
  if (DisableWhenHasObject) DisableWhenHasObject->SetActive(false);
  OnHangObject(object);
}

void Hook::UnhangObject(Ref<ComponentContainer> object) {
  if (DisableWhenHasObject) DisableWhenHasObject->SetActive(true);
  OnUnhangObject(object);
  if (Application::IsPlaying()) OnUnhangSound.Play();
}

void Hook::Hang(Ref<Item> item) {
  const AttachableComponent& attachable = item->Attachable;
  // The hook's share adds to the item's own: 30 and -10 give 20 degrees.
  const float angle = attachable.HangRotation + additionToHangRotation;
  if (!Application::IsPlaying()) {
    const Ref<GameObject> object = item->GetObject();
    object->SetLocalEulerAngles(object->LocalEulerAngles().WithZ(angle));
    // Comes after the turn, because turning the item moves its pivot.
    SeatPivotOnParent(*item, attachable.HangTransform);
    if (item->Animator) item->Animator->Animate(ItemState::Hanging);
    return;
  }
  item->StartCountedCoroutine(item->MoveToPivotAndRotate(angle, attachable.HangTransform, nullptr));
  StartRoutine(PlayHangSoundOnArrival(item));
}

Routine Hook::PlayHangSoundOnArrival(Ref<Item> item) {
  while (item && item->Falling) co_await NextFrame();
  // An item that disappears on the way ends the wait as well, and the sound still plays.
  if (Application::IsPlaying()) OnHangSound.Play();
}

}  // namespace kivo
