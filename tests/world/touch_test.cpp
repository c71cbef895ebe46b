#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "engine/scene/application.h"
#include "support/fingers.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step;

class Touching : public testing::Test {
 protected:
  Touching() { test::AddCamera(); }

  // A unit box that notes its picks and releases.
  Ref<TouchInputParser> Add(std::string name, std::string_view pose, std::string_view fields = "",
                            std::string_view area = "") {
    const auto parser =
        test::AddObjects(
            fmt::format("{{name: {}, {}, CollisionArea: {{{}}}, TouchInputParser: {{{}}}}}", name, pose, area, fields))
            ->GetComponent<TouchInputParser>();
    parser->OnPick.Add(&*parser, [=, this] { heard_.Add(name + " pick"); });
    parser->OnMove.Add(&*parser, [=, this] { heard_.Add(name + " move"); });
    parser->OnRelease.Add(&*parser, [=, this] { heard_.Add(name + " release"); });
    parser->OnForceRelease.Add(&*parser, [=, this] { heard_.Add(name + " forced"); });
    Step();
    return parser;
  }

  std::string Heard() { return Join(std::exchange(heard_, {}), ", "); }

  std::string Tap(Vector2 point) {
    FingerDown(0, point);
    const std::string picked = Heard();
    FingerUp(0);
    Heard();
    return picked;
  }

  // Lifts the finger without the world hearing of it.
  static void Vanish(int finger) {
    TouchParserManager::Instance()->SetEnabled(false);
    FingerUp(finger);
    TouchParserManager::Instance()->SetEnabled(true);
  }

 private:
  List<std::string> heard_;
};

TEST_F(Touching, TheFrontMostThingsWin) {
  const struct {
    float first_z, second_z;
    const char *first, *second, *picked;
  } cases[] = {
      {2, 1, "", "", "B pick"},
      {1, 1, "", "", "A pick"},
      {1, 2, "IsTapOnly: true", "", "A pick, B pick"},
      {2, 1, "IsTapOnly: true", "", "B pick"},
      {1, 1, "IsTapOnly: true", "", "A pick"},
      {1, 2, "DepthTest: None", "", "B pick"},
  };
  for (const auto& row : cases) {
    const auto a = Add("A", fmt::format("z: {}", row.first_z), row.first);
    const auto b = Add("B", fmt::format("z: {}", row.second_z), row.second);
    EXPECT_EQ(Tap({0, 0}), row.picked) << row.first_z << row.first;
    DestroyImmediate(a->GetObject());
    DestroyImmediate(b->GetObject());
  }
}

// No touch area is under 0.8 units after every scale, and a fixed switch's under 1.2; the margin that grows a small
// one never takes a touch from a neighbour that the finger is on.
TEST_F(Touching, SmallAreasGrowAfterEveryScaleWithoutTakingTheirNeighboursTouches) {
  // A hat's touch area, 0.5 wide, on a wearer shrunk to half: 0.25 in the world.
  const auto hat = Add("Hat", "at: [0, 0], scale: 0.5", "", "BoxTestRect: [0, 0, 0.5, 0.5]");
  EXPECT_EQ(Tap({0.38f, 0}), "Hat pick") << "within 0.4 of its middle";
  EXPECT_EQ(Tap({0.45f, 0}), "");
  // A switch on the wall, 0.5 by 0.6, with a drawn touch mark as small: it takes a finger 0.6 from its middle.
  const auto light = Add("Switch", "at: [5, 0], EffectObject: {}", "", "BoxTestRect: [0, 0, 0.5, 0.6]");
  EXPECT_EQ(light->LeastTouchSize(), TouchInputParser::kLeastSwitchSize);
  EXPECT_EQ(hat->LeastTouchSize(), TouchInputParser::kLeastTouchSize);
  EXPECT_EQ(Tap({5.55f, 0.55f}), "Switch pick");
  // Its neighbour behind it, drawn where the switch's margin reaches, keeps the touches on itself.
  Add("Neighbour", "at: [6, 0], z: 1", "", "BoxTestRect: [0, 0, 0.6, 0.6]");
  EXPECT_EQ(Tap({5.8f, 0}), "Neighbour pick");
  EXPECT_EQ(Tap({5.2f, 0}), "Switch pick");
}

TEST_F(Touching, ANearerCentreOrALowerThingShutsOutLaterOnes) {
  Add("Near", "z: 2", "", "TestType: RADIUS");
  Add("Far", "at: [0.4, 0, 1]", "", "TestType: RADIUS");
  EXPECT_EQ(Tap({0.1f, 0}), "Near pick");
  EXPECT_EQ(Tap({0.3f, 0}), "Far pick");

  Add("Low", "at: [5, 0, 2]", "DepthTest: TransformHeight");
  Add("High", "at: [5, 0.2, 1]", "DepthTest: TransformHeight");
  EXPECT_EQ(Tap({5, 0}), "Low pick");
}

TEST_F(Touching, MovingOrWaitingCanSpoilAPress) {
  Add("A", "z: 0", "PressDisableIfMove: true, PressDisableIfTimer: true");
  for (const auto& [distance, frames, heard] : {std::tuple{0.15f, 0, "A pick, A move, A release"},
                                                {0.25f, 0, "A pick, A move"},
                                                {0.15f, 15, "A pick, A move"}}) {
    FingerDown(0, {0, 0});
    FingerMove(0, {distance, 0});
    Step(frames);
    FingerUp(0);
    EXPECT_EQ(Heard(), heard);
  }
}

