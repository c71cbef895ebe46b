/*
 * Forwards the message, the stack trace and the LogTrail text of an error, assert or exception to
 * the crash reports, as three separate entries.
 */
#include "qa/log/log_handler.h"

#include "analytics/growtool/facade.h"
#include "engine/storage/settings.h"
#include "qa/log/log_trail.h"

namespace kivo {

void LogHandler::Init() {
  Log::Listen([](const LogEntry& entry) { SendDetailsToCrashLytics(entry.Message, entry.Trace, entry.Type); });
}

void LogHandler::SendDetailsToCrashLytics(const std::string& logString, const std::string& stackTrace, LogType type) {
  // Plain logs and warnings stop here. Of the rest, an exception alone is also stored in the
  // settings, each one replacing the last.
  if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;
  KivoGrowTool::Facade::SendDetailsToCrashLytics(logString);
  KivoGrowTool::Facade::SendDetailsToCrashLytics(stackTrace);
  KivoGrowTool::Facade::SendDetailsToCrashLytics(LogTrail::GenerateMessage());
  // Not flushed here: the settings reach the disk at the next pause or quit.
  if (type == LogType::Exception) Settings::SetString(kCrashKey, logString + "\n" + stackTrace);
}

}  // namespace kivo
