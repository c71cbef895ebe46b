#pragma once

#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/stains/stain_maker.h"

namespace kivo {

/// Remembers the stains on a surface.
class StainMaker::SerializableStainMaker : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  List<Decals::Decal> PlacedDecals;
};

}  // namespace kivo
