#pragma once

#include <exception>
#include <string>

namespace kivo {

/// Reports a fault in the player's data that the game mended or skipped, with the trail that led to it.
class ErrorHandlingUtils {
 public:
  static void SendDiagnosticsEvent(const std::string& title, const std::string& customMessage,
                                   const std::exception* exception = nullptr);
  static void SendDiagnosticsEvent(const std::string& title, const std::string& customMessage,
                                   const std::exception& exception) {
    SendDiagnosticsEvent(title, customMessage, &exception);
  }
};

}  // namespace kivo
