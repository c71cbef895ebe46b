/*
 * Acts on interface widgets and checks what a player would notice: scale, position, callbacks and
 * clicks. Some tests call handlers such as OnEnter and OnRelease directly, others send keys or
 * fingers through the input helpers, and Step or StepSeconds then runs the frames a change needs.
 * The tests share a fixture that builds the interface, and a static lock on interactions that the
 * fixture clears afterwards.
 */
#include <gtest/gtest.h>

#include "engine/input/screen.h"
#include "engine/text/text_mesh.h"
#include "scenes/loading/loading_manager.h"
#include "support/expected_log.h"
#include "ui_fixture.h"
#include "uikit/canvas/rect_transform.h"
#include "uikit/scene/back_button.h"
#include "uikit/scene/scene_ui.h"
#include "uikit/widgets/base_button.h"
#include "uikit/widgets/interface_widgets.h"

namespace kivo {
namespace {

using test::AddObjects, test::Step, test::StepSeconds, test::ComponentAt, test::ObjectAt;

class Widgets : public testing::Test {
 protected:
  Widgets() {
    test::AddInterface();
    AddObjects("{name: CanvasInput, CanvasInput: {}}");
  }
  // The lock is static and outlives the fixture, so a test that ended with it set would leave the
  // buttons of later tests unresponsive.
  ~Widgets() override { LoadingManager::LockGuiInteractions = false; }
};

class CountingButton : public BaseButton {
 public:
  int actions = 0;

