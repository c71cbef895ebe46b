/*
 * Feeds raw finger, mouse and key events through InputFeed and checks what Input reports frame by
 * frame. Events wait until NextFrame() begins a frame and tells the touches in the order Input
 * lists them. Changes that would hide one another within a frame are spread over later ones, so
 * some tests step on until nothing is left. The last test maps window points to the picture while
 * a resize is pending.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/screen.h"

namespace kivo {
namespace {

/// Steps a frame and tells its touches as id, phase and x.
std::string NextFrame() {
  // Indexed by the value of TouchPhase, so the order here must follow the enumerators.
  constexpr const char* kPhases[] = {"began", "moved", "rests", "ended", "cancelled"};
  Input::BeginFrame(1 / 60.0f);
  std::string text;
  for (const Touch& touch : Input::Touches()) {
    text += fmt::format("[{} {} {}]", touch.FingerId, kPhases[static_cast<int>(touch.Phase)], touch.Position.x);
  }
  return text;
}

TEST(InputTest, FingersReportEveryFrameAndReuseIds) {
  InputFeed::FingerDown(700, {1, 0});
  InputFeed::FingerDown(800, {2, 0});
  EXPECT_EQ(NextFrame(), "[0 began 1][1 began 2]");
  InputFeed::FingerMove(700, {3, 0});
  InputFeed::FingerMove(700, {5, 0});
  EXPECT_EQ(NextFrame(), "[0 moved 5][1 rests 2]");
  EXPECT_EQ(Input::Touches()[0].DeltaPosition, Vector2(4, 0));
  InputFeed::FingerUp(700);
  // Id 0 is still taken by the touch that ends in this frame, so this finger gets 2. A frame later
  // 0 is free and goes to finger 1000.
  InputFeed::FingerDown(900, {7, 0});
  EXPECT_EQ(NextFrame(), "[0 ended 5][1 rests 2][2 began 7]");
  InputFeed::FingerDown(1000, {8, 0});
  EXPECT_EQ(NextFrame(), "[1 rests 2][2 rests 7][0 began 8]");
}

TEST(InputTest, ClicksWithinOneFrameComeOneAfterAnother) {
  for (const float x : {1.0f, 2.0f}) {
    InputFeed::MouseMove({x, 0});
    InputFeed::KeyDown(Key::MouseLeft);
    InputFeed::KeyUp(Key::MouseLeft);
  }
  for (const char* frame : {"[0 began 1]", "[0 ended 1]", "[0 began 2]", "[0 ended 2]", ""}) {
    EXPECT_EQ(NextFrame(), frame);
  }
}

TEST(InputTest, AQuickKeyGoesDownAndThenUp) {
  InputFeed::KeyDown(KeyByName("Back").value());
  InputFeed::KeyUp(Key::Escape);
  for (const auto& [down, up] : {std::pair{true, false}, {false, true}, {false, false}}) {
    NextFrame();
    EXPECT_EQ(Input::KeyWentDown(Key::Escape), down);
    EXPECT_EQ(Input::IsKeyHeld(Key::Escape), down);
    EXPECT_EQ(Input::KeyWentUp(Key::Escape), up);
  }
}

TEST(InputTest, LostFocusLeavesNoFingerOrModifierBehind) {
  InputFeed::KeyDown(Key::Shift);
  InputFeed::KeyDown(Key::MouseLeft);
  EXPECT_EQ(NextFrame(), "[0 began 0][1 began 24]");
  InputFeed::FingerDown(0, {9, 0});
  InputFeed::CancelAll();
  EXPECT_EQ(NextFrame(), "[0 cancelled 0][1 cancelled 24]");
  // Shift was forgotten along with the touches, so this press makes one touch instead of a pair.
  InputFeed::KeyDown(Key::MouseLeft);
  EXPECT_EQ(NextFrame(), "[0 began 0]");
}

TEST(InputTest, ClicksEndedBeforeTheFocusIsLostAreStillTaps) {
  InputFeed::MouseMove({1, 0});
  InputFeed::KeyDown(Key::MouseLeft);
  EXPECT_EQ(NextFrame(), "[0 began 1]");
  // Within one slow frame: that click ends, another comes and goes, a finger goes down, and the focus is lost.
  InputFeed::KeyUp(Key::MouseLeft);
  InputFeed::MouseMove({2, 0});
  InputFeed::KeyDown(Key::MouseLeft);
  InputFeed::KeyUp(Key::MouseLeft);
  // Never shows up: the cancel comes before its turn to begin, while the click queued ahead of it
  // still plays out.
  InputFeed::FingerDown(0, {9, 0});
  InputFeed::CancelAll();
  for (const char* frame : {"[0 ended 1]", "[0 began 2]", "[0 ended 2]", ""}) EXPECT_EQ(NextFrame(), frame);
}

TEST(InputTest, AClaimedTouchNeverReachesTheWorld) {
  Input::SetTouchClaimer([](const Touch& touch) { return touch.Position.x < 10; });
  InputFeed::FingerDown(0, {5, 0});
  InputFeed::FingerDown(1, {50, 0});
  EXPECT_EQ(NextFrame(), "[1 began 50]");
  // The claim is settled where a touch begins: 0 began at 5 and stays claimed at 50, 1 began at 50
  // and stays with the world at 5.
  InputFeed::FingerMove(0, {50, 0});
  InputFeed::FingerMove(1, {5, 0});
  EXPECT_EQ(NextFrame(), "[1 moved 5]");
  EXPECT_EQ(Input::ClaimedTouches()[0].Phase, TouchPhase::Moved);
}

TEST(ScreenTest, AResizeLetterboxesUntilTheNextScene) {
  Screen::SetSize(1600, 900);
  Screen::RequestSize(800, 1000);
  // The picture fits the window at half size, 800 by 450, which leaves bars of (1000 - 450) / 2 =
  // 275. Window y runs down and picture y up, so 275 maps to 900.
  EXPECT_EQ(Screen::FromWindow({0, 275}, {800, 1000}), Vector2(0, 900));
  EXPECT_EQ(Screen::FromWindow({800, 725}, {800, 1000}), Vector2(1600, 0));
  Screen::ApplyRequestedSize();
  EXPECT_EQ(Screen::Size(), Vector2(800, 600));
}

}  // namespace
}  // namespace kivo
