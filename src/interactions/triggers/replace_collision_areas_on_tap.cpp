/*
 * Swaps an item's collision areas and resting angles when it is turned on, and puts its own back
 * when it is turned off. Awake records the item's values, OnEnable listens to its events, and both
 * switch events end in TurnOnOrOff, which writes the angles first, then each area that is set, and
 * last lets a resting item look for its footing. Apart from that, the component blocks taps while
 * the item is in a container whose tag asks for it.
 */
#include "interactions/triggers/replace_collision_areas_on_tap.h"

#include <tuple>
#include <utility>

#include "core/attaching/hand.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "scenes/loading/loading_manager.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ReplaceCollisionAreasOnTap, Component, UseOnGroundRotationNew, OnGroundRotationNew,
                   UseOnShelfRotationNew, OnShelfRotationNew, UseTouchRotationNew, touchRotationNew,
                   UseContainerRotationNew, containerRotationNew, UseStackRotationNew, stackRotationNew, TouchAreaNew,
                   WorldCollisionAreaNew, ContainerDetectionAreaNew);
REGISTER_STATE(ReplaceCollisionAreasOnTap, TouchAreaDefault, WorldCollisionAreaDefault, ContainerDetectionAreaDefault);

namespace {

using Self = ReplaceCollisionAreasOnTap;

// The item's resting angles, each of which the switch changes while its flag is set, given the values to set them to:
// the item's own or those for while it is on.
constexpr auto Angles(auto onGround, auto onShelf, auto touch, auto contained, auto stacked) {
  // Each entry ties a flag and a value of this component to one field of the item. The attachable
  // angles lie a level deeper, in a member of the item, so a lambda finds them where a plain
  // member pointer could not.
  return std::tuple{
      GivenBackWhen(&Self::UseOnGroundRotationNew, std::pair{onGround, &Item::OnGroundRotation}),
      GivenBackWhen(&Self::UseOnShelfRotationNew, std::pair{onShelf, &Item::OnShelfRotation}),
      GivenBackWhen(&Self::UseTouchRotationNew, std::pair{touch, &Item::TouchRotation}),
      GivenBackWhen(&Self::UseContainerRotationNew,
                    std::pair{contained, [](auto& item) { return &item.Attachable.ContainedRotationAngle; }}),
      GivenBackWhen(&Self::UseStackRotationNew,
                    std::pair{stacked, [](auto& item) { return &item.Attachable.StackedRotationAngle; }})};
}
// The arguments must keep the order of the parameters of Angles: they are all pointers to float
// members, so a swapped pair would still compile and turn the item to the wrong angle.
constexpr auto kOwnAngles =
    Angles(&Self::onGroundRotationDefault, &Self::onShelfRotationDefault, &Self::touchRotationDefault,
           &Self::containerRotationDefault, &Self::stackRotationDefault);
constexpr auto kNewAngles = Angles(&Self::OnGroundRotationNew, &Self::OnShelfRotationNew, &Self::touchRotationNew,
                                   &Self::containerRotationNew, &Self::stackRotationNew);

// The item's areas as it has them; an item without a touch parser has no touch area.
constexpr std::tuple kOwnAreas{
    std::pair{&Self::TouchAreaDefault,
              [](auto& item) { return item.TouchParser ? &item.TouchParser->CBArea : nullptr; }},
    std::pair{&Self::WorldCollisionAreaDefault,
              [](auto& item) { return &item.WorldCollisionDetector.GroundCollisionBox; }},
    std::pair{&Self::ContainerDetectionAreaDefault, [](auto& item) { return &item.Attachable.AttachDetectionArea; }}};

}  // namespace

void ReplaceCollisionAreasOnTap::Awake() {
  thisItem = GetComponent<Item>();
  if (!thisItem) return Log::Warning("{} replaces its areas on a tap but is no item", Name());
  // These copies must be made before the first switch. Later the item may already hold the New
  // values, and turning it off would have nothing to go back to.
  CopyInto(*this, *thisItem, kOwnAngles);
  CopyInto(*this, *thisItem, kOwnAreas);
}

void ReplaceCollisionAreasOnTap::OnEnable() {
  if (!thisItem) return;
  Subscribed.To(thisItem->Tappable.OnTurnedOn, this, &ReplaceCollisionAreasOnTap::OnTurnedOn);
  Subscribed.To(thisItem->Tappable.OnTurnedOff, this, &ReplaceCollisionAreasOnTap::OnTurnedOff);
  Subscribed.To(thisItem->Attachable.OnAttachToContainer, this, &ReplaceCollisionAreasOnTap::AttachToContainer);
  Subscribed.To(thisItem->Attachable.OnDetachFromContainer, this, &ReplaceCollisionAreasOnTap::DetachFromContainer);
}