 protected:
  void Action() override { ++actions; }
};

TEST_F(Widgets, TheBackKeyWaitsWhileAnotherSceneChangeRuns) {
  const Ref<BackButton> button = AddObjects("{name: Back, BackButton: {}}")->GetComponent<BackButton>();
  int heard = 0;
  BackButton::StaticBackButtonPressed.Add(&*button, [&] { ++heard; });
  LoadingManager::LockGuiInteractions = true;
  InputFeed::KeyDown(Key::Escape);
  Step();
  // The key goes up while the lock still holds, so the later KeyDown is a new press and not one
  // held over.
  InputFeed::KeyUp(Key::Escape);
  button->OnEnter();
  button->OnRelease();
  EXPECT_FALSE(button->WasPressed());
  EXPECT_EQ(heard, 0);

  LoadingManager::LockGuiInteractions = false;
  button->OnExit();
  button->OnRelease();
  EXPECT_EQ(heard, 0) << "the finger slid off";
  InputFeed::KeyDown(Key::Escape);
  Step();
  EXPECT_TRUE(button->WasPressed());
  EXPECT_EQ(heard, 0) << "the key raises nothing";
}

TEST_F(Widgets, TheBackButtonSwellsUnderAFinger) {
  const Ref<BackButton> button = AddObjects("{name: Back, BackButton: {}}")->GetComponent<BackButton>();
  button->OnEnter();
  StepSeconds(2);
  EXPECT_NEAR(ObjectAt("Back")->LocalScale().x, BackButton::BIG_SCALE, 1e-3f);
  button->OnExit();
  StepSeconds(2);
  EXPECT_NEAR(ObjectAt("Back")->LocalScale().x, BackButton::DEFAULT_SCALE, 1e-3f);
}

// A release acts only if the finger has not left since the press and the lock is off. A release
// refused by the lock does not use up the press: the last OnRelease acts without another OnPress.
TEST_F(Widgets, ABaseButtonActsOnlyWhenLetGoUnderTheFinger) {
  const Ref<CountingButton> button = ObjectAt("CanvasInput")->AddComponent<CountingButton>();
  button->OnPress();
  button->OnExit();
  button->OnRelease();
  EXPECT_EQ(button->actions, 0);
  button->OnPress();
  LoadingManager::LockGuiInteractions = true;
  button->OnRelease();
  EXPECT_EQ(button->actions, 0);
  LoadingManager::LockGuiInteractions = false;
  test::ExpectLog("ResourcePackageMap");
  button->OnRelease();
  EXPECT_EQ(button->actions, 1);
}

// Without an OverridePressedScale the pressed scale is 1.2. The buttons are 2 wide with their
// centres 6 apart, so each finger reaches just one of them.
TEST_F(Widgets, GenericButtonsGrowOrShrinkWhilePressed) {
  AddObjects(R"(
    - {name: Grows, RectTransform: {sizeDelta: [2, 2], anchoredPosition: [-3, 0]}, GenericButton: {}}
    - {name: Shrinks, RectTransform: {sizeDelta: [2, 2], anchoredPosition: [3, 0]}, GenericButton: {OverridePressedScale: 0.9}}
  )");
  Step();
  test::FingerDown(0, {-3, 0});
  StepSeconds(0.2f);
  EXPECT_NEAR(ObjectAt("Grows")->LocalScale().x, 1.2f, 1e-4f);
  test::FingerUp(0);
  StepSeconds(0.2f);
  EXPECT_NEAR(ObjectAt("Grows")->LocalScale().x, 1, 1e-4f);
  test::FingerDown(1, {3, 0});
  StepSeconds(0.2f);
  EXPECT_NEAR(ObjectAt("Shrinks")->LocalScale().x, 0.9f, 1e-4f);
  test::FingerUp(1);
}

TEST_F(Widgets, StateCallbacksAndClicksReachTheirListeners) {
  const Ref<StateChangeCallbackButton> button =
      AddObjects("{name: Button, RectTransform: {sizeDelta: [2, 2]}, StateChangeCallbackButton: {}}")
          ->GetComponent<StateChangeCallbackButton>();
  List<std::string> heard;
  button->OnPressed.Add(&*button, [&] { heard.Add("pressed"); });
  button->OnNormal.Add(&*button, [&] { heard.Add("normal"); });
  button->OnDisabled.Add(&*button, [&] { heard.Add("disabled"); });
  button->OnClick.Add(&*button, [&] { heard.Add("click"); });
  Step();
  // The button reaches 1 unit to each side: x 5 is outside and gives normal, x 0.5 is inside and
  // gives pressed again. On release, normal is raised before click.
  test::FingerDown(0, {0, 0});
  test::FingerMove(0, {5, 0});
  test::FingerMove(0, {0.5f, 0});
  test::FingerUp(0);
  EXPECT_EQ(heard, (List<std::string>{"pressed", "normal", "pressed", "normal", "click"}));
  heard.clear();
  button->SetInteractable(false);
  test::FingerDown(0, {0, 0});
  test::FingerUp(0);
  EXPECT_EQ(heard, List<std::string>{"disabled"});
}

// The view's top right corner is (10, 5), so an anchor of -1 each way lands on (9, 4), and the
// object keeps its own z. The top inset of 50 pixels is 0.5 units, which lowers y from 4 to 3.5.
// With PixelCorrect, 0.004 units is 0.4 of a pixel and rounds to 0.
TEST_F(Widgets, AViewportAnchorKeepsToItsCornerInsideTheSafeArea) {
  Screen::SetSafeInsets(0, 0, 0, 50);
  AddObjects(R"(
    - {name: Plain, z: 3, ViewportAnchor: {XAnchor: Right, YAnchor: Top, Anchor: [-1, -1]}}
    - {name: Inset, ViewportAnchor: {XAnchor: Right, YAnchor: Top, Anchor: [-1, -1], useSafeAreaInsets: true}}
    - {name: Snapped, ViewportAnchor: {XAnchor: Center, YAnchor: Center, Anchor: [0.004, 0], PixelCorrect: true}}
  )");
  EXPECT_EQ(ObjectAt("Plain")->Position(), Vector3(9, 4, 3));
  EXPECT_NEAR(ObjectAt("Inset")->Position().y, 3.5f, 1e-4f);
  EXPECT_NEAR(ObjectAt("Snapped")->Position().x, 0, 1e-4f);
  EXPECT_TRUE(ComponentAt<ViewportAnchor>("Inset")->HasCorrectedPosition());
}

TEST_F(Widgets, ASafeAreaRectangleLeavesTheInsetsFree) {
  // The first, third and fourth insets belong to the left, right and top. At 100 pixels to the
  // unit the left edge moves from -10 to -9, the right from 10 to 8 and the top from 5 to 4.5.
  Screen::SetSafeInsets(100, 0, 200, 50);
  AddObjects(
      "{name: Safe, RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}, "
      "ScaleRectTransformToSafeArea: {}}");
  Step();
  const Rect rect = ComponentAt<RectTransform>("Safe")->GetRect();
  EXPECT_NEAR(rect.x, -9, 1e-4f);
  EXPECT_NEAR(rect.XMax(), 8, 1e-4f);
  EXPECT_NEAR(rect.YMax(), 4.5f, 1e-4f);
}

TEST_F(Widgets, AFlashRunsItsOpaqueStepOnceAndThenHides) {
  const Ref<PlaySceneUI> ui = AddObjects(R"(
    name: Play
    PlaySceneUI: {flashImage: ./Flash, flashAlphaCurve: {0: 0, 1: 0.8}}
    children:
      - {name: Flash, CanvasImage: {}}
  )")
                                  ->GetComponent<PlaySceneUI>();
  List<std::string> heard;
  const float start = Time::Now();
  float white_at = 0;
  ui->FlashScreen(
      [&] {
        heard.Add("white");
        white_at = Time::Now() - start;
      },
      [&] { heard.Add("done"); });
  EXPECT_TRUE(ObjectAt("Play/Flash")->ActiveSelf());
  StepSeconds(1.5f);
  EXPECT_EQ(heard, (List<std::string>{"white", "done"}));
  // Half a second into the flash, counting the frame in which it began.
  EXPECT_NEAR(white_at, 0.5f, 1.5f / 60);
  EXPECT_FALSE(ObjectAt("Play/Flash")->ActiveSelf());

  heard.clear();
  // With an empty curve there is nothing to play, so the opaque step runs inside the call, before
  // any frame. The closing callback may be null.
  ui->flashAlphaCurve = {};
  ui->FlashScreen([&] { heard.Add("white"); }, nullptr);
  EXPECT_EQ(heard, List<std::string>{"white"});
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// The left margin is 0.5 plus the left piece's width of 1, the right one just 0.5. The box is as
// wide as margins and text together but at least minWidth, and the centre piece is scaled to fill
// what the two ends leave.
TEST_F(Widgets, AThreePieceButtonStretchesItsMiddleToItsText) {
  const Ref<HorizontallyScalableButton> button = AddObjects(R"(
    name: Wide
    CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
    KivoButton: {anchor: MiddleLeft}
    HorizontallyScalableButton: {Button: ., textView: ./Text, leftGraphic: {View: ./Left}, centerGraphic: {View: ./Center},
                                 rightGraphic: {View: ./Right}, LeftMargin: 0.5, RightMargin: 0.5,
                                 addLeftMeshWidthToLeftMargin: true}
    children:
      - {name: Left, CollisionArea: {}, KivoView: {anchor: MiddleLeft}}
      - {name: Center, CollisionArea: {}, KivoView: {anchor: MiddleLeft}}
      - {name: Right, CollisionArea: {}, KivoView: {anchor: MiddleRight}}
      - {name: Text, CollisionArea: {}, TextMesh: {}, KivoTextView: {anchor: MiddleLeft, _textComponent: {_textParameters: {fontSize: 10}}}}
  )")
                                                     ->GetComponent<HorizontallyScalableButton>();
  button->leftGraphic.CachedBounds.size = {1, 2, 0};
  button->centerGraphic.CachedBounds.size = {2, 2, 0};
  button->rightGraphic.CachedBounds.size = {1, 2, 0};
  button->minWidth = 4;
  EXPECT_EQ(button->GetTotalLeftMargin(), 1.5f);
  EXPECT_EQ(button->GetTotalRightMargin(), 0.5f);

  button->SetText("");
  // The margins alone make 2, less than the minWidth of 4. The centre then fills 4 - 1 - 1 = 2
  // units, its own width, so its scale is 1.
  EXPECT_EQ(test::Box("Wide").Size, Vector2(4, 2)) << "a short text keeps the least width";
  EXPECT_NEAR(ObjectAt("Wide/Center")->LocalScale().x, 1, 1e-4f);

  button->SetText("a much longer label");
  const float text = button->cachedTextBounds.size.x;
  EXPECT_NEAR(test::Box("Wide").Size.x, 1.5f + text + 0.5f, 1e-3f);
  // The ends take 2 of the 2 + text units, so the centre, 2 wide by itself, must cover the text's
  // width: a text of 6 would give scale 3.
  EXPECT_NEAR(ObjectAt("Wide/Center")->LocalScale().x, (2 + text - 2) / 2, 1e-3f);
  EXPECT_NEAR(test::ViewAt("Wide/Text")->uiPosition.x, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace kivo
