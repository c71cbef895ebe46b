/*
 * Plays fingers over a scroll view that holds a button and a slider, and checks which of them ends
 * up with the touch. The scroll view has the finger first; a quick release or a long enough hold
 * passes it to the button, a drag scrolls, and the slider can take it away. Touches that the
 * interface leaves alone go on to the world's objects. The fixture records taps and slides, and
 * the tests read those records together with the content's position. Text fields and their tap
 * time come last.
 */
#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "engine/text/text_mesh.h"
#include "support/expected_log.h"
#include "ui_fixture.h"
#include "uikit/toolkit/kivo_responders.h"
#include "uikit/toolkit/kivo_scroll_view.h"
#include "uikit/toolkit/kivo_text.h"
#include "uikit/toolkit/kivo_ui_touch_manager.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::AddObjects, test::Step, test::StepSeconds, test::FingerDown, test::FingerMove, test::FingerUp;
using test::ComponentAt, test::ObjectAt;

struct Taps : IKivoButtonListener {
  void ButtonTapped(const Ref<KivoButton>& button) override { heard.Add(button->Name()); }
  List<std::string> heard;
};

struct Slides : IKivoSliderListener {
  void SliderMoved(const Ref<KivoSlider>&) override { ++count; }
  int count = 0;
};

/// A horizontal scroll view of 10 units showing a content of 30, with a button and a slider in it.
class TouchRouting : public testing::Test {
 protected:
  TouchRouting() {
    test::AddInterface();
    // The view covers x from -5 to 5 and y from -2 to 2. Content is centred at 0 with 10 units to
    // spare on each side, so ContentX rests between -10 and 10. The button covers -1 to 1 both
    // ways, and the slider x from 2 to 6, y from -0.5 to 0.5.
    AddObjects(R"(
      name: Scroll
      CollisionArea: {BoxTestRect: [0, 0, 10, 4]}
      KivoScrollView: {scrollDirection: Horizontal}
      children:
        - name: Content
          CollisionArea: {BoxTestRect: [0, 0, 30, 4]}
          KivoView: {}
          children:
            - {name: Button, CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, KivoButton: {}}
            - name: Slider
              CollisionArea: {BoxTestRect: [0, 0, 4, 1]}
              KivoSlider: {Knob: ./Knob, Track: ., TrackPadding: 0.5, uiPosition: [4, 0]}
              children:
                - {name: Knob, CollisionArea: {BoxTestRect: [0, 0, 0.5, 1]}, KivoView: {}}
    )");
    ComponentAt<KivoButton>("Scroll/Content/Button")->AddListener(&taps);
    ComponentAt<KivoSlider>("Scroll/Content/Slider")->AddListener(&slides);
    Step(2);
  }

  Ref<KivoScrollView> Scroll() { return ComponentAt<KivoScrollView>("Scroll"); }
  float ContentX() { return ObjectAt("Scroll/Content")->Position().x; }

  Taps taps;
  Slides slides;
};

TEST_F(TouchRouting, AQuickTapReachesTheButtonAtRelease) {
  FingerDown(0, {0, 0});
  EXPECT_TRUE(Scroll()->IsUserScrolling());
  FingerUp(0);
  EXPECT_EQ(taps.heard, List<std::string>{"Button"});
}

struct Letter : IKivoButtonListener {
  void ButtonTapped(const Ref<KivoButton>&) override { *line += letter; }
  std::string* line = nullptr;
  char letter = 0;
};

TEST_F(TouchRouting, AButtonListenerAddedTwiceIsRemovedFromItsFirstPlace) {
  const Ref<KivoButton> button = ComponentAt<KivoButton>("Scroll/Content/Button");
  // The fixture's listener goes first, so the round holds the letters alone and the last check can
  // show that it stayed silent.
  button->RemoveListener(&taps);
  std::string line;
  Letter a, b, never;
  a.line = b.line = never.line = &line;
  a.letter = 'a';
  b.letter = 'b';
  for (Letter* listener : {&a, &b, &a}) button->AddListener(listener);
  const auto tap = [] {
    FingerDown(0, {0, 0});
    FingerUp(0);
    Step(1);
  };
  tap();
  EXPECT_EQ(line, "aba");
  button->RemoveListener(&a);
  button->RemoveListener(nullptr);
  button->RemoveListener(&never);
  tap();
  EXPECT_EQ(line, "ababa") << "the first a left, the others kept their order";
  EXPECT_TRUE(taps.heard.empty()) << "a removed listener hears no tap";
}

