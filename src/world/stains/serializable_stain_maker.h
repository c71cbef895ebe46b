#pragma once

#include "scenes/records/serializable_base_cc.h"
#include "world/stains/stain_maker.h"

namespace kivo {

/// Remembers the stains on a surface.
class StainMaker::SerializableStainMaker : public SerializableBaseCC {
 public:
  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;

  List<Decals::Decal> PlacedDecals;
};

}  // namespace kivo
