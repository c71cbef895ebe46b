/*
 * Drives the canvas widgets through simulated fingers, mouse and keys, and checks their state,
 * callbacks and pixels. The fixture gives each test a camera and an object named Input that hands
 * touches to the widgets. Tests add their objects from scene text, send input and call Step to run
 * a frame where the result depends on one. World units serve for layout and touches alike, so the
 * expected numbers follow from the sizes in the scene text.
 */
#include <gtest/gtest.h>

#include "engine/graphics/display.h"
#include "engine/graphics/mesh.h"
#include "engine/text/text_mesh.h"
#include "support/fingers.h"
#include "uikit/canvas/canvas_graphic.h"
#include "uikit/canvas/canvas_input_field.h"
#include "uikit/canvas/canvas_label.h"
#include "uikit/canvas/canvas_layout.h"
#include "uikit/canvas/canvas_scroll_view.h"
#include "uikit/canvas/canvas_toggle.h"
#include "uikit/canvas/rect_transform.h"
#include "uikit/scene/scene_cameras.h"

namespace kivo {
namespace {

using test::AddObjects, test::ComponentAt, test::ObjectAt, test::Step;

class CanvasWidgets : public testing::Test {
 protected:
  // The object's name matters: the last two tests destroy Input by name to see who takes over the
  // fingers.
  CanvasWidgets() {
    Font::SetFolder("/usr/share/fonts");
    test::AddCamera();
    AddObjects("{name: Input, CanvasInput: {}}");
  }

  // Press and release come with no frame between them, so a widget has to answer the touch without
  // waiting for a Step.
  static void Tap(Vector2 at) {
    test::FingerDown(1, at);
    test::FingerUp(1);
  }
};

// A column of three red rows of 1 unit and 0.1 apart in a view of 2.2 units: the third row is out of the view, takes
// no touch and is not drawn until the column is scrolled, and a row half in it is cut off at the view's edge; the view
// never scrolls past the column's end.
constexpr const char* kList = R"(
  name: View
  RectTransform: {sizeDelta: [6, 2.2]}
  CanvasScrollView: {content: ./Column}
  children:
    - name: Column
      z: -0.1
      RectTransform: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], sizeDelta: [0, 0]}
      CanvasVerticalLayout: {spacing: 0.1}
      children:
        - {name: A, z: -0.1, RectTransform: {sizeDelta: [0, 1]}, CanvasGraphic: {color: ff0000ff}, CanvasButton: {}}
        - {name: B, z: -0.1, RectTransform: {sizeDelta: [0, 1]}, CanvasGraphic: {color: ff0000ff}, CanvasButton: {}}
        - {name: C, z: -0.1, RectTransform: {sizeDelta: [0, 1]}, CanvasGraphic: {color: ff0000ff}, CanvasButton: {}}
)";

TEST_F(CanvasWidgets, TheInterfaceCameraIsTheMarkedOneWhileItIsThere) {
  const Ref<Camera> main = Camera::Main();
  ASSERT_TRUE(main);
  EXPECT_EQ(RectTransform::InterfaceCamera(), main) << "with no mark";
  AddObjects("{name: Buttons, Camera: {Depth: 5}, GUICamera: {}}");
  const Ref<Camera> marked = ComponentAt<Camera>("Buttons");
  EXPECT_EQ(RectTransform::InterfaceCamera(), marked);
  // A hidden camera loses its claim although its mark is still there, so the answer cannot be a
  // camera remembered from the first call.
  ObjectAt("Buttons")->SetActive(false);
  EXPECT_EQ(RectTransform::InterfaceCamera(), main) << "hidden";
  ObjectAt("Buttons")->SetActive(true);
  EXPECT_EQ(RectTransform::InterfaceCamera(), marked) << "shown again";
  DestroyImmediate(ObjectAt("Buttons"));
  EXPECT_EQ(RectTransform::InterfaceCamera(), main) << "gone";
}

