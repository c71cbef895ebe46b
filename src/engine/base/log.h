#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>

namespace kivo {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// One logged line, with the stack it came from.
struct LogEntry {
  LogType Type = LogType::Log;
  std::string Message;
  std::string Trace;

  bool IsFailure() const { return Type != LogType::Warning && Type != LogType::Log; }
};

/// The one log. Safe on any thread; what a listener logs is printed but not heard again.
class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogType::Log, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogType::Warning, format, fmt::make_format_args(args...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Format(LogType::Error, format, fmt::make_format_args(args...));
  }
  static void Assert(bool condition, std::string_view message);
  static void Exception(const std::exception& exception);
  static void Write(const LogEntry& entry);

  /// Both return an id for StopListening. The first hears only what the main thread logs.
  static int Listen(Listener listener);
  static int ListenOnAnyThread(Listener listener);
  static void StopListening(int id);

  /// The terminal shows warnings and worse unless this is set.
  static void SetVerbose(bool verbose);

 private:
  static void Format(LogType type, fmt::string_view format, fmt::format_args args);
};

/// Runs `call`; an exception ends it and is logged. Returns whether it ran to its end.
template <class Call>
bool Guarded(Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& exception) {
    Log::Exception(exception);
    return false;
  }
}

}  // namespace kivo