TEST_F(TouchRouting, AHeldButtonGetsTheTouchAfterTheDelay) {
  FingerDown(0, {0, 0});
  StepSeconds(0.4f);
  EXPECT_GT(ObjectAt("Scroll/Content/Button")->LocalScale().x, 1.05f) << "it swells while held";
  FingerUp(0);
  // One tap, not two: a touch handed over during the hold must not be delivered again at release.
  EXPECT_EQ(taps.heard.Count(), 1);
  StepSeconds(1);
  EXPECT_NEAR(ObjectAt("Scroll/Content/Button")->LocalScale().x, 1, 1e-3f);
}

TEST_F(TouchRouting, ADragScrollsAndNeverTaps) {
  FingerDown(0, {0, 0});
  FingerMove(0, {-0.4f, 0});
  FingerMove(0, {-2, 0});
  // As long as the hold that hands the touch to the button in the test before. Here the drag has
  // begun, so waiting must not hand it over.
  StepSeconds(0.4f);
  FingerMove(0, {-3, 0});
  // The content has followed the whole 3 units, including the first short move of 0.4.
  EXPECT_NEAR(ContentX(), -3, 0.05f);
  FingerUp(0);
  EXPECT_TRUE(taps.heard.empty());
  StepSeconds(3);
  EXPECT_TRUE(Scroll()->IsIdle());
}

TEST_F(TouchRouting, ContentPulledPastItsEndSpringsBack) {
  FingerDown(0, {-4, 0});
  for (int step = 1; step <= 10; ++step) FingerMove(0, {-4 + 1.4f * step, 0});
  // The finger went 14 units, 4 past the end; the rubber band lets the content go only part of that.
  EXPECT_GT(ContentX(), 10);
  EXPECT_LT(ContentX(), 13);
  FingerUp(0);
  StepSeconds(3);
  EXPECT_NEAR(ContentX(), 10, 0.01f);
  EXPECT_TRUE(Scroll()->IsIdle());
}

TEST_F(TouchRouting, AFlickGlidesOnAfterTheFingerLeavesAndComesToRest) {
  // Below the button and the slider, so the scroll view has the finger to itself.
  FingerDown(0, {2, -1.5f});
  for (int step = 1; step <= 4; ++step) FingerMove(0, {2 - 0.5f * step, -1.5f});
  FingerUp(0);
  const float released = ContentX();
  EXPECT_TRUE(Scroll()->IsDecelerating());
  StepSeconds(0.2f);
  // The finger made 0.5 units per move, so a unit more within 0.2 s can only come from the speed
  // kept after release.
  EXPECT_LT(ContentX(), released - 1) << "it keeps the finger's speed for a while";
  StepSeconds(4);
  EXPECT_TRUE(Scroll()->IsIdle());
  const float rest = ContentX();
  StepSeconds(0.5f);
  // Compared exactly, because an idle view must not move its content at all.
  EXPECT_EQ(ContentX(), rest);

  // A hard flick towards the end overshoots and bounces back to it.
  FingerDown(0, {4, -1.5f});
  for (int step = 1; step <= 4; ++step) FingerMove(0, {4 - 2.0f * step, -1.5f});
  FingerUp(0);
  float furthest = ContentX();
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    // The overshoot is over before the content comes to rest, so the furthest point is gathered
    // frame by frame. Left is negative, hence the minimum.
    furthest = std::min(furthest, ContentX());
  }
  EXPECT_LT(furthest, -10.05f) << "past the end";
  StepSeconds(3);
  EXPECT_NEAR(ContentX(), -10, 0.01f);
  EXPECT_TRUE(Scroll()->IsIdle());
}

TEST_F(TouchRouting, TheSliderTakesTheTouchFromTheScrollView) {
  const Ref<KivoSlider> slider = ComponentAt<KivoSlider>("Scroll/Content/Slider");
  slider->SetValue(0);
  EXPECT_NEAR(slider->GetValue(), 0, 1e-4f);
  // Read from the scene after SetValue(0), so the test need not work out where the padding puts
  // the knob.
  const float knob = ObjectAt("Scroll/Content/Slider/Knob")->Position().x;
  FingerDown(0, {knob, 0});
  FingerMove(0, {knob + 1, 0});
  FingerMove(0, {knob + 9, 0});
  EXPECT_TRUE(slider->IsDragging());
  EXPECT_FALSE(Scroll()->IsUserScrolling());
  EXPECT_NEAR(slider->GetValue(), 1, 1e-4f) << "kept at the padded end";
  // One call for each of the two moves; neither the press nor the SetValue(0) above is reported.
  EXPECT_EQ(slides.count, 2);
  FingerUp(0);
  EXPECT_FALSE(slider->IsDragging());
  slider->SetValue(0.5f);
  EXPECT_NEAR(slider->GetValue(), 0.5f, 1e-4f);
}

