/*
 * Ties an item's life to its dispenser's stock. The first touch makes the dispenser bring out the
 * next item and wakes this one; the owner's end puts it back in stock. Without a dispenser or an
 * owner, both do nothing to the stock.
 */
#include "interactions/handout/dispense_object.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/handout/dispenser.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(DispenseObject, KivoComponent);
REGISTER_STATE(DispenseObject, DispensedFrom, DispenseNewOnFirstTouch, touchedOnce);

KEPT_RECORD_FIELDS(DispenseObject::SerializableDispenseObject, DispenseObject,
                   records::Kept(&_::dispenseNewOnFirstTouch, &DispenseObject::DispenseNewOnFirstTouch),
                   records::Kept(&_::touchedOnce, &DispenseObject::touchedOnce));

void DispenseObject::Awake(const Ref<ComponentContainer>& container) {
  owner = container.As<Item>();
  // Only logged: the owner stays empty, and the methods below test for that.
  if (!owner) Log::Error("{} is no item, and a dispense object belongs on one", container->Name());
  KivoComponent::Awake(container);
}

void DispenseObject::OnFirstTouch() {
  if (touchedOnce) return;
  // Set before the checks, so a first touch counts even when nothing is dispensed, and later ones
  // return at once.
  touchedOnce = true;
  if (!DispensedFrom || !DispenseNewOnFirstTouch || !owner) return;
  DispensedFrom->Dispense(false);
  DispensedFrom->SetAsleep(owner, false);
}

void DispenseObject::OnOwnerDestroy() {
  if (DispensedFrom && owner) DispensedFrom->Restock(owner);
}

}  // namespace kivo
