/*
 * Counts app starts, sessions and scene loads in Settings, so that the numbers outlast a run. Init
 * adds a start, OnPause adds a session after a long enough absence, and IncrementSceneLoadCount
 * adds a scene load and may mark the return to the start screen. The time of the last pause is
 * kept in memory and does not carry over to the next run.
 */
#include "analytics/metrics/local_app_metrics.h"

#include <fmt/format.h>

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {

REGISTER_COMPONENT(LocalAppMetrics, Behaviour);
REGISTER_MADE_BY_CODE(LocalAppMetrics);

namespace {

constexpr const char* kAppStartCount = "app_start_count";
constexpr const char* kSessionCount = "session_count";
constexpr const char* kLocationLoadCount = "location_load_count";
constexpr const char* kHasReturned = "has_returned_to_start_screen";
constexpr const char* kLegacyLaunches = "world_number_of_launches";

// The name is part of the stored key, so a renamed scene starts a count of its own.
std::string SceneKey(const std::string& sceneName) { return fmt::format("scene_load_count_{}", sceneName); }

// The start screen goes by the title that the build gives it.
bool IsStartScreen(const std::string& sceneName) {
  // Without apps or a start scene, the fixed kStartSceneName is compared instead.
  const PlaysetScene* start = PlaysetPlugin::Apps().empty() ? nullptr : PlaysetPlugin::GetStartScene();
  return sceneName == (start ? start->Title() : std::string(LocalAppMetrics::kStartSceneName));
}

}  // namespace

void LocalAppMetrics::Init() {
  I();
  // A missing start count means that these counters were never written, so both begin from the
  // older launch count. With 7 old launches, sessions become 7 and starts 7, then 8 below. Writing
  // the key keeps the import from running again.
  if (!Settings::HasKey(kAppStartCount)) {
    const int launches = Settings::GetInt(kLegacyLaunches);
    SetSessionCount(launches);
    SetAppStartCount(launches);
  }
  SetAppStartCount(AppStartCount() + 1);
}

// The earliest date is tested before the subtraction, which would overflow with it. An absence of
// exactly PauseDurationForNewSession still continues the old session.
void LocalAppMetrics::OnPause(bool paused) {
  const auto now = Time::Calendar();
  if (paused) {
    _timePaused = now;
    return;
  }
  // Also a resume without a pause in this run: it counts from the earliest date.
  const bool longAway = _timePaused == std::chrono::system_clock::time_point::min() ||
                        std::chrono::duration<double>(now - _timePaused).count() > PauseDurationForNewSession;
  if (longAway) SetSessionCount(SessionCount() + 1);
}

void LocalAppMetrics::IncrementSceneLoadCount(const std::string& sceneName) {
  SetSceneLoadCount(sceneName, GetSceneLoadCount(sceneName) + 1);
  // A name that the plugin does not know still gets its own count, but adds nothing to the
  // locations.
  if (const PlaysetScene* scene = PlaysetPlugin::GetPlaysetScene(sceneName); scene && scene->IsLocation()) {
    SetLocationLoadCount(LocationLoadCount() + 1);
  }
  // The map's count is a stored one, so a visit in an earlier run is enough. Nothing here clears
  // the mark again.
  if (IsStartScreen(sceneName) && GetSceneLoadCount(kMapSceneName) > 0) Settings::SetInt(kHasReturned, 1);
}

int LocalAppMetrics::AppStartCount() { return Settings::GetInt(kAppStartCount); }
void LocalAppMetrics::SetAppStartCount(int value) { Settings::SetInt(kAppStartCount, value); }
int LocalAppMetrics::SessionCount() { return Settings::GetInt(kSessionCount); }
void LocalAppMetrics::SetSessionCount(int value) { Settings::SetInt(kSessionCount, value); }
int LocalAppMetrics::LocationLoadCount() { return Settings::GetInt(kLocationLoadCount); }
void LocalAppMetrics::SetLocationLoadCount(int value) { Settings::SetInt(kLocationLoadCount, value); }
bool LocalAppMetrics::HasReturnedToStartScreen() { return Settings::GetInt(kHasReturned) == 1; }
int LocalAppMetrics::GetSceneLoadCount(const std::string& sceneName) { return Settings::GetInt(SceneKey(sceneName)); }
void LocalAppMetrics::SetSceneLoadCount(const std::string& sceneName, int value) {
  Settings::SetInt(SceneKey(sceneName), value);
}

}  // namespace kivo
