#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

namespace kivo {

/// Knows the highest number that an object of this scene was given.
class UniqueIDcounter : public Behaviour {
 public:
  uint32_t currentUniqueID = 0;

  /// For numbering a scene's objects; play does not call it.
  static uint32_t GetNewUniqueID();
  uint32_t CurrentCount() const { return currentUniqueID; }
  void Reset() { currentUniqueID = 0; }

 private:
  static inline Ref<UniqueIDcounter> instance;
};

}  // namespace kivo
