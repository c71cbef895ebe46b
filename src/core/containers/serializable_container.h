#pragma once

#include "core/containers/container.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Whether a container is open. What lies in it has records of its own.
class Container::SerializableContainer : public kivo::SerializableInternalCC {
 public:
  bool MyEnabled = true;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
