#include "interactions/handout/dispense_object.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/handout/dispenser.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_SUBCOMPONENT(DispenseObject, KivoComponent);
REGISTER_STATE(DispenseObject, DispensedFrom, DispenseNewOnFirstTouch, touchedOnce);

RECORD_FIELDS(DispenseObject::SerializableDispenseObject, &_::dispenseNewOnFirstTouch, &_::touchedOnce);

void DispenseObject::SerializableDispenseObject::Save(const DispenseObject& component) {
  dispenseNewOnFirstTouch = component.DispenseNewOnFirstTouch;
  touchedOnce = component.touchedOnce;
}

void DispenseObject::SerializableDispenseObject::Load(DispenseObject& component) const {
  component.DispenseNewOnFirstTouch = dispenseNewOnFirstTouch;
  component.touchedOnce = touchedOnce;
}

void DispenseObject::Awake(const Ref<ComponentContainer>& container) {
  owner = container.As<Item>();
  if (!owner) Log::Error("{} is no item, and a dispense object belongs on one", container->Name());
  KivoComponent::Awake(container);
}

void DispenseObject::OnFirstTouch() {
  if (touchedOnce) return;
  touchedOnce = true;
  if (!DispensedFrom || !DispenseNewOnFirstTouch || !owner) return;
  DispensedFrom->Dispense(false);
  DispensedFrom->SetAsleep(owner, false);
}

void DispenseObject::OnDestroy() {
  if (DispensedFrom && owner) DispensedFrom->Restock(owner);
}

}  // namespace kivo
