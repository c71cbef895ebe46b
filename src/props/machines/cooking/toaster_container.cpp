#include "props/machines/cooking/toaster_container.h"

#include "core/items/item.h"
#include "core/util/cs_transform.h"
#include "engine/animation/animation.h"
#include "engine/data/register.h"
#include "engine/physics/collider.h"
#include "interactions/motion/tween_extensions.h"
#include "interactions/tappables/stateless_tappable_object.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(ToasterContainer, Container, popUpSwitch, popUpSwitchDownPosition, popUpAnimation);

namespace {

// The plain container's values, so that a slice drops into the slot as into any pot.
constexpr float kAddHeightOffset = 1.5f;
constexpr float kAddInstantSortAt = 0.5f;

}  // namespace

// Every tap on the toaster, on whichever of its switches, may start another round. Joined on enable rather than at
// the first frame, so that a toaster that was put away and taken out again still hears its taps.
void ToasterContainer::OnEnable() {
  Container::OnEnable();
  if (!Owner) return;
  for (const Ref<KivoComponent>& component : Owner->Components()) {
    if (const auto tappable = component.As<StatelessTappableObject>()) {
      Subscribed.To(tappable->OnTapped, this, &ToasterContainer::OnTapped);
    }
  }
}

void ToasterContainer::AddContent(Ref<ComponentContainer> arrival) { StartToaster(arrival.As<Item>()); }

void ToasterContainer::StartToaster(Ref<Item> item) {
  if (!item) return;
  Container::AddContent(item, kAddHeightOffset, kAddInstantSortAt);
  // A slice that comes back with the saved world is toasted again, so one saved while sunk still pops.
  if (!Owner) return;
  runningCycle = Owner->StartCountedCoroutine(Cycle(item));
}

Routine ToasterContainer::Cycle(Ref<Item> item) {
  if (popUpSwitch && popUpSwitchDownPosition) {
    co_await TweenExtensions::LerpLinearToTransform(popUpSwitch, kLeverDownTime, popUpSwitchDownPosition,
                                                    popUpSwitchDownPosition->Position());
  }
  co_await Seconds(kToastTime);
  if (popUpAnimation) popUpAnimation->Play();
  PopSwitchBackUp();

  if (item && VisualBlockingArea && item->GroundBox()) {
    const Ref<GameObject> object = item->GetObject();
    const Vector3 start = object->LocalPosition();
    const Vector3 lifted = start + Vector3(0, kPopLift, 0);
    object->SetLocalPosition(lifted);
    const float bottom = item->GroundBox()->GetBottomWorldPoint().y;
    const float rim = VisualBlockingArea->GetTopWorldPoint().y;
    const Vector3 target = lifted.WithY(lifted.y - (bottom - rim + kPopDepth));
    object->SetLocalPosition(start);
    item->StartCountedCoroutine(item->ArcToGoal(this, start, target, kPopFlyTime, kPopHeight, true, true, 0));
  }
  runningCycle = nullptr;
}

void ToasterContainer::PopSwitchBackUp() {
  if (!popUpSwitch || !Owner) return;
  popUpSwitch->StartCountedCoroutine(
      TweenExtensions::LerpLinearToTransform(popUpSwitch, kLeverUpTime, Owner->GetObject(), Owner->Position()));
}

void ToasterContainer::OnTapped() {
  if (runningCycle || content.empty()) return;
  const Ref<Item> first = content[0];
  // The plain removal: nothing is stopped and the lever stays where it is.
  Container::RemoveContent(first);
  StartToaster(first);
}

void ToasterContainer::RemoveContent(Ref<ComponentContainer> leaver) {
  Container::RemoveContent(leaver);
  if (Owner) Owner->StopCountedCoroutine(runningCycle);
  OnRecieveItemSound.Stop();
  PopSwitchBackUp();
  runningCycle = nullptr;
}

Vector2 ToasterContainer::CalculateContainedPosition(Ref<Item> item) {
  const Ref<Collider> collider = GetComponent<Collider>();
  const Ref<CollisionArea> box = item->WorldCollisionDetector.GetWidthTestArea();
  if (!collider || !box) return Container::CalculateContainedPosition(item);
  Vector2 point = CalculateContainedPositionWithoutAdjustingForVisibility(item, collider, box);
  if (Type != ContainerType::Container || !VisualBlockingArea) return point;

  // Sunk so far that its top is level with the rim, and no further.
  const Ref<GameObject> object = item->GetObject();
  const Vector3 was = object->Position();
  object->SetPosition({point.x, point.y, 0});
  CSTransform::SetY(object, object->Position().y + (object->Position().y - box->GetWorldCenter().y));
  const float rim = VisualBlockingArea->GetTopWorldPoint().y;
  if (box->GetWorldCenter().y + 0.5f * box->GetWorldHeight() < rim) point.y = rim - 0.5f * box->GetWorldHeight();
  object->SetPosition(was);
  return point;
}

}  // namespace kivo
