/*
 * Runs a keypad gate, built from a scene text, through key ids, screen fingers, the back key and a
 * resize, and checks its state, its digit slots and where its panel stands. The fixture builds the
 * scene for each test, hooks a listener onto the gate's object and steps once before the test body
 * runs. A test then opens the gate, which clears the slots before it shows, and enters digits
 * either straight through the gate's button handler or by touching the One key. Outcomes are read
 * back from the gate, from the listener's record or from the texts in the selected layout.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "frontend/gates/gate_key.h"
#include "frontend/gates/gate_text.h"
#include "frontend/gates/parental_lock_keypad.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using State = ParentalLockKeypad::State;

/// Remembers every change of the gate, and what the keys were like at that moment.
class Listener : public Component, public ParentalLockKeypad::IStateChangeListener {
 public:
  void ParentalLockAfterStateChange(State from, State to) override {
    changes.Add({from, to});
    // Read inside the callback, because the order of switching the keys off and telling the
    // listener can't be seen afterwards. An unset key counts as not enabled.
    keysEnabledAtChange.Add(key && key->IsEnabled());
  }
  List<std::pair<State, State>> changes;
  List<bool> keysEnabledAtChange;
  Ref<GateKey> key;
};

// The landscape panel rests at y 1.5 with its One key at (-2, -1) inside it, so a finger at (-2,
// 0.5) hits that key. The tests rely on both numbers, so moving the panel or the key means
// changing them too.
constexpr const char* kGate = R"(
name: Gate
AudioSource: {PlayOnAwake: false}
ParentalLockKeypad:
  _shakeDurationSeconds: 0.5
  _landscapeLayout:
    _root: ./Landscape
    _canvas: ./Landscape
    _background: ./Landscape/Panel
    _backgroundSize: [8, 6]
    _cancel: {_button: ./Landscape/Panel/Cancel, _id: -2}
    _digits: {_texts: [./Landscape/Panel/D0, ./Landscape/Panel/D1, ./Landscape/Panel/D2, ./Landscape/Panel/D3]}
    _keypad: {_buttons: [{_button: ./Landscape/Panel/One, _id: One}]}
  _portraitLayout:
    _root: ./Portrait
    _canvas: ./Portrait
    _background: ./Portrait/Panel
    _digits: {_texts: [./Portrait/Panel/D0, ./Portrait/Panel/D1, ./Portrait/Panel/D2, ./Portrait/Panel/D3]}
    _keypad: {_buttons: [{_button: ./Portrait/Panel/One, _id: One}]}
children:
  - name: Landscape
    GateCanvas: {}
    children:
      - name: Panel
        at: [0, 1.5, 0]
        children:
          - {name: D0, TextMesh: {}, GateText: {}}
          - {name: D1, TextMesh: {}, GateText: {}}
          - {name: D2, TextMesh: {}, GateText: {}}
          - {name: D3, TextMesh: {}, GateText: {}}
          - {name: One, at: [-2, -1], CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, GateKey: {target: /Gate, argument: "1"}}
          - {name: Cancel, at: [2, -1], CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, GateKey: {target: /Gate, argument: "-2"}}
  - name: Portrait
    GateCanvas: {}
    children:
      - name: Panel
        at: [0, -0.5, 0]
        children:
          - {name: D0, TextMesh: {}, GateText: {}}
          - {name: D1, TextMesh: {}, GateText: {}}
          - {name: D2, TextMesh: {}, GateText: {}}
          - {name: D3, TextMesh: {}, GateText: {}}
          - {name: One, CollisionArea: {BoxTestRect: [0, 0, 1, 1]}, GateKey: {target: /Gate, argument: "1"}}
)";

class Keypad : public testing::Test {
 protected:
  void SetUp() override {
    test::AddCamera();
    // 2026 in the device's calendar.
    Time::SetCalendar(std::chrono::sys_days(std::chrono::year(2026) / 6 / 15));
    gate = test::AddObjects(kGate)->GetComponent<ParentalLockKeypad>();
    listener = gate->GetObject()->AddComponent<Listener>();
    // The key is set before the listener is registered, so that no recorded change sees it unset.
    listener->key = test::ComponentAt<GateKey>("Gate/Landscape/Panel/One");
    gate->_buttonTappedClip = MakeAsset<AudioClip>();
    gate->SetStateChangeListener(listener);
    test::Step();
  }

  void Open() {
    gate->ResetDigits();
    gate->Show();
  }

  void Type(std::string_view digits) {
    // A digit's id is its own value: '7' - '0' gives 7. Only digits belong in the text, since '-'
    // would give 45 - 48 = -3 rather than the -1 of the delete key.
    for (const char digit : digits) gate->OnButtonPressed(digit - '0');
  }

  // Joins the slot texts in layout order, where an empty slot reads as an underscore: after 1 and
  // 8 the result is "18__".
  std::string Slots() const {
    std::string shown;
    for (const Ref<GateText>& slot : gate->SelectedLayout()._digits._texts) shown += slot->Text();
    return shown;
  }

  Ref<ParentalLockKeypad> gate;
  Ref<Listener> listener;
};

// The cases stand on both edges of the accepted ages. With the calendar in 2026, 2008 gives 18 and
// passes while 2009 gives 17 and fails; 1927 gives 99 and passes while 1926 gives 100 and fails.
// 2030 would be a negative age.
TEST_F(Keypad, OnlyGrownUpsGetThrough) {
  const struct {
    const char* year;
    State outcome;
  } cases[] = {{"2008", State::Success}, {"1927", State::Success}, {"1990", State::Success},
               {"2009", State::Failure}, {"1926", State::Failure}, {"2030", State::Failure}};
  for (const auto& [year, outcome] : cases) {
    // There is no Hide between rounds, so opening must also work straight from Success and from
    // Failure.
    Open();
    Type(year);
    EXPECT_EQ(Slots(), year);
    EXPECT_EQ(gate->CurrentState(), outcome) << year;
  }
}

TEST_F(Keypad, TheListenerHearsOfTheAnswerWithTheKeysAlreadyOff) {
  Open();
  EXPECT_TRUE(listener->key->IsEnabled());
  Type("199");
  // Three digits decide nothing, so the newest change is still the opening. The fourth digit
  // brings the answer within the same call, without a step.
  EXPECT_EQ(listener->changes.back(), std::pair(State::Hidden, State::Showing));
  Type("0");
  EXPECT_EQ(listener->changes.back(), std::pair(State::Showing, State::Success));
  EXPECT_FALSE(listener->keysEnabledAtChange.back());
  // Nothing is taken outside Showing.
  gate->OnButtonPressed(-1);
  EXPECT_EQ(Slots(), "1990");
}

TEST_F(Keypad, DeleteStepsBackAndStopsAtTheFirstSlot) {
  Open();
  gate->OnButtonPressed(-1);
  // Deleting with nothing entered leaves four empty slots instead of moving before the first one.
  // Later, 1 and 9, a delete and an 8 give "18__", which shows that the freed slot is the next to
  // be filled.
  EXPECT_EQ(Slots(), "____");
  EXPECT_FLOAT_EQ(gate->GetObject()->GetComponent<AudioSource>()->Pitch, 0.7f);
  Type("19");
  gate->OnButtonPressed(-1);
  Type("8");
  EXPECT_EQ(Slots(), "18__");
  EXPECT_FLOAT_EQ(gate->GetObject()->GetComponent<AudioSource>()->Pitch, 1.4f);
}

TEST_F(Keypad, AShakeEndsExactlyWhereThePanelStood) {
  Open();
  const Ref<GameObject> panel = test::ObjectAt("Gate/Landscape/Panel");
  const Vector3 before = panel->LocalPosition();
  Type("2020");
  ASSERT_EQ(gate->CurrentState(), State::Failure);
  // Failure alone doesn't shake in this scene, so the test starts it. The shake lasts 0.5 seconds:
  // 0.25 lands in the middle of it and a further 0.4 goes past its end.
  gate->Shake();
  test::StepSeconds(0.25f);
  EXPECT_EQ(gate->CurrentState(), State::Shaking);
  EXPECT_NE(panel->LocalPosition().x, before.x);
  test::StepSeconds(0.4f);
  EXPECT_EQ(gate->CurrentState(), State::ShakingFinished);
  // Compared exactly and not nearly, because a small rest left by each shake would add up over
  // several wrong answers.
  EXPECT_EQ(panel->LocalPosition(), before);
}

TEST_F(Keypad, TheBackKeyCancelsWhenItIsLetGo) {
  Open();
  // Press and release get a step each, so that the state between them can be checked.
  InputFeed::KeyDown(Key::Escape);
  test::Step();
  EXPECT_EQ(gate->CurrentState(), State::Showing);
  InputFeed::KeyUp(Key::Escape);
  test::Step();
  EXPECT_EQ(gate->CurrentState(), State::Cancelled);
}

TEST_F(Keypad, KeysAnswerFingersOnlyWhileTheGateShows) {
  // Clears the slots without showing the gate, so the tap that follows meets a hidden gate with
  // empty slots.
  gate->ResetDigits();
  test::FingerDown(0, {-2, 0.5f});
  test::FingerUp(0);
  EXPECT_EQ(Slots(), "____");
  Open();
  test::FingerDown(0, {-2, 0.5f});
  test::FingerUp(0);
  EXPECT_EQ(Slots(), "1___");
  // A finger that slides off before it lifts presses nothing.
  test::FingerDown(0, {-2, 0.5f});
  // Two units to the right is outside the key's box, which is one unit wide.
  test::FingerMove(0, {0, 0.5f});
  test::FingerUp(0);
  EXPECT_EQ(Slots(), "1___");
}

TEST_F(Keypad, TheEntryComesBackToItsRestingPlaceAfterTheScreenChangedWhileHidden) {
  const Ref<GameObject> panel = test::ObjectAt("Gate/Landscape/Panel");
  Open();
  gate->TransitionInLandscape();
  test::StepSeconds(1.2f);
  EXPECT_NEAR(panel->Position().y, 1.5f, 0.01f);
  // The gate is hidden by the callback that runs once the panel has left, so reaching Hidden also
  // shows that the callback was called.
  gate->TransitionOutLandscape([this] { gate->Hide(); });
  test::StepSeconds(0.6f);
  ASSERT_EQ(gate->CurrentState(), State::Hidden);
  // Resized while hidden: the next opening finds the panel parked off screen, which is not where it rests.
  Screen::SetSize(1600, 1000);
  test::Step();
  // Two openings, because a resting place wrongly taken from the parked panel could also spoil the
  // opening after it.
  for (int opening = 0; opening < 2; ++opening) {
    Open();
    gate->TransitionInLandscape();
    test::StepSeconds(1.2f);
    EXPECT_NEAR(panel->Position().y, 1.5f, 0.01f) << "opening " << opening;
    gate->TransitionOutLandscape([this] { gate->Hide(); });
    test::StepSeconds(0.6f);
  }
}

}  // namespace
}  // namespace kivo
