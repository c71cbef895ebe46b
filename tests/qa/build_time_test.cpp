/*
 * Times a pretend bake by stepping the simulated clock, then checks both the final report and the
 * warnings logged on the way. A small listener collects the log for as long as it lives. The
 * timestamp test checks the conversion between dates and seconds in both directions.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "qa/timing/build_time.h"
#include "qa/timing/timestamp.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using namespace std::chrono;

struct Heard {
  // The callback holds this object's address, so the object must stay where it is, and the
  // destructor must end the listening before the list goes away.
  Heard() {
    id = Log::Listen([this](const LogEntry& entry) { lines.Add(entry); });
  }
  ~Heard() { Log::StopListening(id); }
  int Count(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(lines, [&](const LogEntry& e) { return e.Message.find(text) != std::string::npos; }));
  }
  int id;
  List<LogEntry> lines;
};

TEST(BuildTime, ToolsAndScenesAddUpTheirRunsIntoANestedReport) {
  Time::SetCalendar(system_clock::time_point(hours(24 * 365 * 50)));
  Heard heard;
  BuildTime timing("bake");
  timing.Start();
  // Two runs of 1.5 seconds are added up to the 3.00s in the report.
  for (int run = 0; run < 2; ++run) {
    timing.StartTool("art", false);
    test::StepSeconds(1.5f);
    timing.StopTool("art");
  }
  // The scene's 0.5 and 0.25 seconds make 0.75s, which is listed under the tools as well as under
  // Home.
  timing.StartScene("Home", "sound");
  test::StepSeconds(0.5f);
  timing.StopScene("Home", "sound");
  timing.StartScene("Home", "sound");
  test::StepSeconds(0.25f);
  timing.StopScene("Home", "sound");
  // Stopping something that never started only logs a line and adds no entry to the report.
  timing.StopTool("never");
  const std::string report = timing.Stop();

  EXPECT_EQ(heard.Count("running sound more than once"), 1) << "the scene's own map warns, the report's does not";
  EXPECT_EQ(heard.Count("trying to stop never that has not been started"), 1);
  EXPECT_EQ(heard.Count("[bake] Timing starting at "), 1);
  const size_t tools = report.find("Tools:\n");
  ASSERT_NE(tools, std::string::npos);
  EXPECT_TRUE(report.starts_with("[bake] Timing finished at: ")) << report;
  EXPECT_NE(report.find(" duration "), std::string::npos);
  // Compared from the tools onward, because the lines before contain dates and the duration.
  EXPECT_EQ(report.substr(tools),
            "Tools:\n\t-art: 3.00s\n\t-sound: 0.75s\nScenes:\n\t-Home: Total: 0.75s\n\t\t- sound: 0.75s\n\n")
      << report;
  for (const LogEntry& entry : heard.lines) EXPECT_EQ(entry.Trace, "");
}

TEST(BuildTime, AnEmptyReportHasItsThreeHeadings) {
  Heard heard;
  BuildTime timing("t");
  timing.Start();
  const std::string report = timing.Stop();
  EXPECT_TRUE(report.ends_with("s\nTools:\nScenes:\n")) << report;
}

TEST(Timestamp, CountsSecondsFromTheCalendarsStartAndBack) {
  EXPECT_DOUBLE_EQ(Timestamp::FromDate(system_clock::time_point()), 62135596800.0);
  // Cut to whole seconds, since the cast to an integer below drops the fraction.
  const auto now = time_point_cast<seconds>(Time::Calendar());
  EXPECT_EQ(Timestamp::ToDate(static_cast<int64_t>(Timestamp::Now())), now);
}

}  // namespace
}  // namespace kivo
