/*
 * Extends the dispenser so that its waiting item borrows the touch area of the whole pile, and so
 * that the pile moves with the stock. Start measures the pile and works out the size of a step,
 * and after that each Dispense gives the previous item its own area back before it presents the
 * next. Update watches the stock for changes made elsewhere, such as a restock.
 */
#include "interactions/handout/area_dispenser.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

Ref<CollisionArea> TouchAreaOf(const Ref<Item>& item) {
  return item && item->TouchParser ? item->TouchParser->CBArea : nullptr;
}

}  // namespace

REGISTER_COMPONENT(AreaDispenser, Dispenser, maxObjects, pileTransform, maxOffset, particlesOnDispense,
                   dispenseTransform);
REGISTER_STATE(AreaDispenser, lastDispensedItem, isLastItem);

void AreaDispenser::Start() {
  dragArea = GetComponent<CollisionArea>();
  if (dragArea) dragAreaBounds = dragArea->GetBounds();
  startPosition = {0, 0, pileTransform ? pileTransform->LocalPosition().z : 0};
  // With maxObjects 10 and a maxOffset of -1 in y, each item taken lowers the pile by 0.1. No
  // division is made for a full stock of 0.
  stepOffset = maxObjects != 0 ? maxOffset / static_cast<float>(maxObjects) : Vector3::Zero();
  // The base may call Dispense here, which already uses the bounds, start position and step set
  // above, so this cannot move up.
  Dispenser::Start();
  numberOfDispenseObjectsLastFrame = NumberOfDispenseObjects;
  isLastItem = NumberOfDispenseObjects <= 0;
  MovePile();
  if (!dispenseTransform) return;
  const Ref<TouchInputParser> parser = dispenseTransform->GetComponentInChildren<TouchInputParser>(Inactive::Include);
  if (!parser) return;
  // An item that waited here when the world was saved is presented like a fresh one, so that it gets its own area
  // back when it is taken.
  const Ref<Item> waiting = parser->GetComponentInParent<Item>(Inactive::Include);
  if (waiting && waiting != lastDispensedItem && TouchAreaOf(waiting) == parser->CBArea) {
    lastDispensedItem = waiting;
    Present(waiting);
  } else if (parser->CBArea && waiting != lastDispensedItem) {
    parser->CBArea->SetSizeToBounds(dragAreaBounds);
  }
}

void AreaDispenser::Update() {
  if (NumberOfDispenseObjects == numberOfDispenseObjectsLastFrame) return;
  numberOfDispenseObjectsLastFrame = NumberOfDispenseObjects;
  MovePile();
}

void AreaDispenser::MovePile() {
  if (!pileTransform) return;
  // With 10 for a full pile and 7 in stock, the pile is 3 steps down. Once isLastItem is set it
  // goes one step further.
  const int steps = Abs(NumberOfDispenseObjects - maxObjects - (isLastItem ? 1 : 0));
  pileTransform->SetLocalPosition(startPosition + stepOffset * static_cast<float>(steps));
}

Ref<Item> AreaDispenser::Dispense(bool silently) {
  // Must come before lastDispensedItem is replaced below, or the earlier item would keep the area
  // of the whole pile.
  GiveBackOwnArea();
  if (NumberOfDispenseObjects > 0) {
    MovePile();
    isLastItem = false;
  } else {
    isLastItem = true;
    MovePile();
  }
  const Ref<Item> item = Dispenser::Dispense(silently);
  lastDispensedItem = item;
  if (item) {
    Present(item);
  } else if (particlesOnDispense) {
    Instantiate(particlesOnDispense, Position(), Quaternion())->Play();
  }
  return item;
}

void AreaDispenser::Present(const Ref<Item>& item) {
  if (const Ref<CollisionArea> area = TouchAreaOf(item)) {
    // Saved before the resize, as GiveBackOwnArea has no other source for the item's own size.
    originalTouchAreaBounds = area->GetBounds();
    area->SetSizeToBounds(dragAreaBounds);
  }
  // Off only while the item waits; GiveBackOwnArea turns it on again.
  item->Combine.Enabled = false;
}

void AreaDispenser::GiveBackOwnArea() {
  if (!lastDispensedItem) return;
  if (const Ref<CollisionArea> area = TouchAreaOf(lastDispensedItem)) area->SetSizeToBounds(originalTouchAreaBounds);
  lastDispensedItem->Combine.Enabled = true;
}

}  // namespace kivo
