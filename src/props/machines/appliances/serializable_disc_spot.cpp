#include "props/machines/appliances/serializable_disc_spot.h"

#include "render/video/tv_animation.h"
#include "scenes/records/record_fields.h"

namespace kivo {

REGISTER_RECORD(DiscSpot::SerializableDiscSpot, 15);

OBJECT_RECORD_FIELDS(DiscSpot::SerializableDiscSpot, SerializableInternalCC, &_::serializableTappableObject);

void DiscSpot::SerializableDiscSpot::Save() {
  serializableTappableObject.Save(Live<DiscSpot>()->TappableObject);
  SerializableInternalCC::Save();
}

void DiscSpot::SerializableDiscSpot::Load() {
  serializableTappableObject.Load(Live<DiscSpot>()->TappableObject);
  const Ref<DiscSpot> spot = Live<DiscSpot>();
  if (spot->Screen) {
    if (spot->TappableObject.State == TappableObject::StateEnum::Off)
      spot->Screen->LightComponent.TurnOff(true);
    else
      spot->Screen->LightComponent.TurnOn(true);
  }
  SerializableInternalCC::Load();
}

}  // namespace kivo
