#pragma once

#include "props/machines/appliances/disc_spot.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Whether the player is on. The disc in it is saved as an item of its own.
class DiscSpot::SerializableDiscSpot : public kivo::SerializableInternalCC {
 public:
  TappableObject::SerializableTappableObject serializableTappableObject;

  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;
};

}  // namespace kivo
