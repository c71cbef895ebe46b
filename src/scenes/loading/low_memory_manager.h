#pragma once

#include "engine/base/event.h"

namespace kivo {

/// Gives memory back when the device runs short: at once, and again at the next scene change.
class LowMemoryManager {
 public:
  static void Init();
  static void OnLowMemoryWarning();
  static void CheckAndFreeMemory();
  static void FreeMemory();

  static inline int LowMemoryWarned = 0;
  static inline Event<> OnLowMemoryWarned;

 private:
  static inline bool receivedLowMemoryWarningFlag = false;
};

}  // namespace kivo
