#pragma once

#include "core/identity/id_component.h"
#include "core/objects/kivo_component.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// Makes an item a seed or a fertiliser.
class SeedComponent : public KivoComponent {
 public:
  struct SerializableSeed {
    List<IDcomponent> ProduceHashes;

    DECLARE_KEPT_RECORD(SerializableSeed, SeedComponent);
  };

  bool IsFertilizer = false;
  int CropCacheIndex = 0;
  /// What grew from this seed.
  List<IDcomponent> ProduceHashes;
};

}  // namespace kivo