void ReplaceCollisionAreasOnTap::TurnOnOrOff(bool on, bool silently) {
  if (!thisItem) return;
  Item& item = *thisItem;
  // Both tables write to the same fields of the item under the same flags, so turning off undoes
  // just what turning on changed.
  CopyBack(*this, item, on ? kNewAngles : kOwnAngles);

  // An area that is null is skipped, so an item can replace its touch area, say, and keep the
  // other two.
  if (const Ref<CollisionArea>& touch = on ? TouchAreaNew : TouchAreaDefault) SwitchTouchArea(touch);
  if (const Ref<CollisionArea>& ground = on ? WorldCollisionAreaNew : WorldCollisionAreaDefault)
    SwitchWorldCollisionArea(ground, on ? WorldCollisionAreaDefault : WorldCollisionAreaNew);
  if (const Ref<CollisionArea>& detection = on ? ContainerDetectionAreaNew : ContainerDetectionAreaDefault)
    SwitchContainerDetectionArea(detection);

  // Resting somewhere, it may now stand on something else.
  const bool moving = item.IsInHand || item.HeldBy || item.Falling || item.IsBeingTouched();
  // Comes after the areas and the position have changed. An item that is held, touched or already
  // falling is left alone, and so is one switched silently or during a screen fade.
  if (!silently && !moving && !LoadingManager::ScreenIsFading) item.BoxCastDown();
}

void ReplaceCollisionAreasOnTap::SwitchTouchArea(const Ref<CollisionArea>& newArea) {
  if (!thisItem || !thisItem->TouchParser) return;
  thisItem->TouchParser->CBArea = newArea;
  thisItem->TouchParser->ActivateDefaultTouchArea();
}

// Replaces the area that the item stands on, and moves a free item so that it neither sinks nor
// floats. TurnOnOrOff calls this only with a newArea that is not null.
void ReplaceCollisionAreasOnTap::SwitchWorldCollisionArea(const Ref<CollisionArea>& newArea,
                                                          const Ref<CollisionArea>& oldArea) {
  if (!thisItem) return;
  Item& item = *thisItem;
  Ref<CollisionArea>& ground = item.WorldCollisionDetector.GroundCollisionBox;
  // Has to be measured before the assignment below, because ground refers to the item's own field.
  // An item without an area counts its position as its bottom.
  const float oldBottom = ground ? ground->GetBottomCenterWorldPoint().y : item.Position().y;
  // Depth sorting follows only if it used the outgoing area; an item sorted by another area keeps
  // that one.
  if (item.DepthSorting.SortArea == oldArea) item.DepthSorting.ChangeSortArea(newArea);
  ground = newArea;
  // The search upwards includes inactive parents, so an item in a hidden container also counts as
  // held and keeps its position.
  const bool held = item.IsInHand || item.GetComponentInParent<Container>(Inactive::Include) ||
                    item.GetComponentInParent<Hand>(Inactive::Include);
  if (held) return;
  // The bottom edge stays where it was.
  const float newBottom = newArea->GetBottomCenterWorldPoint().y;
  // With the item at y 2.0, an old bottom at 1.5 and a new one at 1.2, the item rises to 2.3,
  // which brings the new bottom to 1.5.
  item.SetPosition(item.Position().WithY(item.Position().y + oldBottom - newBottom));
}

void ReplaceCollisionAreasOnTap::SwitchContainerDetectionArea(const Ref<CollisionArea>& newArea) {
  if (!thisItem) return;
  thisItem->Attachable.AttachDetectionArea = newArea;
  // Set in both directions: paper stays hangable after it is turned off again.
  if (thisItem->HasTag(Tag::Paper)) thisItem->Attachable.Hangable = true;
}

Bounds ReplaceCollisionAreasOnTap::GetNewWorldCollisionBounds() const {
  // Without a replacement area the caller gets default bounds, not those of the item's own area.
  return WorldCollisionAreaNew ? WorldCollisionAreaNew->GetBounds() : Bounds();
}

Bounds ReplaceCollisionAreasOnTap::GetDefaultWorldCollisionBounds() const {
  return WorldCollisionAreaDefault ? WorldCollisionAreaDefault->GetBounds() : Bounds();
}

void ReplaceCollisionAreasOnTap::AttachToContainer(Ref<ComponentContainer> container) {
  // Containers without the tag leave MyEnabled untouched, here and on detaching.
  if (thisItem && container && container->HasTag(Tag::BlockTapOnContents)) thisItem->Tappable.MyEnabled = false;
}

void ReplaceCollisionAreasOnTap::DetachFromContainer(Ref<ComponentContainer> container) {
  if (thisItem && container && container->HasTag(Tag::BlockTapOnContents)) thisItem->Tappable.MyEnabled = true;
}

}  // namespace kivo
