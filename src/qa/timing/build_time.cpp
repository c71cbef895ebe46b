/*
 * Measures how long the steps of a pipeline take, as differences between clock readings, and
 * reports the sums. Starting a scene also starts its tool in the pipeline-wide table, so one run
 * counts twice: under the tool across scenes, and under the scene itself. Start() empties both
 * tables, so it comes before the steps, and Stop() reports what has been summed by then. A start
 * overwrites the entry's previous start time, so runs of one entry must follow one another and not
 * overlap.
 */
#include "qa/timing/build_time.h"

#include <ctime>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "qa/timing/timestamp.h"

namespace kivo {

namespace {

std::string LocalDateAndTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Time::Calendar());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

void ToolTime::Start() { startTime = Timestamp::Now(); }

// Runs add up: one of 1.5 s and one of 2 s leave 3.5 s. A run that is never stopped adds nothing.
void ToolTime::Stop() { duration += Timestamp::Now() - startTime; }

void SceneTime::Start(const std::string& tool) {
  BuildTime::FindOrCreate(tool, toolTimes, true).Start();
  startTime = Timestamp::Now();
}

void SceneTime::Stop(const std::string& tool) {
  ToolTime* time = BuildTime::FindOrWarn(tool, toolTimes);
  // A tool that was not started on this scene leaves the scene's own time unchanged too.
  if (!time) return;
  time->Stop();
  duration += Timestamp::Now() - startTime;
}

std::string SceneTime::ToString() const {
  std::string text = fmt::format("Total: {:.2f}s\n", duration);
  for (const auto& [tool, time] : toolTimes) text += fmt::format("\t\t- {}: {:.2f}s\n", tool, time.GetDuration());
  return text;
}

template <class T>
T& BuildTime::FindOrCreate(const std::string& key, OrderedMap<std::string, T>& map, bool warn) {
  if (T* found = map.Find(key)) {
    if (warn) Log::Warning("running {} more than once", key);
    return *found;
  }
  return map.Add(key, T());
}

template <class T>
T* BuildTime::FindOrWarn(const std::string& key, OrderedMap<std::string, T>& map) {
  T* found = map.Find(key);
  if (!found) Log::Warning("trying to stop {} that has not been started", key);
  return found;
}

// The template bodies live in this source file, so the instances that other sources link to are
// made here; a new entry type needs its own pair.
template ToolTime& BuildTime::FindOrCreate(const std::string&, OrderedMap<std::string, ToolTime>&, bool);
template SceneTime& BuildTime::FindOrCreate(const std::string&, OrderedMap<std::string, SceneTime>&, bool);
template ToolTime* BuildTime::FindOrWarn(const std::string&, OrderedMap<std::string, ToolTime>&);
template SceneTime* BuildTime::FindOrWarn(const std::string&, OrderedMap<std::string, SceneTime>&);

void BuildTime::Start() {
  SlimDebug::LogFormat("[{1}] Timing starting at {0}", LocalDateAndTimeNow(), tag);
  sceneTimes.clear();
  toolTimes.clear();
  startTime = Timestamp::Now();
}

void BuildTime::StartTool(const std::string& tool, bool warn) { FindOrCreate(tool, toolTimes, warn).Start(); }

void BuildTime::StopTool(const std::string& tool) {
  if (ToolTime* time = FindOrWarn(tool, toolTimes)) time->Stop();
}

void BuildTime::StartScene(const std::string& scene, const std::string& tool) {
  // No warning here, since one tool may run on many scenes; SceneTime::Start still warns when it
  // runs twice on the same one.
  StartTool(tool, false);
  FindOrCreate(scene, sceneTimes, false).Start(tool);
}

void BuildTime::StopScene(const std::string& scene, const std::string& tool) {
  StopTool(tool);
  if (SceneTime* time = FindOrWarn(scene, sceneTimes)) time->Stop(tool);
}

std::string BuildTime::Stop() {
  duration = Timestamp::Now() - startTime;
  std::string report =
      fmt::format("[{2}] Timing finished at: {0} duration {1:.2f}s\n", LocalDateAndTimeNow(), duration, tag);
  report += "Tools:\n";
  for (const auto& [tool, time] : toolTimes) report += fmt::format("\t-{0}: {1:.2f}s\n", tool, time.GetDuration());
  report += "Scenes:\n";
  for (const auto& [scene, time] : sceneTimes) report += fmt::format("\t-{0}: {1}\n", scene, time.ToString());
  SlimDebug::Log(report);
  return report;
}

}  // namespace kivo
