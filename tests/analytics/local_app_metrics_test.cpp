/*
 * Checks the counters that LocalAppMetrics keeps on the device for starts, sessions and scene
 * loads. Init raises the start count, a long enough pause raises the session count, and scene
 * loads are counted by name. The session test moves the calendar by hand, so no real time passes.
 */
#include <gtest/gtest.h>

#include "analytics/metrics/local_app_metrics.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

TEST(LocalAppMetrics, TheFirstStartTakesOverTheOlderLaunchCount) {
  Settings::SetInt("world_number_of_launches", 4);
  LocalAppMetrics::Init();
  // The older count is taken over and this start is added, 4 + 1 = 5, while the sessions take over
  // the 4 unchanged.
  EXPECT_EQ(LocalAppMetrics::AppStartCount(), 5);
  EXPECT_EQ(LocalAppMetrics::SessionCount(), 4);
}

TEST(LocalAppMetrics, AFirstStartWithoutHistoryCountsOne) {
  LocalAppMetrics::Init();
  EXPECT_EQ(LocalAppMetrics::AppStartCount(), 1);
  EXPECT_EQ(LocalAppMetrics::SessionCount(), 0);
}

TEST(LocalAppMetrics, APauseLongerThanAQuarterOfAnHourStartsASession) {
  const Ref<LocalAppMetrics> metrics = LocalAppMetrics::I();
  const auto start = std::chrono::system_clock::now();
  Time::SetCalendar(start);
  // The limit itself does not count: 900 s, exactly 15 minutes, starts no session, and 901 s does.
  for (const auto& [away, sessions] : {std::pair{900s, 0}, std::pair{901s, 1}}) {
    // Each round begins at the same moment, so the two absences do not add up.
    Time::SetCalendar(start);
    Application::SetPaused(true);
    Time::SetCalendar(start + away);
    Application::SetPaused(false);
    EXPECT_EQ(LocalAppMetrics::SessionCount(), sessions) << away.count();
  }
}

TEST(LocalAppMetrics, ComingBackToTheStartScreenAfterTheMapIsNoted) {
  const Ref<LocalAppMetrics> metrics = LocalAppMetrics::I();
  metrics->IncrementSceneLoadCount("MegaStart");
  EXPECT_FALSE(LocalAppMetrics::HasReturnedToStartScreen());
  // A name that is no known place gets its own count but leaves the location count alone.
  metrics->IncrementSceneLoadCount("Nowhere");
  EXPECT_EQ(LocalAppMetrics::GetSceneLoadCount("Nowhere"), 1);
  EXPECT_EQ(LocalAppMetrics::LocationLoadCount(), 0);
  // The return needs the map between two visits to the start screen; the first visit alone was not
  // enough.
  metrics->IncrementSceneLoadCount("GlobalMap");
  metrics->IncrementSceneLoadCount("MegaStart");
  EXPECT_TRUE(LocalAppMetrics::HasReturnedToStartScreen());
  EXPECT_EQ(LocalAppMetrics::GetSceneLoadCount("MegaStart"), 2);
}

}  // namespace
}  // namespace kivo
