/*
 * Keeps one saddle on an animal, moves it into place and fits its strap. Attaching first drops a
 * different saddle, then starts a move whose end calls OnSaddleReachedDestination; a saddle being
 * loaded skips the move and goes there directly. Detaching returns the saddle's animation to its
 * default and frees the spot.
 */
#include "characters/spots/saddle_spot.h"

#include <optional>

#include "characters/character/reactions.h"
#include "characters/spots/upright.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SaddleSpot, ComponentContainer, SaddleArea, ShowStrap, StrapPosition);
REGISTER_STATE(SaddleSpot, currentSaddle);

void SaddleSpot::Awake() {
  ComponentContainer::Awake();
  SaddleArea = GetSafeComponent<CollisionArea>();
}

void SaddleSpot::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllSaddleSpots, this);
  Subscribed.To(DepthSorting.OnAttachPost, this, &SaddleSpot::AddSaddle);
  Subscribed.To(DepthSorting.OnDetachPost, this, &SaddleSpot::RemoveSaddle);
}

void SaddleSpot::AddSaddle(const Ref<ComponentContainer>& saddle) {
  const Ref<Item> item = saddle.As<Item>();
  if (!item) return;
  if (currentSaddle && currentSaddle != item) {
    // The old saddle is detached before currentSaddle takes the new one, so a RemoveSaddle that
    // comes during the detach cannot clear the newcomer. The copy stays valid if it clears the old
    // one.
    const Ref<Item> old = currentSaddle;
    old->DepthSorting.DetachFromParentDepthSorter();
    old->BoxCastDown();
  }
  currentSaddle = item;
  std::optional<Upright> upright;
  if (item->IsLoading()) {
    OnSaddleReachedDestination(item);
  } else {
    upright.emplace(GetObject());
    PlaceSaddle(item);
  }
  item->Attachable.SafeAnimate(ItemAnimator::StateEnum::Held);
  // Also for a saddle that is loaded later than the first second.
  reactions::Celebrate(Position());
}

void SaddleSpot::PlaceSaddle(const Ref<Item>& saddle) {
  const Ref<GameObject> pivot = saddle->Attachable.SaddleTransform;
  if (Application::IsPlaying()) {
    saddle->StartCountedCoroutine(saddle->MoveToPivotAndRotate(0, pivot, nullptr));
    if (saddle->TouchParser) saddle->TouchParser->ActivateAlternativeArea();
    saddle->PostMoveToPivotAndRotate.Clear();
    saddle->PostMoveToPivotAndRotate.Add(this, &SaddleSpot::OnSaddleReachedDestination);
    return;
  }
  // Outside play the saddle is placed at once. The turn comes first, because TransformPoint below
  // depends on it.
  const Ref<GameObject> object = saddle->GetObject();
  object->SetLocalEulerAngles(object->LocalEulerAngles().WithZ(0));
  Vector2 offset;
  if (pivot) {
    // This position is relative to the pivot's own parent, so the sum holds for a pivot directly
    // under the saddle.
    Vector3 local = pivot->LocalPosition();
    if (saddle->ScaleComponent.Mirrored) local.x = -local.x;
    Vector3 point = object->TransformPoint(local);
    if (const Ref<GameObject> parent = object->Parent()) point = parent->InverseTransformPoint(point);
    // The saddle moves by the distance from its pivot to the parent's origin. With the saddle at
    // (2, 1) and the pivot at (2.5, 1.5), both in the parent's space, it goes to (-0.5, -0.5).
    offset = object->LocalPosition().XY() - point.XY();
  }
  object->SetLocalPosition({offset, object->LocalPosition().z});
  if (const Ref<ItemAnimator> animator = saddle->GetComponentInChildren<ItemAnimator>(Inactive::Include)) {
    animator->Animate(ItemAnimator::StateEnum::Held);
  }
}

void SaddleSpot::OnSaddleReachedDestination(const Ref<PlaysetObject>& playsetObject) {
  // Without a strap to show, the saddle's own animation is left alone here too.
  if (!ShowStrap) return;
  const Ref<Item> saddle = playsetObject.As<Item>();
  if (!saddle) return;
  saddle->Attachable.Saddlemate(static_cast<int>(ItemAnimator::StateEnum::Held));
  if (const Ref<GameObject> strap = saddle->Attachable.StrapTransform) {
    // The strap's place comes from the animal, not the saddle, so one saddle can fit different
    // bodies; its z is kept.
    strap->SetLocalPosition({StrapPosition, strap->LocalPosition().z});
  }
}

void SaddleSpot::RemoveSaddle(const Ref<ComponentContainer>& thing) {
  const Ref<Item> item = thing.As<Item>();
  if (!item) return;
  item->Attachable.Saddlemate(static_cast<int>(ItemAnimator::StateEnum::Default));
  // A saddle that was already replaced may detach late, and must not clear its successor.
  if (item == currentSaddle) currentSaddle = nullptr;
}

}  // namespace kivo
