#pragma once

#include "engine/base/ordered_map.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// The records of one scene, by the id of their object.
class StateDict : public OrderedMap<IDcomponent, RecordPtr> {
 public:
  /// Null when absent or of another class.
  template <class T = SerializableInternalCC>
  std::shared_ptr<T> Get(const IDcomponent& id) const {
    return std::dynamic_pointer_cast<T>(GetOrDefault(id));
  }
};

}  // namespace kivo
