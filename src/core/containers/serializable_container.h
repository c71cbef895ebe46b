#pragma once

#include "core/containers/container.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Whether a container is open. What lies in it has records of its own.
class Container::SerializableContainer : public kivo::SerializableInternalCC {
 public:
  bool MyEnabled = true;

  void Write(SaveDataWriter& writer) const override;
  void Read(SaveDataReader& reader) override;
  void Save() override;
  void Load() override;
};

}  // namespace kivo
