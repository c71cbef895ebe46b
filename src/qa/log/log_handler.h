#pragma once

#include <string>

#include "engine/base/log.h"

namespace kivo {

/// Hands every error and exception to the crash reports with the trail that led to it, and remembers the last
/// exception so that the next start can tell that this run crashed.
class LogHandler {
 public:
  static constexpr const char* kCrashKey = "appCrashedEvent";

  /// Listens to what the main thread logs, for the rest of the run.
  void Init();

  static void SendDetailsToCrashLytics(const std::string& logString, const std::string& stackTrace, LogType type);
};

}  // namespace kivo
