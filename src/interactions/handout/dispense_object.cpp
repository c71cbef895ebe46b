#include "interactions/handout/dispense_object.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/handout/dispenser.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"

namespace kivo {

REGISTER_SUBCOMPONENT(DispenseObject, KivoComponent);
REGISTER_STATE(DispenseObject, DispensedFrom, DispenseNewOnFirstTouch, touchedOnce);

DispenseObject::SerializableDispenseObject DispenseObject::SerializableDispenseObject::Read(SaveDataReader& reader) {
  SerializableDispenseObject record;
  record.dispenseNewOnFirstTouch = reader.ReadBool();
  record.touchedOnce = reader.ReadBool();
  return record;
}

void DispenseObject::SerializableDispenseObject::Write(SaveDataWriter& writer) const {
  writer.WriteBool(dispenseNewOnFirstTouch);
  writer.WriteBool(touchedOnce);
}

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
