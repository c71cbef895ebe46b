/*
 * Checks a machine whose effects are separate event objects. Most tests run one event directly,
 * with a first flag for on or off and a second for doing it at once, and then read the needle,
 * lamp or shadow. The two warning events share a single lamp, so what one leaves behind is what
 * the next one finds. The last test goes through the knobs and the door instead.
 */
#include <gtest/gtest.h>

#include "core/containers/container.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "puzzles/haunted_house/haunted_house_slime_machine.h"
#include "render/lighting/scene_lamp.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

/// A machine with a dial, a warning lamp, an empty box for the mask with its shadow, two knobs and a door.
class SlimeMachineTest : public test::PropFixture {
 protected:
  SlimeMachineTest() {
    test::AddObjects(R"(
- {name: Needle}
- {name: Lamp, at: [4, 4], SceneLamp: {Tappable: {Enabled: true}}}
- {name: Box, at: [-4, -3], CollisionArea: {}, Container: {ContainerArea: .}}
- {name: Shadow}
- {name: K0, at: [-2, 0], EffectObject: {Tappable: {Enabled: true}}}
- {name: K1, at: [2, 0], EffectObject: {Tappable: {Enabled: true}}}
- {name: Door, at: [0, 3], EffectObject: {Tappable: {Enabled: true}}}
- name: Machine
  CollisionArea: {}
  HauntedHouseSlimeMachine:
    DepthSorting: {SortingType: Base, SortArea: .}
    knobs: [../K0, ../K1]
    solutionKnobStates: [On, Off]
    door: ../Door
    container: ../Box
    setProgressDialEvent: {startLocalEulerZ: 60, targetLocalEulerZ: -60, minToMaxTime: 2, dial: ../Needle}
    warningLightSlowBlinkEvent: {lamp: ../Lamp, blinkLength: 0.5}
    warningLightGlowEvent: {lamp: ../Lamp, blinkLength: -1}
    activateSlimeMask: {InactiveSlimeMaskMeshObject: ../Shadow}
)");
    machine_ = test::ComponentAt<HauntedHouseSlimeMachine>("Machine");
    test::Step();
  }
  // Brings an angle given as 0 to 360 into the range around zero in which the dial's ends are
  // written: 300 becomes -60, and 60 stays as it is.
  static float Angle() {
    const float z = test::ObjectAt("Needle")->LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  static bool LampOn() { return test::ComponentAt<SceneLamp>("Lamp")->Tappable.IsOn(); }
  Ref<HauntedHouseSlimeMachine> machine_;
};

TEST_F(SlimeMachineTest, ADialReachesItsTargetInItsTimeAndGoesBackInASecond) {
  machine_->setProgressDialEvent.Run(true, false);
  // Half of the two seconds brings the needle halfway from 60 to -60, which is 0.
  test::StepSeconds(1);
  EXPECT_NEAR(Angle(), 0, 2);
  test::StepSeconds(1.1f);
  EXPECT_NEAR(Angle(), -60, 0.5f);
  machine_->setProgressDialEvent.Run(false, false);
  // The way back takes one second whatever minToMaxTime says, so 0 is already reached after half a
  // second.
  test::StepSeconds(0.5f);
  EXPECT_NEAR(Angle(), 0, 2);
  test::StepSeconds(0.6f);
  EXPECT_NEAR(Angle(), 60, 0.5f);
  // Run instantly, it is at its end at once.
  machine_->setProgressDialEvent.Run(true, true);
  test::Step();
  EXPECT_NEAR(Angle(), -60, 0.5f);
}

TEST_F(SlimeMachineTest, ABlinkingLightTogglesUntilSwitchedOffAndTheSteadyOneEndsIt) {
  machine_->warningLightSlowBlinkEvent.Run(true, false);
  // Read after the start rather than assumed. One blink length of 0.5 seconds fits into the next
  // 0.55, so the lamp must then differ from this.
  const bool first = LampOn();
  test::StepSeconds(0.55f);
  EXPECT_NE(LampOn(), first);
  machine_->warningLightSlowBlinkEvent.Run(false, false);
  // Stopping the blink leaves the lamp in whichever state it had, so that state is noted and
  // compared later.
  const bool left = LampOn();
  test::StepSeconds(1.2f);
  EXPECT_EQ(LampOn(), left);
  machine_->warningLightGlowEvent.Run(true, false);
  EXPECT_TRUE(LampOn());
  // Unlike the blink, the steady light does put the lamp out when it is switched off.
  machine_->warningLightGlowEvent.Run(false, false);
  EXPECT_FALSE(LampOn());
}

TEST_F(SlimeMachineTest, SetAtOnceABlinkingLightComesOnSteadyAndGoesOff) {
  machine_->warningLightSlowBlinkEvent.Run(true, true);
  EXPECT_TRUE(LampOn());
  test::StepSeconds(1.2f);
  EXPECT_TRUE(LampOn());
  // Done at once, switching off also darkens the lamp, where the gradual form would leave it as it
  // stood.
  machine_->warningLightSlowBlinkEvent.Run(false, true);
  EXPECT_FALSE(LampOn());
}

TEST_F(SlimeMachineTest, WithoutAMaskTheShadowHidesEitherWay) {
  machine_->activateSlimeMask.Run(true, false);
  EXPECT_FALSE(test::ObjectAt("Shadow")->ActiveSelf());
  // Shown again by hand so that the second run has something to hide.
  test::ObjectAt("Shadow")->SetActive(true);
  machine_->activateSlimeMask.Run(false, true);
  EXPECT_FALSE(test::ObjectAt("Shadow")->ActiveSelf());
}

TEST_F(SlimeMachineTest, TheKnobsOpenTheDoorOnceAndOneTurnedAwayShutsIt) {
  // K1 is already Off as the solution asks, so turning K0 On is enough to open the door.
  test::ComponentAt<EffectObject>("K0")->Tappable.TurnOn();
  test::Step();
  EXPECT_TRUE(machine_->door->Tappable.IsOn());
  test::ComponentAt<EffectObject>("K1")->Tappable.TurnOn();
  test::Step();
  EXPECT_FALSE(machine_->door->Tappable.IsOn());
  // An unknown request type runs nothing and says so.
  test::ExpectLog("hasn't been properly implemented yet!");
  EXPECT_EQ(machine_->GetEventFromEventType(static_cast<HauntedHouseSlimeMachine::EventType>(42)), nullptr);
}

}  // namespace
}  // namespace kivo
