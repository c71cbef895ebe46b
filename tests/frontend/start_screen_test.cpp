/*
 * Checks the start screen's buttons together with the two gates that guard the grown-ups' part:
 * the keypad, which asks for a year, and the swipe gate, which asks for two fingers to move in a
 * given direction. Most tests feed fingers or keys, step the scene and read the resulting states.
 * The popup state, the settings and the visible flag of the swipe gate are shared between parts of
 * the screen, so tests set them directly to see who reacts. Closing either gate takes time, and
 * tests step past that before they look at the end state.
 */
#include <gmock/gmock.h>

#include "analytics/growtool/controller.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "frontend/buttons/grown_up_buttons.h"
#include "frontend/buttons/play_button.h"
#include "frontend/buttons/start_screen_button.h"
#include "frontend/buttons/version_buttons.h"
#include "frontend/gates/parental_lock.h"
#include "frontend/gates/parental_lock_keypad.h"
#include "frontend/screen/grow_tool_visibility_controller.h"
#include "frontend/screen/start_screen_state.h"
#include "interactions/motion/squash.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "uikit/localisation/locale_service.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/touch_parser_manager.h"

namespace kivo {
namespace {

// Setting the value it already has must not be swallowed: three calls give three notices, in
// order, though only two differ.
TEST(StartScreenState, TellsOfEverySetAlsoOfTheSamePopup) {
  StartScreenState state;
  List<StartScreenPopup> heard;
  state.OnPopupStateChanged.Add(&state, [&](StartScreenPopup popup) { heard.Add(popup); });
  state.SetPopupState(StartScreenPopup::ResetConfirmation);
  state.SetPopupState(StartScreenPopup::ResetConfirmation);
  state.SetPopupState(StartScreenPopup::None);
  EXPECT_THAT(heard, testing::ElementsAre(StartScreenPopup::ResetConfirmation, StartScreenPopup::ResetConfirmation,
                                          StartScreenPopup::None));
  EXPECT_EQ(state.PopupState(), StartScreenPopup::None);
}

TEST(GrowToolVisibility, APopupWithinTheFirstMomentKeepsTheTilesAway) {
  Application::SetPlaying(true);
  const Ref<GrowToolVisibilityController> tiles =
      test::AddObjects("{name: Tiles, GrowToolVisibilityController: {}}")->GetComponent<GrowToolVisibilityController>();
  auto state = std::make_shared<StartScreenState>();
  tiles->Initialize(state);
  using KivoGrowTool::Controller;
  using KivoGrowTool::ControllerState;
  // The popup comes before the tiles have had time to appear. The check one second later shows
  // that the delayed appearance doesn't go ahead behind the popup.
  test::StepSeconds(0.3f);
  state->SetPopupState(StartScreenPopup::ResetConfirmation);
  EXPECT_EQ(Controller::Instance()->State, ControllerState::Hidden);
  test::StepSeconds(1);
  EXPECT_EQ(Controller::Instance()->State, ControllerState::Hidden);
  state->SetPopupState(StartScreenPopup::None);
  // Closing the popup brings the tiles back within the call itself, without another step.
  EXPECT_EQ(Controller::Instance()->State, ControllerState::Visible);
}

/// A start screen with its play button, a keypad gate and the two buttons for grown-ups.
class StartScreen : public testing::Test {
 protected:
  // The gate has only a landscape layout and no key objects, so tests press its keys by id. The
  // gift bubble is a child of the play button and has its own touch area above it.
  void SetUp() override {
    test::AddCamera();
    test::AddObjects(R"(
- {name: Sounds, ResourcePackageGeneral: {}}
- name: Gate
  ParentalLockKeypad:
    _landscapeLayout:
      _root: ./Landscape
      _background: ./Landscape/Panel
      _digits: {_texts: [./Landscape/Panel/D0, ./Landscape/Panel/D1, ./Landscape/Panel/D2, ./Landscape/Panel/D3]}
  children:
    - name: Landscape
      children:
        - name: Panel
          children:
            - {name: D0, TextMesh: {}, GateText: {}}
            - {name: D1, TextMesh: {}, GateText: {}}
            - {name: D2, TextMesh: {}, GateText: {}}
            - {name: D3, TextMesh: {}, GateText: {}}
- name: PlayButton
  CollisionArea: {BoxTestRect: [0, 0, 2, 2]}
  TouchInputParser: {}
  Squash: {}
  PlayButton: {MySaveState: {ignoreSerialize: true}}
  children:
    - {name: Gift, at: [0, 2, -1], CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, TouchInputParser: {},
       StartScreenGiftIcon: {_touchArea: .}}
- name: ForParents
  at: [5, 3]
  CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
  TouchInputParser: {}
  ForParentsStartScreenButton: {MySaveState: {ignoreSerialize: true}}
  children: [{name: Icon}]
)");
    test::Step();
    gate = test::ComponentAt<ParentalLockKeypad>("Gate");
  }

