/*
 * Runs the performance displays through known spans of frame time and compares the text, colours,
 * material values or totals they give. The time scale is the main lever: at 0, frames pass without
 * time and must leave the averages alone, while higher scales lower the rate that the screen line
 * reports. Metrix and LoadTimer are used through static calls, the other displays as components in
 * a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/material.h"
#include "engine/scene/time.h"
#include "qa/timing/performance_displays.h"
#include "scenes/loading/load_timer.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"
#include "uikit/canvas/canvas_label.h"

namespace kivo {
namespace {

using test::AddObjects, test::ComponentAt, test::Step, test::StepSeconds;

std::string Shown(std::string_view path) { return ComponentAt<CanvasLabel>(path)->Text(); }

class Displays : public testing::Test {
 protected:
  // The time scale is global, so it is put back here, where it also happens after a failed
  // assertion has ended a test early.
  ~Displays() override { Time::SetScale(1); }
};

TEST_F(Displays, TheFrameRateLinesSkipFramesInWhichTimeStands) {
  AddObjects("{name: Fps, CanvasLabel: {}, FPSText: {}}");
  StepSeconds(0.55f);
  EXPECT_EQ(Shown("Fps"), "60.00 Live FPS\n60.00 Mean FPS\n60.00 Lowest FPS");
  Time::SetScale(0);
  StepSeconds(1);
  Time::SetScale(0.5f);
  // At half scale the line still says 60, so this display does not let the scale into its rate,
  // unlike the screen line below.
  StepSeconds(1.2f);
  EXPECT_EQ(Shown("Fps"), "60.00 Live FPS\n60.00 Mean FPS\n60.00 Lowest FPS") << "the rate of play is per real frame";
}

TEST_F(Displays, TheScreenLineAveragesThirtyFramesAndColoursItsRate) {
  AddObjects("{name: Line, CanvasLabel: {}, QAScreenText: {fpsCounterText: .}}");
  const auto line = ComponentAt<QAScreenText>("Line");
  Time::SetScale(0);
  Step(3);
  EXPECT_EQ(line->framesAmount, 0) << "frames without time are left out";
  Time::SetScale(1);
  // More than 30 frames run, so the count staying at 30 shows that old samples drop out.
  Step(40);
  EXPECT_EQ(line->framesAmount, 30);
  EXPECT_TRUE(Shown("Line").starts_with("FPS: 60 GC Memory: ")) << Shown("Line");
  EXPECT_TRUE(Shown("Line").ends_with(" Total Memory: 0.00 Memory Warned: 0")) << Shown("Line");
  const auto colour = [&] { return ComponentAt<CanvasLabel>("Line")->color; };
  EXPECT_EQ(colour(), line->green);
  // Thirty frames replace the whole average. Scale 3 gives 60 / 3 = 20, shown in yellow, and scale
  // 5 gives 60 / 5 = 12, shown in red.
  for (const auto& [scale, expected] : {std::pair{3.0f, line->yellow}, {5.0f, line->red}}) {
    Time::SetScale(scale);
    Step(30);
    EXPECT_EQ(colour(), expected) << scale;
  }
  EXPECT_TRUE(Shown("Line").starts_with("FPS: 12 ")) << Shown("Line");
}

TEST_F(Displays, TheGraphTakesEveryFifthFramesRateRoundNinetyNineSlots) {
  AddObjects("{name: Graph, RectTransform: {sizeDelta: [5, 2]}, FrameGraph: {}, VertGraphUpdater: {}}");
  Step();
  const auto graph = ComponentAt<VertGraphUpdater>("Graph");
  ASSERT_TRUE(graph->mat);
  Time::SetScale(0);
  Step(10);
  EXPECT_EQ(graph->graphIndex, 0);
  EXPECT_FALSE(std::isinf(graph->mat->GetVector("_GraphArray0").x)) << "no infinite rate";
  Time::SetScale(1);
  // With one sample every five frames, this fills slots 0 to 98 once.
  Step(5 * 99);
  EXPECT_NEAR(graph->mat->GetVector("_GraphArray98").x, 60, 0.01f);
  // The mark of 1 replaces the 60 already in slot 0, so finding 60 there afterwards proves that
  // the slot was written again.
  graph->mat->SetFloat("_GraphArray0", 1);
  Step(5);
  EXPECT_EQ(graph->graphIndex, 1) << "the 100th sample goes into slot 0 again";
  EXPECT_NEAR(graph->mat->GetVector("_GraphArray0").x, 60, 0.01f);
}

TEST_F(Displays, TimerAndCounterWriteTheirLinesAndAMissingLabelStopsADisplay) {
  AddObjects(R"(
    - {name: Clock, CanvasLabel: {}, Timer: {}}
    - {name: Count, CanvasLabel: {}, ItemCounter: {}}
    - {name: Apple, from: items/base/item, art: food/apple}
    - {name: Blind, Timer: {}}
  )");
  test::ExpectLog("Timer needs a Text component!");
  // The clock shows whole seconds, so 2.6 reads as 2. Blind has no label: its Timer logs the
  // message and disables itself.
  StepSeconds(2.6f);
  EXPECT_EQ(Shown("Clock"), "Seconds: 2");
  EXPECT_EQ(Shown("Count"), "Amount of items: 1");
  EXPECT_FALSE(ComponentAt<Timer>("Blind")->IsEnabled());
}

TEST_F(Displays, TheLoadStopwatchIsReportedOnceAndItsProbeGoes) {
  LoadTimer::Start();
  const Ref<GameObject> probe = AddObjects("{name: Probe, StopLoadTimer: {}}");
  test::ExpectLog("***** Total loading time: ");
  Step(2);
  EXPECT_FALSE(probe);
}

TEST_F(Displays, MetrixAddsEachSpanAndOnlyLogsAnEndWithoutABeginning) {
  test::ExpectLog("WHAT? .. could not fined metri named -> never");
  Metrix::Begin("load");
  StepSeconds(0.5f);
  Metrix::End("load");
  Metrix::Begin("load");
  StepSeconds(0.25f);
  Metrix::End("load");
  Metrix::End("never");
  // The two spans add up, 0.5 + 0.25 = 0.75, and the tolerance leaves room for about one frame at
  // 60 a second.
  EXPECT_NEAR(Metrix::metrixesTotalTime["load"], 0.75f, 0.02f);
  EXPECT_FALSE(Metrix::metrixesTotalTime.contains("never"));
  Metrix::ResetAll();
  EXPECT_TRUE(Metrix::metrixesTotalTime.empty());
  // ResetAll empties the totals but keeps the recorded beginnings.
  EXPECT_TRUE(Metrix::metrixesStartedAt.contains("load"));
}

}  // namespace
}  // namespace kivo