TEST_F(CanvasWidgets, AScrolledColumnShowsAndTakesTouchesOnlyWhereItFits) {
  AddObjects(kList);
  CanvasVerticalLayout::ForceRefreshAll();
  // Three rows of 1 and two gaps of 0.1 make 3.2. The column starts with a height of 0, so this
  // comes from the layout.
  EXPECT_FLOAT_EQ(ComponentAt<RectTransform>("View/Column")->sizeDelta.y, 3.2f);
  EXPECT_NEAR(ObjectAt("View/Column/B")->Position().y, -0.5f, 1e-4f)
      << "B keeps its pivot: its top 1.1 below the view's, at 0";
  Step();
  const auto view = ComponentAt<CanvasScrollView>("View");
  const auto c = ComponentAt<CanvasButton>("View/Column/C");
  // Red where a row shows, at a point of the world.
  const auto red = [](float y) {
    // A unit is 100 pixels and y = 0 lies on row 500, with rows counted upwards: y = -0.5 reads
    // row 450.
    const Color32 pixel = Display::Screenshot().At(1000, ToInt(500 + y * 100));
    return pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
  };
  EXPECT_TRUE(red(-0.5f)) << "B";
  // The view spans 1.1 to -1.1. C begins 2.2 below the column's top, so it covers -1.1 to -2.1,
  // with its middle at -1.6.
  EXPECT_FALSE(red(-1.6f)) << "C lies below the view";
  int clicks = 0;
  c->OnClick.Add(&*c, [&] { ++clicks; });
  Tap({0, -1.6f});
  EXPECT_EQ(clicks, 0) << "C lies below the view";

  // Half a row further, A and C are each cut off at the view's edge.
  view->SetScrollY(0.5f);
  Step();
  EXPECT_TRUE(red(0.9f));
  EXPECT_FALSE(red(1.3f)) << "A above the view";
  EXPECT_TRUE(red(-0.9f));
  EXPECT_FALSE(red(-1.3f)) << "C below the view";
  Tap({0, -1.3f});
  EXPECT_EQ(clicks, 0) << "nor does C take a touch there";

  view->SetScrollY(50);
  // The column is 3.2 high and the view 2.2, which leaves 1.0 to scroll, whatever larger value is
  // asked for.
  EXPECT_FLOAT_EQ(view->ScrollY(), 1.0f);
  Step();
  EXPECT_TRUE(red(-0.6f)) << "C";
  EXPECT_FALSE(red(1.6f)) << "A";
  // C now covers -0.1 to -1.1, so the same button that ignored the two taps before takes this one.
  Tap({0, -0.6f});
  EXPECT_EQ(clicks, 1);

  // A finger drags the column back down from a row, which it does not click.
  test::FingerDown(2, {2.9f, -0.6f});
  test::FingerMove(2, {2.9f, -3});
  test::FingerUp(2);
  EXPECT_FLOAT_EQ(view->ScrollY(), 0.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasWidgets, AScrollBarFollowsTheFingerAndCallsItsMethods) {
  AddObjects(R"(
    name: Bar
    RectTransform: {sizeDelta: [4, 0.6]}
    CanvasScrollBar: {handle: ./Handle}
    children: [{name: Handle, RectTransform: {sizeDelta: [0.6, 0.6]}}]
  )");
  const auto bar = ComponentAt<CanvasScrollBar>("Bar");
  List<float> heard;
  bar->OnValueChanged.Add(&*bar, [&](float value) { heard.Add(value); });
  // The bar reaches from -2 to 2, so a finger at 1 stands for (1 + 2) / 4 = 0.75.
  test::FingerDown(1, {1, 0});
  test::FingerMove(1, {9, 0});
  test::FingerUp(1);
  // The press and the move each report a value, and the release adds none.
  ASSERT_EQ(heard.Count(), 2);
  EXPECT_NEAR(heard[0], 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(heard[1], 1.0f) << "past the end is the end";
  // At the value 1 the handle's middle stops half its width of 0.6 before the bar's end at 2.
  EXPECT_NEAR(ObjectAt("Bar/Handle")->Position().x, 2 - 0.3f, 1e-4f) << "the handle stays inside the bar";
}

TEST_F(CanvasWidgets, AToggleFlipsAndADropdownChoosesFromItsList) {
  AddObjects(R"(
    - name: Toggle
      RectTransform: {anchoredPosition: [-5, 0], sizeDelta: [1, 1]}
      CanvasToggle: {graphic: ./Check}
      children: [{name: Check, active: false}]
    - name: Drop
      RectTransform: {anchoredPosition: [0, 3], sizeDelta: [4, 0.8]}
      CanvasDropdown: {options: [One, Two, Three, Four], captionText: ./Caption, columns: 2, itemWidth: 3}
      children: [{name: Caption, RectTransform: {}, TextMesh: {}, CanvasLabel: {}}]
  )");
  const auto toggle = ComponentAt<CanvasToggle>("Toggle");
  Tap({-5, 0});
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(ObjectAt("Toggle/Check")->ActiveSelf());
  Tap({-5, 0});
  EXPECT_FALSE(ObjectAt("Toggle/Check")->ActiveSelf());

  const auto drop = ComponentAt<CanvasDropdown>("Drop");
  // The caption shows the first option before anything is chosen.
  EXPECT_EQ(ComponentAt<CanvasLabel>("Drop/Caption")->Text(), "One");
  int chosen = -1;
  drop->OnValueChanged.Add(&*drop, [&](int value) { chosen = value; });
  Tap({0, 3});
  ASSERT_TRUE(drop->IsExpanded());
  ASSERT_EQ(drop->Items().Count(), 4);
  // Two columns of two: "Four" is the second of the second column.
  const Vector3 four = drop->Items()[3]->GetObject()->Position();
  // The point has to lie inside the item, 1 to the right of its position and 0.3 below.
  Tap({four.x + 1, four.y - 0.3f});
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(ComponentAt<CanvasLabel>("Drop/Caption")->Text(), "Four");
  // The choice and the caption are there at once, while the closing of the list is checked after a
  // frame.
  Step();
  EXPECT_FALSE(drop->IsExpanded());
  Tap({0, 3});
  // A point away from both the dropdown and its list. The value chosen before has to survive the
  // closing.
  Tap({8, -4});
  Step();
  EXPECT_FALSE(drop->IsExpanded()) << "a touch beside the list closes it";
  EXPECT_EQ(chosen, 3);
}

TEST_F(CanvasWidgets, AnInputFieldTakesTypingUntilEnter) {
  AddObjects(R"(
    name: Field
    RectTransform: {sizeDelta: [6, 1]}
    CanvasInputField: {textComponent: ./Text, placeholder: ./Hint, characterLimit: 5}
    children:
      - {name: Text, RectTransform: {}, TextMesh: {}, CanvasLabel: {}}
      - {name: Hint, RectTransform: {}, TextMesh: {}, CanvasLabel: {text: Title}}
  )");
  const auto field = ComponentAt<CanvasInputField>("Field");
  // A start value that no typing here produces, so a call with an empty text would differ from no
  // call.
  std::string ended = "-";
  field->OnEndEdit.Add(&*field, [&](const std::string& text) { ended = text; });
  EXPECT_TRUE(ObjectAt("Field/Hint")->ActiveSelf());
  Tap({0, 0});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_FALSE(ObjectAt("Field/Hint")->ActiveSelf());
  InputFeed::Type("Säve12");
  Step();
  // Six characters were typed, in seven bytes, as ä takes two in UTF-8. A limit in bytes would
  // have left "Säve".
  EXPECT_EQ(field->text, "Säve1") << "cut at five characters, not five bytes";
  InputFeed::KeyDown(Key::Backspace);
  Step();
  // Released, with a frame after it, so that the next KeyDown is a second press and not the same
  // key held. Two presses take "Säve1" to "Säv".
  InputFeed::KeyUp(Key::Backspace);
  Step();
  InputFeed::KeyDown(Key::Backspace);
  Step();
  InputFeed::KeyUp(Key::Backspace);
  EXPECT_EQ(field->text, "Säv");
  InputFeed::KeyDown(Key::Enter);
  Step();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, "Säv");
  EXPECT_EQ(ComponentAt<CanvasLabel>("Field/Text")->Text(), "Säv");
}

TEST_F(CanvasWidgets, AClearOutlineDrawsNothingAndATintedButtonLightsUnderTheMouse) {
  AddObjects(R"(
    - {name: Frame, RectTransform: {sizeDelta: [2, 1]}, CanvasOutline: {effectColor: [1, 0, 0, 0]}}
    - name: Button
      RectTransform: {anchoredPosition: [5, 0], sizeDelta: [2, 1]}
      CanvasGraphic: {}
      CanvasButton: {targetGraphic: ., colors: {highlightedColor: [1, 0, 0, 1]}}
  )");
  const auto outline = ComponentAt<CanvasOutline>("Frame");
  // The geometry is made by Rebuild, so it is called again after the colour changes and before the
  // vertices are counted.
  outline->Rebuild();
  // An alpha of 0 gives no vertices at all, not invisible ones, even though the red is full.
  EXPECT_EQ(outline->Geometry()->VertexCount(), 0);
  outline->SetEffectColor({1, 0, 0, 0.5f});
  outline->Rebuild();
  EXPECT_EQ(outline->Geometry()->VertexCount(), 16);

  InputFeed::MouseMove(test::OnScreen({5, 0}));
  // The tint follows the mouse in a frame, so it is read after the Step, both on entering and on
  // leaving.
  Step();
  EXPECT_EQ(ComponentAt<CanvasGraphic>("Button")->Tint(), Color(1, 0, 0, 1));
  InputFeed::MouseMove(test::OnScreen({-5, 0}));
  Step();
  EXPECT_EQ(ComponentAt<CanvasGraphic>("Button")->Tint(), Color(1, 1, 1, 1));
}

TEST_F(CanvasWidgets, AnOverlayKeptAcrossScenesAnswersThroughItsOwnCameraInFront) {
  // The overlay's camera looks at a far corner of the world, where a button lies under the screen's middle.
  AddObjects(R"(
    - {name: Scene, RectTransform: {sizeDelta: [4, 4]}, CanvasButton: {}}
    - name: Overlay
      at: [5000, 0, 0]
      children:
        - {name: Eye, z: -20, Camera: {Depth: 5, CullingMask: 0}}
        - {name: Button, RectTransform: {sizeDelta: [2, 2]}, CanvasButton: {}}
        - {name: Input, CanvasInput: {}}
  )");
  ObjectAt("Overlay")->KeepAcrossScenes();
  Step();
  int scene = 0, overlay = 0;
  const auto scene_button = ComponentAt<CanvasButton>("Scene");
  const auto overlay_button = ComponentAt<CanvasButton>("Overlay/Button");
  scene_button->OnClick.Add(&*scene_button, [&] { ++scene; });
  overlay_button->OnClick.Add(&*overlay_button, [&] { ++overlay; });
  // Being kept across scenes must not move the overlay's children.
  EXPECT_NEAR(ObjectAt("Overlay/Button")->Position().x, 5000, 1e-3f);
  // The screen's middle is the world's 0 for the main camera and 5000 for Eye, so a button lies
  // under the finger in both. Eye has the greater depth, and its button alone gets the click.
  Tap({0, 0});
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(scene, 0);
  // The overlay's button reaches 1 from its middle and the scene's reaches 2, so 1.5 hits just the
  // latter.
  Tap({1.5f, 1.5f});
  EXPECT_EQ(scene, 1) << "beside the overlay's button the scene's answers";
  EXPECT_EQ(overlay, 1);

  // The scene's input goes, and the overlay's own hands the fingers out.
  Destroy(ObjectAt("Input"));
  Step();
  Tap({0, 0});
  EXPECT_EQ(overlay, 2);
}

TEST_F(CanvasWidgets, TheInputMadeLastHandsOutTheFingersAndTheOneBeforeItOnceItGoes) {
  AddObjects(R"(
    - {name: Button, RectTransform: {sizeDelta: [2, 2]}, CanvasButton: {}}
    - {name: Later, CanvasInput: {}}
  )");
  Step();
  int taps = 0;
  const auto button = ComponentAt<CanvasButton>("Button");
  button->OnClick.Add(&*button, [&] { ++taps; });
  Tap({0, 0});
  // Two inputs are there, yet one tap counts once: they do not both hand it out.
  EXPECT_EQ(taps, 1);
  Destroy(ObjectAt("Later"));
  // The frame after Destroy is needed before the next tap, so that the object is gone by then.
  Step();
  Tap({0, 0});
  EXPECT_EQ(taps, 2) << "the first input hands them out again";
  Destroy(ObjectAt("Input"));
  Step();
  Tap({0, 0});
  EXPECT_EQ(taps, 2) << "none is left to hand them out";
}

}  // namespace
}  // namespace kivo
