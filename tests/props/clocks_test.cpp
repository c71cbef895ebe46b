/*
 * Checks that the digit clock and the clock with hands follow the calendar kept by Time. Each test
 * first fixes day or night and the time of day, builds a small scene from YAML, steps it, and
 * reads the result off the scene: animator frames for the digits, z angles for the hands. Sun and
 * calendar are set through static calls and not through a fixture, so each test sets both before
 * it builds its scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/scene/time.h"
#include "props/machines/clocks/clocks.h"
#include "render/animation/mesh_animator.h"
#include "render/daynight/sun.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using namespace std::chrono;
using test::ComponentAt, test::ObjectAt, test::Step;

// With TZ at UTC, local time equals the calendar value, so 13, 5, 0 reads as 13:05 whatever the
// zone of the machine. The date stays fixed; only the time of day varies.
void SetLocalTime(int hours, int minutes, int seconds) {
  setenv("TZ", "UTC", 1);
  tzset();
  Time::SetCalendar(system_clock::time_point(sys_days(year(2026) / December / 24)) + hours * 1h + minutes * 1min +
                    seconds * 1s);
}

int Frame(std::string_view path) { return ComponentAt<MeshAnimator>(path)->CurrentFrame; }

// The YAML passes through fmt::format, so its literal braces are doubled. The two single pairs
// take spooky and twelve, in that order.
void AddDigitalClock(bool spooky, bool twelve) {
  test::AddObjects(fmt::format(R"(
- {{name: D0, SvgMeshInterface: {{Art: bedroom/clock_digit}}, MeshAnimator: {{AnimationAsset: {{Art: bedroom/clock_digit}}}}}}
- {{name: D1, SvgMeshInterface: {{Art: bedroom/clock_digit}}, MeshAnimator: {{AnimationAsset: {{Art: bedroom/clock_digit}}}}}}
- {{name: D2, SvgMeshInterface: {{Art: bedroom/clock_digit}}, MeshAnimator: {{AnimationAsset: {{Art: bedroom/clock_digit}}}}}}
- {{name: D3, SvgMeshInterface: {{Art: bedroom/clock_digit}}, MeshAnimator: {{AnimationAsset: {{Art: bedroom/clock_digit}}}}}}
- name: Clock
  DigitalClockBehaviour: {{hoursLeftDigit: /D0, hoursRightDigit: /D1, minutesLeftDigit: /D2, minutesRightDigit: /D3,
                          spookyClock: {}, twelveHoursClock: {}}}
)",
                               spooky, twelve));
}

TEST(DigitalClock, ShowsHoursAndMinutesAndTwelveHoursWhenAsked) {
  Sun::SetIsDay(true);
  SetLocalTime(13, 5, 0);
  AddDigitalClock(false, true);
  Step(2);
  // 13:05 turns into 1:05 and keeps its leading zero: 0, 1, 0, 5.
  EXPECT_EQ(Frame("D0"), 0);
  EXPECT_EQ(Frame("D1"), 1);
  EXPECT_EQ(Frame("D2"), 0);
  EXPECT_EQ(Frame("D3"), 5);
  // Half past midnight shows hour 0, not 12, even on a twelve-hour clock.
  SetLocalTime(0, 30, 0);
  Step();
  EXPECT_EQ(Frame("D0") * 10 + Frame("D1"), 0);
  EXPECT_EQ(Frame("D2") * 10 + Frame("D3"), 30);
}

TEST(DigitalClock, SpookyCountsBackFourTimesAsFastAndWrapsPastMidnight) {
  Sun::SetIsDay(false);
  SetLocalTime(22, 0, 0);
  AddDigitalClock(true, false);
  Step(2);
  test::StepSeconds(1);
  const auto clock = ComponentAt<DigitalClockBehaviour>("Clock");
  // Counted back from 22 * 3600 = 79200: 4 seconds for the second just stepped, and 4 * kStep for
  // each of the two frames before it.
  EXPECT_NEAR(clock->SpookyTime(), 22 * 3600 - 4 - 4 * 2 * Time::kStep, 0.2);

  // From just after midnight it goes on from the evening before, never below zero.
  Sun::SetIsDay(true);
  // A frame of daylight ends the first countdown, so that nightfall starts a new one from the
  // calendar.
  Step();
  Sun::SetIsDay(false);
  SetLocalTime(0, 0, 1);
  Step();
  test::StepSeconds(1);
  // 1 second less a little over 4 is about -3; a day added gives roughly 23:59:57, above the bound
  // of 86340.
  EXPECT_GT(clock->SpookyTime(), 23 * 3600 + 59 * 60);
  EXPECT_EQ(Frame("D0") * 10 + Frame("D1"), 23);
  EXPECT_EQ(Frame("D2") * 10 + Frame("D3"), 59);
}

TEST(ClockHands, PointAtTheTimeOfDay) {
  Sun::SetIsDay(true);
  SetLocalTime(15, 30, 0);
  test::AddObjects(R"(
- {name: H}
- {name: M}
- {name: S}
- {name: Clock, ClockBehaviour: {Hours: /H, Minutes: /M, Seconds: /S}}
)");
  Step(2);
  // Clockwise is negative z: 15.5 hours * 30 degrees = 465, and 30 minutes * 6 = 180. DeltaAngle
  // compares modulo a full turn, so -180 and 180 are equal.
  EXPECT_NEAR(DeltaAngle(ObjectAt("H")->LocalEulerAngles().z, -465), 0, 0.01);
  EXPECT_NEAR(DeltaAngle(ObjectAt("M")->LocalEulerAngles().z, 180), 0, 0.01);
  EXPECT_NEAR(DeltaAngle(ObjectAt("S")->LocalEulerAngles().z, 0), 0, 0.01);

  // All three move with the tick, and stand still in between.
  const auto tick = Time::Calendar() - Time::Calendar().time_since_epoch() % 1s;
  // The tick is the calendar cut down to a whole second, so 900 ms later it is still the same
  // second.
  Time::SetCalendar(tick + 900ms);
  Step();
  EXPECT_NEAR(DeltaAngle(ObjectAt("M")->LocalEulerAngles().z, 180), 0, 1e-4);
  EXPECT_NEAR(DeltaAngle(ObjectAt("H")->LocalEulerAngles().z, -465), 0, 1e-4);
  Time::SetCalendar(tick + 1s);
  Step();
  // One second turns the minute hand by 6 / 60 = 0.1 degrees and the second hand by 6.
  EXPECT_NEAR(DeltaAngle(ObjectAt("M")->LocalEulerAngles().z, 179.9f), 0, 1e-3);
  EXPECT_NEAR(DeltaAngle(ObjectAt("S")->LocalEulerAngles().z, -6), 0, 0.01);
}

}  // namespace
}  // namespace kivo