// A release exactly at a tap's limit is no tap unless the owner includes the limit, whatever the clock's rounding on
// either side of it and whether the owner's limit is a float a hair above it; a frame sooner it is one and a frame
// later none, either way.
TEST_F(Touching, AReleaseAtATapsLimitIsNoTapUnlessTheOwnerIncludesTheLimit) {
  const auto parser = Add("A", "z: 0");
  double limit = 0, picked = 0, held = 0;
  bool included = false, excluded = false;
  parser->OnPick.Add(&*parser, [&] { picked = Time::PreciseNow(); });
  parser->OnRelease.Add(&*parser, [&] {
    held = Time::PreciseNow() - picked;
    included = parser->IsTap(limit, TapLimit::Included);
    excluded = parser->IsTap(limit);
    // An owner that keeps the time until which a release is a tap is judged alike.
    EXPECT_EQ(TouchInputParser::IsTapUntil(picked + limit, TapLimit::Included), included) << limit;
    EXPECT_EQ(TouchInputParser::IsTapUntil(picked + limit), excluded) << limit;
  });
  // Twelve frames come to 0.2 s, the clock a little past it; a limit a little later lies past the clock. The owners'
  // limits follow, each at its frame.
  const struct {
    int frames;
    double limit;
    bool included, excluded;
  } cases[] = {
      {11, 0.2, true, true},   {12, 0.2, true, false},   {12, 0.2 + 1e-7, true, false}, {12, 0.2 - 1e-7, true, false},
      {13, 0.2, false, false}, {12, 0.2f, true, false},  {6, 0.1, true, false},         {6, 0.1f, true, false},
      {5, 0.1f, true, true},   {15, 0.25f, true, false}, {30, 0.5f, true, false},       {29, 0.5f, true, true},
  };
  for (const auto& row : cases) {
    limit = row.limit;
    FingerDown(0, {0, 0});
    Step(row.frames - 1);
    FingerUp(0);
    EXPECT_NEAR(held, row.frames * double(Time::kStep), 1e-6) << row.frames;
    EXPECT_EQ(included, row.included) << row.frames << " frames, " << row.limit;
    EXPECT_EQ(excluded, row.excluded) << row.frames << " frames, " << row.limit;
  }
}

TEST_F(Touching, TwoFingersHoldUntilTheLastLiftsAndAPauseTakesBoth) {
  const auto parser = Add("A", "z: 0", "allowedTouches: 2");
  FingerDown(0, {0, 0});
  FingerDown(1, {0, 0});
  FingerUp(0);
  EXPECT_TRUE(parser->IsTouching());
  FingerDown(0, {0, 0});
  Application::SetPaused(true);
  EXPECT_EQ(Heard(), "A pick, A pick, A release, A pick, A forced, A forced");
  EXPECT_FALSE(parser->IsTouching());
}

TEST_F(Touching, LosingFocusLetsGoOfEverythingAndTheNextTouchIsNew) {
  const auto parser = Add("A", "z: 0");
  FingerDown(0, {0, 0});
  Application::SetFocused(false);
  Step();
  EXPECT_FALSE(parser->IsTouching());
  EXPECT_EQ(Heard(), "A pick, A release");
  Application::SetFocused(true);
  Step();
  EXPECT_EQ(Tap({0, 0}), "A pick");
  EXPECT_FALSE(parser->IsTouching());
}

TEST_F(Touching, BlockedInputStillLetsGo) {
  Add("A", "z: 0");
  FingerDown(0, {0, 0});
  TouchParserManager::Instance()->BlockAllInputs = true;
  FingerMove(0, {1, 0});
  FingerUp(0);
  FingerDown(0, {0, 0});
  TouchParserManager::Instance()->BlockAllInputs = false;
  FingerMove(0, {1, 0});
  EXPECT_EQ(Heard(), "A pick, A release");
}

TEST_F(Touching, ATwelfthFingerReleasesAllAndLeavesNoOldWinner) {
  const auto a = Add("A", "z: 0");
  Add("B", "at: [5, 0, 1]");
  FingerDown(0, {0, 0});
  for (int finger = 1; finger < 12; ++finger) FingerDown(finger, {-5, 0});
  EXPECT_EQ(Heard(), "A pick, A forced");
  for (int finger = 0; finger < 12; ++finger) InputFeed::FingerUp(finger);
  Step(2);
  EXPECT_EQ(Tap({5, 0}), "B pick");
}

TEST_F(Touching, ATouchThatVanishesWhileBusyLeavesNothingStuck) {
  const auto parser = Add("A", "z: 0", "TouchBusy: true");
  FingerDown(0, {0, 0});
  Vanish(0);
  parser->TouchBusy = false;
  FingerDown(0, {0, 0});
  EXPECT_EQ(Heard(), "A pick");

  parser->TouchBusy = true;
  Vanish(0);
  Step();
  EXPECT_TRUE(parser->IsTouching());
  parser->TouchBusy = false;
  Step();
  EXPECT_EQ(Heard(), "A forced");
  EXPECT_EQ(Tap({0, 0}), "A pick");
}

TEST_F(Touching, WithoutATouchScreenTheMouseIsRead) {
  TouchParserManager::UsesTouchScreen = false;
  Add("A", "z: 0");
  InputFeed::MouseMove(test::OnScreen({0, 0}));
  for (const Key key : {Key::MouseLeft, Key::MouseRight}) {
    InputFeed::KeyDown(key);
    Step();
    InputFeed::MouseMove(test::OnScreen({key == Key::MouseLeft ? 0.2f : 0.4f, 0}));
    Step();
    InputFeed::KeyUp(key);
    Step(2);
    EXPECT_EQ(Heard(), key == Key::MouseLeft ? "A pick, A move, A release" : "A pick, A release");
  }
}

}  // namespace
}  // namespace kivo
