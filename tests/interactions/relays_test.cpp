/*
 * Wires props together with relay components and checks which of them react, in what order and
 * after what delay. Most tests compare a transcript: Lamp builds a prop that writes its on and off
 * events to a shared list, and Heard returns that list as text and empties it. Targets and
 * switches are assigned in code after the objects are built, so a Step, or switching the component
 * off and on, comes before the events under test.
 */
#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "interactions/prop_fixture.h"
#include "interactions/relays/multi_tap_reciever.h"
#include "interactions/relays/remote_stateless_tapper.h"
#include "interactions/relays/remote_switch_or.h"
#include "interactions/relays/remote_tapper.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/world/zell_serialization.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;
using StateEnum = TappableObject::StateEnum;
using TapEventType = RemoteTapper::TapEventType;

class Relays : public test::PropFixture {
 protected:
  /// A lamp off to the side, where taps on the switch do not reach it.
  Ref<EffectObject> Lamp(const std::string& name, std::string_view components = "") {
    // The counter sets lamps 2 apart along x. Extra components are pasted straight behind
    // EffectObject, so that text has to begin with a comma.
    const auto lamp = test::AddObjects(fmt::format("{{name: {}, at: [{}, 3], EffectObject: {{Tappable: {{Enabled: "
                                                   "true}}}}{}}}",
                                                   name, 2 * lamps_++, components))
                          ->GetComponent<EffectObject>();
    // The name is captured by copy because the handler runs long after Lamp has returned and its
    // parameter is gone.
    lamp->Tappable.OnTurnedOn.Add(&*lamp, [this, name](bool silently, bool remotely) {
      heard_.Add(fmt::format("{} on{}{}", name, silently ? " silently" : "", remotely ? " remotely" : ""));
    });
    lamp->Tappable.OnTurnedOff.Add(&*lamp, [this, name](bool silently, bool remotely) {
      heard_.Add(fmt::format("{} off{}{}", name, silently ? " silently" : "", remotely ? " remotely" : ""));
    });
    return lamp;
  }

  static RemoteTapper::RemoteTappable Target(const Ref<EffectObject>& lamp, TapEventType event) {
    RemoteTapper::RemoteTappable target{lamp->GetObject(), event};
    target.Init();
    return target;
  }

  // The exchange leaves an empty list behind, so a call covers just the events since the previous
  // one. Tests also call it bare to drop what setup produced.
  std::string Heard() { return Join(std::exchange(heard_, {}), ", "); }

 private:
  List<std::string> heard_;
  int lamps_ = 0;
};

TEST_F(Relays, ARelayGoesOneTapperFurtherThanTheTouchAndNoMore) {
  const auto first = Lamp("First", ", RemoteTapper: {}");
  const auto second = Lamp("Second", ", RemoteTapper: {}");
  const auto third = Lamp("Third", ", RemoteTapper: {}");
  const auto plain = Lamp("Plain");
  first->GetComponent<RemoteTapper>()->effectObjects = {Target(second, TapEventType::SetSameAsThis),
                                                        Target(plain, TapEventType::SetOppositeAsThis)};
  second->GetComponent<RemoteTapper>()->effectObjects = {Target(third, TapEventType::SetSameAsThis)};
  third->GetComponent<RemoteTapper>()->effectObjects = {Target(first, TapEventType::SetOppositeAsThis)};
  Step();
  Heard();
  first->Tappable.SwitchState();
  Step(3);
  // Second's tapper passes on a remote event, and Third has a tapper of its own.
  EXPECT_EQ(Heard(), "First on, Second on remotely, Plain off remotely");
  // The same rule from the other end: Third turns First off, and First's tapper passes that on.
  // Second is skipped for having a tapper, while Plain gets the opposite of off and goes on.
  third->Tappable.SwitchState();
  Step(2);
  EXPECT_EQ(Heard(), "Third on, First off remotely, Plain on remotely");
}

TEST_F(Relays, StateConditionsAreThoseOfTheLastEventWhenTheReactionRuns) {
  const auto button = Lamp("Button", ", RemoteTapper: {randomDelay: [0.5, 0.5]}");
  const auto whenOn = Lamp("WhenOn");
  const auto whenOff = Lamp("WhenOff");
  // Equal bounds fix the random delay at 0.5. Both reactions run after the button is off again, so
  // the condition for WhenOn fails twice and it never appears in the transcript.
  button->GetComponent<RemoteTapper>()->effectObjects = {Target(whenOn, TapEventType::SetOppositeAsThisWhenThisStateOn),
                                                         Target(whenOff, TapEventType::SetSameAsThisWhenThisStateOff)};
  Step();
  Heard();
  button->Tappable.TurnOn();
  button->Tappable.TurnOff();
  EXPECT_EQ(Heard(), "Button on, Button off");
  StepSeconds(0.45f);
  EXPECT_EQ(Heard(), "");
  StepSeconds(0.1f);
  // Both reactions see the tapper Off: the first applies On, the second Off.
  EXPECT_EQ(Heard(), "WhenOff on remotely, WhenOff off remotely");
}

TEST_F(Relays, StatelessReactionsAlternateStartingWithOn) {
  const auto bell = Lamp("Bell", ", RemoteTapper: {Type: OnStatelessTap, PlayEffectsIfAny: false}");
  const auto target = Lamp("Target");
  bell->StatelessTappable.Enabled = true;
  bell->GetComponent<RemoteTapper>()->effectObjects = {Target(target, TapEventType::SetSameAsThis)};
  Step();
  Heard();
  for (int i = 0; i < 3; ++i) {
    // Calls the reaction directly, without a tap. A stateless tap has no on or off to copy, so the
    // tapper alternates by itself, and with PlayEffectsIfAny false the target is switched
    // silently.
    bell->GetComponent<RemoteTapper>()->OnStatelessTappedDelayed();
    Step();
  }
  EXPECT_EQ(Heard(), "Target on silently remotely, Target off silently remotely, Target on silently remotely");
}