TEST_F(TouchRouting, TheWorldGetsWhatNoViewTakes) {
  const Ref<TouchInputParser> world =
      AddObjects("{name: Thing, CollisionArea: {BoxTestRect: [0, 0, 20, 10]}, TouchInputParser: {}}")
          ->GetComponent<TouchInputParser>();
  int picks = 0;
  world->OnPick.Add(&*world, [&] { ++picks; });
  Step();
  // Thing lies under the whole interface, but y -3 is below the scroll view, whose lower edge is
  // at -2.
  FingerDown(0, {0, -3});
  FingerUp(0);
  EXPECT_EQ(picks, 1);
  FingerDown(0, {0, 0});
  FingerUp(0);
  EXPECT_EQ(picks, 1) << "the interface took the touch over its view";
  // Set on the scroll view alone, yet the button inside it, right under the finger, must not take
  // the touch either.
  ComponentAt<KivoView>("Scroll")->RejectsAllTouches = true;
  FingerDown(0, {0, 0});
  FingerUp(0);
  EXPECT_EQ(picks, 2);
}

TEST_F(TouchRouting, AnUnknownFingerIsLoggedOnlyWhileOthersAreDown) {
  KivoUITouchManager manager;
  // No touch is held yet, so this unknown finger has to pass without the log line expected further
  // down.
  manager.EndTouch(5, {});
  manager.BeginTouch(1, Vector3(test::OnScreen({0, 0}), 0));
  // The log line depends on this held touch, so the test stops here if it is not there.
  ASSERT_EQ(manager.Touches().Count(), 1);
  test::ExpectLog("Could not find responder for id 5. Current ids in system: 1, ");
  manager.EndTouch(5, {});
}

TEST_F(TouchRouting, AShortTapOnATextFieldTypesIntoIt) {
  AddObjects(
      "{name: Field, at: [0, 4], CollisionArea: {BoxTestRect: [0, 0, 6, 1]}, TextMesh: {}, "
      "KivoTextInputView: {uiPosition: [0, 4]}}");
  Step();
  const Ref<KivoTextInputView> field = ComponentAt<KivoTextInputView>("Field");
  std::string submitted;
  field->OnSubmit.Add(&*field, [&](Ref<KivoTextInputView>, const std::string& text) { submitted = text; });
  FingerDown(0, {0, 4});
  FingerUp(0);
  ASSERT_TRUE(field->IsEditing());
  InputFeed::Type("Mila");
  Step();
  // Takes the last letter off "Mila", and the ö typed next makes "Milö". A frame is stepped after
  // each input so that the field reads them in order.
  InputFeed::KeyDown(Key::Backspace);
  Step();
  InputFeed::KeyUp(Key::Backspace);
  InputFeed::Type("ö");
  Step();
  EXPECT_EQ(ComponentAt<TextMesh>("Field")->Text, "Milö");
  InputFeed::KeyDown(Key::Enter);
  Step();
  EXPECT_EQ(submitted, "Milö");
  EXPECT_FALSE(field->IsEditing());

  // A long press does not open it.
  FingerDown(0, {0, 4});
  // Three times the field's tap time of 0.1 s.
  StepSeconds(0.3f);
  FingerUp(0);
  EXPECT_FALSE(field->IsEditing());
}

// The field opens for a press shorter than its tap time only: a release exactly at 0.1 s, six frames, is no tap.
TEST_F(TouchRouting, ATextFieldOpensForAPressShorterThanItsTapTimeOnly) {
  AddObjects(
      "{name: Field, at: [0, 4], CollisionArea: {BoxTestRect: [0, 0, 6, 1]}, TextMesh: {}, "
      "KivoTextInputView: {uiPosition: [0, 4]}}");
  Step();
  const Ref<KivoTextInputView> field = ComponentAt<KivoTextInputView>("Field");
  // The last round repeats five frames after two presses that were too long, to show that those
  // leave nothing behind that blocks a tap.
  for (const auto& [frames, opens] : {std::pair{1, true}, {5, true}, {6, false}, {7, false}, {5, true}}) {
    FingerDown(0, {0, 4});
    // One frame of the press passes outside this call, so a press of one frame steps none here.
    Step(frames - 1);
    FingerUp(0);
    EXPECT_EQ(field->IsEditing(), opens) << frames << " frames";
    // Closes the field if it opened, so that the next round does not find it still editing.
    field->Submit();
  }
}

}  // namespace
}  // namespace kivo
