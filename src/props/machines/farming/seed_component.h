#pragma once

#include "core/identity/id_component.h"
#include "core/objects/kivo_component.h"

namespace kivo {

class SaveDataReader;
class SaveDataWriter;

/// Makes an item a seed or a fertiliser.
class SeedComponent : public KivoComponent {
 public:
  struct SerializableSeed {
    List<IDcomponent> ProduceHashes;

    static SerializableSeed Read(SaveDataReader& reader);
    void Write(SaveDataWriter& writer) const;
    void Save(const SeedComponent& owner);
    void Load(SeedComponent& owner) const;
  };

  bool IsFertilizer = false;
  int CropCacheIndex = 0;
  /// What grew from this seed.
  List<IDcomponent> ProduceHashes;
};

}  // namespace kivo
