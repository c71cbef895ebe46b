#pragma once

#include "props/machines/appliances/disc_spot.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Whether the player is on. The disc in it is saved as an item of its own.
class DiscSpot::SerializableDiscSpot : public kivo::SerializableInternalCC {
 public:
  TappableObject::SerializableTappableObject serializableTappableObject;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
