/*
 * Holds an item on a magnet: attaching turns it and brings its magnet pivot into place, and shows
 * it in the Held look. The vacant flag is kept in step by the attach and detach events, which can
 * overlap when one item replaces another.
 */
#include "core/attaching/magnet.h"

#include "core/attaching/seat.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(Magnet, ComponentContainer, MagnetArea, ForceRotation, ForcedRotation);
REGISTER_STATE(Magnet, vacant);

using ItemState = ItemAnimator::StateEnum;

void Magnet::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllMagnets, this);
  if (!MagnetArea) Log::Error("{} is missing it's magnet area!", GetObject()->Name());
  Subscribed.To(DepthSorting.OnAttachPost, this, &Magnet::AttachObject);
  Subscribed.To(DepthSorting.OnDetachPost, this, &Magnet::DetachObject);
}

void Magnet::AttachObject(Ref<ComponentContainer> object) {
  // A loading object keeps its position but still gets its look and fills the magnet.
  if (!object->IsLoading()) Magnetize(object);
  if (const Ref<Item> item = object.As<Item>()) item->Attachable.SafeAnimate(ItemState::Held);
  vacant = false;
}

void Magnet::DetachObject(Ref<ComponentContainer> object) {
  // A newcomer that pushed the old item off has arrived before the old one's leave is told.
  vacant = true;
  // Counted afresh from the children instead of assumed: after a swap the newcomer is already
  // among them and keeps the magnet occupied. Children that aren't items don't count.
  for (const Ref<GameObject>& child : GetObject()->Children()) {
    if (child->GetComponent<Item>()) vacant = false;
  }
}

void Magnet::Magnetize(Ref<ComponentContainer> object) {
  const Ref<Item> item = object.As<Item>();
  if (!item) return;
  const AttachableComponent& attachable = item->Attachable;
  // A forced angle replaces the item's own instead of adding to it: with 15 forced and an item
  // angle of 40, the result is 15.
  const float angle = ForceRotation ? ForcedRotation : attachable.MagnetRotation;
  if (!Application::IsPlaying()) {
    const Ref<GameObject> transform = item->GetObject();
    transform->SetLocalEulerAngles(transform->LocalEulerAngles().WithZ(angle));
    SeatPivotOnParent(*item, attachable.MagnetTransform);
    if (item->Animator) item->Animator->Animate(ItemState::Held);
    return;
  }
  item->StartCountedCoroutine(item->MoveToPivotAndRotate(angle, attachable.MagnetTransform, nullptr));
}

}  // namespace kivo