TEST_F(Relays, ARequiredPropThatIsOffHoldsEverythingBackAndLocksTheSwitch) {
  const auto power = Lamp("Power");
  const auto button = test::AddObjects(
                          "{name: Button, CollisionArea: {}, TouchInputParser: {}, EffectObject: {Tappable: {Enabled: "
                          "true}}, RemoteTapper: {}}")
                          ->GetComponent<EffectObject>();
  const auto lamp = Lamp("Lamp");
  const auto tapper = button->GetComponent<RemoteTapper>();
  tapper->TappablesRequiredToBeStateOn.Add(power);
  tapper->effectObjects = {Target(lamp, TapEventType::SetSameAsThis)};
  Step();
  Heard();
  button->Tappable.TurnOn();
  Step(3);
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(button->GetComponent<TouchInputParser>()->TouchBusy);
  // The held-back reaction is not lost: turning the power on lets the lamp follow the button,
  // which has been on all along, and frees its touch parser. The button's own events are missing
  // from the transcript because Lamp did not build it.
  power->Tappable.TurnOn();
  Step(2);
  EXPECT_EQ(Heard(), "Power on, Lamp on remotely");
  EXPECT_FALSE(button->GetComponent<TouchInputParser>()->TouchBusy);
}

TEST_F(Relays, AnOrGateFollowsAnySwitchAndLeavesATargetAlreadyThere) {
  const auto a = Lamp("A");
  const auto b = Lamp("B");
  const auto porch = Lamp("Porch");
  const auto gate =
      test::AddObjects("{name: Gate, RemoteSwitchOr: {stateToCheckFor: Off}}")->GetComponent<RemoteSwitchOr>();
  gate->TappableToTrigger = porch;
  gate->tapSwitches = {{a}, {b}};
  a->Tappable.TurnOn(true);
  b->Tappable.TurnOn(true);
  porch->Tappable.TurnOff(true);
  Heard();
  // The gate looks for a switch that is off and wants the porch on if it finds one. Both are on
  // here, so it wants the porch off, which it already is, and no event follows. Later a going off
  // turns the porch on, and b going off changes nothing.
  Step();
  EXPECT_EQ(Heard(), "") << "no switch is off, and the porch is off already";
  a->Tappable.TurnOff();
  EXPECT_EQ(Heard(), "A off, Porch on remotely");
  b->Tappable.TurnOff();
  EXPECT_EQ(Heard(), "B off");

  // No switches at all: nothing matches.
  const auto lonely = test::AddObjects("{name: Lonely, RemoteSwitchOr: {}}")->GetComponent<RemoteSwitchOr>();
  lonely->TappableToTrigger = porch;
  Step();
  EXPECT_EQ(Heard(), "Porch off remotely");
}

TEST_F(Relays, ACollectorIsOnWithTheFirstWatchedPropAndOffWithTheLast) {
  const auto a = Lamp("A");
  const auto b = Lamp("B");
  const auto sign = Lamp("Sign");
  const auto collector = test::AddObjects("{name: Collector, MultiTapReciever: {}}")->GetComponent<MultiTapReciever>();
  collector->effectObjects = {a, b};
  collector->tapTarget = sign;
  // Enabling again makes the collector start over with the props and target assigned above.
  collector->SetEnabled(false);
  collector->SetEnabled(true);
  a->Tappable.TurnOn();
  b->Tappable.TurnOn();
  a->Tappable.TurnOff();
  b->Tappable.TurnOff();
  EXPECT_EQ(Heard(), "A on, Sign on, B on, A off, B off, Sign off");
}

TEST_F(Relays, ADoorbellRingsTheBellUpstairsOnceAfterItsDelay) {
  const auto upstairs = test::AddObjects(
                            "{name: Upstairs, at: [8, 0], EffectObject: {StatelessTappable: {Enabled: true, "
                            "TouchLockResetType: None}}}")
                            ->GetComponent<EffectObject>();
  // The button names its target by scene and ID, not by reference, so this entry has to carry the
  // same pair, Home and 7.
  ZellSerialization::Instance()->ComponentContainersInPlay.Add(IDcomponent("Home", 7), upstairs);
  const auto button =
      test::AddObjects(
          "{name: Button, EffectObject: {StatelessTappable: {Enabled: true, TouchLockResetType: None}}, "
          "RemoteStatelessTapper: {target: {OriginalScene: Home, SceneID: 7}, delay: 2}}")
          ->GetComponent<EffectObject>();
  int rung = 0;
  upstairs->StatelessTappable.OnTapped.Add(&*upstairs, [&] { ++rung; });
  Step();
  button->StatelessTappable.OnTap();
  Step();
  EXPECT_EQ(rung, 0) << "not found before the world is loaded";

  ZellSerialization::Instance()->OnLoadedAll();
  button->StatelessTappable.OnTap();
  // Counted from the tap before this, the second tap comes at 1.0 and the checks at 1.9, 2.1 and
  // 3.1. One ring by 2.1 shows the second tap did not restart the delay, and none by 3.1 shows it
  // was not queued for 3.0.
  StepSeconds(1);
  button->StatelessTappable.OnTap();
  StepSeconds(0.9f);
  EXPECT_EQ(rung, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(rung, 1);
  StepSeconds(1);
  EXPECT_EQ(rung, 1) << "the tap during the delay was not passed on";
}

}  // namespace
}  // namespace kivo