  Ref<ParentalLockKeypad> gate;
};

TEST_F(StartScreen, TheBackKeyQuitsOnlyWhileNoGateIsOpen) {
  // The gate acts on the release of the back key, so both press and release are fed while it
  // shows, and neither may quit.
  gate->Show();
  InputFeed::KeyDown(Key::Escape);
  test::Step();
  InputFeed::KeyUp(Key::Escape);
  test::Step();
  EXPECT_FALSE(Application::IsQuitRequested());
  gate->Hide();
  InputFeed::KeyDown(Key::Escape);
  test::Step();
  // With the gate hidden the press alone is enough to quit; no release is fed.
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(StartScreen, ThePlayButtonIgnoresAFingerThatSlidOff) {
  const Ref<PlayButton> button = PlayButton::GetInstance();
  ASSERT_TRUE(button);
  const Ref<Squash> squash = button->GetObject()->GetComponent<Squash>();
  // Taken before the press, because the button swaps in its own amount while pushed and has to put
  // this one back.
  const Vector2 amount = squash->MaxAmount;
  test::FingerDown(0, {0, 0});
  EXPECT_EQ(squash->State, Squash::StateEnum::Pushed);
  EXPECT_EQ(squash->MaxAmount, StartScreenPress::kPushedAmount);
  // Four units to the side is well outside the box of two, while the finger is still down. The
  // release that follows out there must not count as a press.
  test::FingerMove(0, {4, 0});
  EXPECT_EQ(squash->State, Squash::StateEnum::Recovering) << "it springs back as the finger leaves";
  EXPECT_EQ(squash->MaxAmount, amount);
  test::FingerUp(0);
  EXPECT_FALSE(button->HasBeenPressed());
  // The flag is static, so it is set back at the end; left at true it would make the play button
  // ignore taps in later tests.
  ParentalLock::visible = true;
  test::FingerDown(0, {0, 0});
  test::FingerUp(0);
  EXPECT_FALSE(button->HasBeenPressed());
  ParentalLock::visible = false;
}

// Unlike the other buttons for grown-ups, the update button springs back however the finger leaves it.
TEST_F(StartScreen, TheUpdateButtonSpringsBackWhenLetGoOutside) {
  test::AddObjects(R"(
- name: Update
  at: [-5, 3]
  CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
  TouchInputParser: {}
  Squash: {}
  UpdateAvailableStartScreenButton: {MySaveState: {ignoreSerialize: true}}
)");
  test::Step();
  const Ref<Squash> squash = test::ComponentAt<Squash>("Update");
  const Vector2 amount = squash->MaxAmount;
  test::FingerDown(0, {-5, 3});
  ASSERT_EQ(squash->State, Squash::StateEnum::Pushed);
  // Fed without a step between them, so the button never sees the finger outside and still down.
  // It has to recover from the release alone, unlike the play button's test, where the leaving
  // finger is seen first.
  InputFeed::FingerMove(0, test::OnScreen({-8, 3}));
  InputFeed::FingerUp(0);
  test::Step();
  EXPECT_EQ(squash->State, Squash::StateEnum::Recovering);
  EXPECT_EQ(squash->MaxAmount, amount);
  EXPECT_EQ(gate->CurrentState(), ParentalLockKeypad::State::Hidden) << "a release outside opens no gate";
}

TEST_F(StartScreen, ATapOnTheGiftBubblePressesThePlayButtonOnce) {
  const Ref<PlayButton> button = PlayButton::GetInstance();
  // There is no such controller in this scene, so pressing the play button logs this message. It
  // has to be expected before the tap.
  test::ExpectLog("GrowToolVisibilityController variable not set.");
  test::FingerDown(0, {0, 2});
  // The finger leaves the bubble before it lifts, which would cancel a press on the play button
  // itself.
  test::FingerMove(0, {3, 2});
  test::FingerUp(0);
  EXPECT_TRUE(button->HasBeenPressed()) << "wherever the finger lifts";
  EXPECT_FALSE(test::ComponentAt<Squash>("PlayButton")->IsEnabled());
}

TEST_F(StartScreen, TheForParentsButtonFollowsTheSettingAfterAPause) {
  const Ref<ForParentsStartScreenButton> button = test::ComponentAt<ForParentsStartScreenButton>("ForParents");
  EXPECT_FALSE(button->IsDisabled());
  Settings::SetInt(ForParentsStartScreenButton::kParentsEnabledKey, 0);
  // The button looks at its setting again after a pause, so the change alone isn't enough for the
  // test.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_TRUE(button->IsDisabled());
  EXPECT_FALSE(test::ObjectAt("ForParents/Icon")->ActiveSelf());
  // Being disabled also keeps the touch parser busy, besides hiding the icon.
  EXPECT_TRUE(test::ComponentAt<TouchInputParser>("ForParents")->TouchBusy);
  // Besides testing the way back, this leaves the setting switched on for later tests.
  Settings::SetInt(ForParentsStartScreenButton::kParentsEnabledKey, 1);
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_TRUE(test::ObjectAt("ForParents/Icon")->ActiveSelf());
}

TEST_F(StartScreen, AWrongYearShakesAndTheWorldStaysBlockedUntilTheGateHasGone) {
  test::FingerDown(0, {5, 3});
  test::FingerUp(0);
  ASSERT_EQ(gate->CurrentState(), ParentalLockKeypad::State::Showing);
  EXPECT_TRUE(TouchParserManager::Instance()->BlockAllInputs);
  // The fixture sets no calendar, and 2099 is a wrong year as long as the device's date lies
  // before it. The shake starts by itself here, whereas the keypad's own tests have to call Shake.
  for (const int digit : {2, 0, 9, 9}) gate->OnButtonPressed(digit);
  EXPECT_EQ(gate->CurrentState(), ParentalLockKeypad::State::Shaking);
  test::StepSeconds(gate->_shakeDurationSeconds + 0.1f);
  // After the shake the gate shows again instead of closing, so another year can be tried.
  EXPECT_EQ(gate->CurrentState(), ParentalLockKeypad::State::Showing);
  gate->OnButtonPressed(-2);
  test::StepSeconds(0.3f);
  // Cancelling starts the way out. Touches must stay blocked during it, or a finger could reach
  // the buttons behind a gate that is still on the screen; at 0.6 seconds the gate is hidden and
  // the block is lifted.
  EXPECT_TRUE(TouchParserManager::Instance()->BlockAllInputs);
  test::StepSeconds(0.3f);
  EXPECT_EQ(gate->CurrentState(), ParentalLockKeypad::State::Hidden);
  EXPECT_FALSE(TouchParserManager::Instance()->BlockAllInputs);
}

TEST(SwipeGate, ItsSizeFollowsTheScreen) {
  using Type = DisplayMetricsUtil::ResolutionType;
  // Resolution and pixels both count. At mdpi a width of 600 is small and 601 is medium; at xhdpi
  // and 1920 wide, the height of 1080 or 800 decides between large and medium. The hdpi screen is
  // medium though it has fewer pixels than the small ldpi one.
  const struct {
    Type resolution;
    int width, height;
    ParentalLockSize size;
  } cases[] = {{Type::xhdpi, 1920, 1080, ParentalLockSize::Large}, {Type::xhdpi, 1920, 800, ParentalLockSize::Medium},
               {Type::mdpi, 600, 400, ParentalLockSize::Small},    {Type::mdpi, 601, 400, ParentalLockSize::Medium},
               {Type::hdpi, 320, 240, ParentalLockSize::Medium},   {Type::ldpi, 480, 320, ParentalLockSize::Small}};
  for (const auto& [resolution, width, height, size] : cases) {
    EXPECT_EQ(ParentalLock::SizeFor(resolution, width, height), size) << width << "x" << height;
  }
}

TEST(SwipeGate, OneGateAtATimeAndTheBackKeyClosesItUnlocked) {
  test::AddResource("ParentalLock", "ParentalLock: {}");
  test::AddResource("TwoFingerGestures", "TwoFingerSwipe: {}");
  test::AddResource("localization", "{}");
  int firstCalls = 0;
  int secondCalls = 0;
  // Starts as true, so that the false checked below can only come from the callback.
  bool unlocked = true;
  ParentalLock::Show([&](bool success) {
    ++firstCalls;
    unlocked = success;
  });
  // Asked for before the first gate has had a step, and still turned away. Its callback is dropped
  // and not kept for later, as the zero count shows after the first gate has closed.
  ParentalLock::Show([&](bool) { ++secondCalls; });
  test::Step();
  ASSERT_TRUE(ParentalLock::visible);
  InputFeed::KeyDown(Key::Escape);
  // The gate is still visible 0.2 seconds after the press and gone by 0.6, so the visible flag
  // covers its closing too.
  test::StepSeconds(0.2f);
  EXPECT_TRUE(ParentalLock::visible);
  test::StepSeconds(0.4f);
  EXPECT_FALSE(ParentalLock::visible);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_FALSE(unlocked);
  EXPECT_EQ(secondCalls, 0);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

/// The swipe gate with its resources, and two fingers to swipe with.
class TwoFingers : public testing::Test {
 protected:
  // The resources have to be there before a test calls Show, which builds the gate from them.
  void SetUp() override {
    test::AddCamera();
    test::AddResource("ParentalLock", "ParentalLock: {}");
    test::AddResource("TwoFingerGestures", "TwoFingerSwipe: {}");
    test::AddResource("localization", "{}");
  }

  // A unit vector for each direction, so its negative is the opposite way. Down breaks out to the
  // last return, which gives every path a value. Within the fixture a plain Step means this
  // function, and stepping the scene needs test::Step.
  static Vector2 Step(ParentalLock::Direction direction) {
    switch (direction) {
      case ParentalLock::Direction::Right: return {1, 0};
      case ParentalLock::Direction::Left: return {-1, 0};
      case ParentalLock::Direction::Up: return {0, 1};
      case ParentalLock::Direction::Down: break;
    }
    return {0, -1};
  }

  /// Both fingers go three units the same way, then lift.
  static void Swipe(Vector2 step) {
    InputFeed::FingerDown(0, test::OnScreen({-1, 0}));
    InputFeed::FingerDown(1, test::OnScreen({1, 0}));
    // Both fingers are seen down at their starting places before they move. With a step of (1, 0)
    // they then go from x -1 and 1 to 2 and 4, one unit a frame, and stay two units apart.
    test::Step();
    for (int i = 1; i <= 3; ++i) {
      InputFeed::FingerMove(0, test::OnScreen(Vector2(-1, 0) + step * static_cast<float>(i)));
      InputFeed::FingerMove(1, test::OnScreen(Vector2(1, 0) + step * static_cast<float>(i)));
      test::Step();
    }
    InputFeed::FingerUp(0);
    InputFeed::FingerUp(1);
    test::Step();
  }
};

TEST_F(TwoFingers, ASwipeTheWayTheWordsSayUnlocks) {
  // Empty until the callback runs, which tells a gate that hasn't answered from one that answered
  // false.
  std::optional<bool> unlocked;
  // The finger that opened the gate lifts after it appeared, and closes nothing.
  InputFeed::FingerDown(0, test::OnScreen({0, 0}));
  test::Step();
  ParentalLock::Show([&](bool success) { unlocked = success; });
  test::Step();
  InputFeed::FingerUp(0);
  test::StepSeconds(0.5f);
  ASSERT_TRUE(ParentalLock::visible);
  const Ref<ParentalLock> lock = FindInScene<ParentalLock>();
  // The gate picks its own direction, so the swipe has to follow what it holds instead of a fixed
  // one.
  Swipe(Step(lock->direction));
  test::StepSeconds(0.5f);
  EXPECT_EQ(unlocked, true);
  EXPECT_FALSE(ParentalLock::visible);
}

TEST_F(TwoFingers, TheWordsAreInTheDevicesLanguageAndRightToLeftTheirPiecesGoFromTheRight) {
  // The shipped table, which the bake makes from the same texts as every other.
  // Without the growth tool the device names no language, and the gate speaks the game's.
  LocaleService& locale = LocaleService::Install({{"en", {}}, {"zh-Hans", {}}, {"ar", {}}});
  const auto message = [&](const char* language) {
    locale.SetOverrideLanguage(language);
    ParentalLock::Show([](bool) {});
    test::Step();
    const Ref<ParentalLock> lock = FindInScene<ParentalLock>();
    // Set by hand, because the words depend on the direction the gate picked.
    lock->direction = ParentalLock::Direction::Right;
    const std::string text = lock->Message();
    // The gate is removed and given time to go, since Show turns away a second gate while one is
    // open, and the next language needs its own.
    Destroy(lock->GetObject());
    test::StepSeconds(0.5f);
    return text;
  };
  // Each piece carries its colour in front, and only the direction has the second colour. The
  // order of the pieces belongs to the language: in the Arabic string the verb stands last and the
  // direction in the middle.
  EXPECT_EQ(message("zh-Hans"), "#000000ff用两根手指#05c805ff向右#000000ff滑动");
  EXPECT_EQ(message("ar"), "#000000ffبإصبعين #05c805ffلليمين#000000ff اسحب");
  EXPECT_EQ(message("en"), "#000000ffSwipe #05c805ffright#000000ff with two fingers");
}

TEST_F(TwoFingers, ASwipeTheOtherWayOrATapDoesNot) {
  std::optional<bool> unlocked;
  ParentalLock::Show([&](bool success) { unlocked = success; });
  test::Step();
  const Ref<ParentalLock> lock = FindInScene<ParentalLock>();
  // A swipe the wrong way closes the gate with false; it doesn't wait for another try.
  Swipe(-Step(lock->direction));
  test::StepSeconds(0.5f);
  EXPECT_EQ(unlocked, false);

  // Cleared so that the second false must come from the second gate.
  unlocked.reset();
  ParentalLock::Show([&](bool success) { unlocked = success; });
  test::Step();
  // This finger goes down after the gate appeared, so its release closes the gate, unlike the
  // release of the finger that opened it.
  test::FingerDown(0, {0, 0});
  test::FingerUp(0);
  test::StepSeconds(0.5f);
  EXPECT_EQ(unlocked, false);
}

}  // namespace
}  // namespace kivo
