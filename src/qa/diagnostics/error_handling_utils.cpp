/*
 * Gathers a title, a message, an optional exception and the current LogTrail texts into one
 * "Diagnostic" event and hands it to the analytics facade. The trail is read at the moment of the
 * call, so it tells what came just before the report.
 */
#include "qa/diagnostics/error_handling_utils.h"

#include "analytics/growtool/facade.h"
#include "engine/base/error.h"
#include "qa/log/log_trail.h"
#include "scenes/registry/playset_plugin.h"

namespace kivo {

void ErrorHandlingUtils::SendDiagnosticsEvent(const std::string& title, const std::string& customMessage,
                                              const std::exception* exception) {
  // A null pointer or a plain std::exception casts to null here, and the stack trace is then sent
  // empty.
  const auto* traced = dynamic_cast<const Exception*>(exception);
  KivoGrowTool::EventProperties properties;
  properties.Add("Title", title);
  properties.Add("Description", customMessage);
  properties.Add("Error Message", exception ? std::string(exception->what()) : std::string());
  properties.Add("Stack Trace", traced ? traced->Trace() : std::string());
  properties.Add("Time spent", LogTrail::GetTimeSpent());
  properties.Add("Migration Info", LogTrail::GetMigrationInfo());
  properties.Add("Last Loaded Scenes", LogTrail::GetLastScenesLoaded());
  properties.Add("Last Touched Objects", LogTrail::GetLastObjectsTouched());
  KivoGrowTool::Facade::TrackEvent("Diagnostic", properties, !PlaysetPlugin::HasCustomTrackingPrefix());
}

}  // namespace kivo
