#include "props/machines/appliances/serializable_disc_spot.h"

namespace kivo {

REGISTER_RECORD(DiscSpot::SerializableDiscSpot, 15);

void DiscSpot::SerializableDiscSpot::Write(SaveDataWriter& writer) const {
  serializableTappableObject.Write(writer);
  SerializableInternalCC::Write(writer);
}

void DiscSpot::SerializableDiscSpot::Read(SaveDataReader& reader) {
  serializableTappableObject = TappableObject::SerializableTappableObject::Read(reader);
  SerializableInternalCC::Read(reader);
}

void DiscSpot::SerializableDiscSpot::Save() {
  serializableTappableObject.Save(Live<DiscSpot>()->TappableObject);
  SerializableInternalCC::Save();
}

void DiscSpot::SerializableDiscSpot::Load() {
  serializableTappableObject.Load(Live<DiscSpot>()->TappableObject);
  // TODO(TvAnimation): the screen's light follows the loaded state, silently: off when Off, else on.
  SerializableInternalCC::Load();
}

}  // namespace kivo
