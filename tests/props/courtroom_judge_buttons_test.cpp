/*
 * Tests that a verdict button darkens the room, lights its own lamp, and after a while puts the
 * lamps back. The tests press a button through OnTap and compare the five lamps as one string.
 * What they guard is the remembered state: it is taken at the first press, kept through a second
 * one, and given back either by the timer or by a save.
 */
#include "props/rides/office/courtroom_judge_buttons.h"

#include <gtest/gtest.h>

#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "render/lighting/scene_lamp.h"
#include "scenes/world/zell_serialization.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt;

/// A bench without a TV, two room lamps on and one off, and the two verdict lamps.
class JudgeButtons : public test::PropFixture {
 protected:
  JudgeButtons() {
    test::AddObjects(R"(
name: Court
children:
  - {name: LampA, SceneLamp: {Tappable: {Enabled: true, State: On}}}
  - {name: LampB, SceneLamp: {Tappable: {Enabled: true, State: On}}}
  - {name: LampC, SceneLamp: {Tappable: {Enabled: true, State: Off}}}
  - {name: Red, CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}}
  - {name: Blue, CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}}}
  - {name: LampRed, EffectObject: {Tappable: {Enabled: true, State: Off}}}
  - {name: LampBlue, EffectObject: {Tappable: {Enabled: true, State: Off}}}
  - name: Bench
    CourtroomJudgeButtons: {ButtonRed: ../Red, ButtonBlue: ../Blue, LampRed: ../LampRed, LampBlue: ../LampBlue}
)");
    judge = ComponentAt<CourtroomJudgeButtons>("Court/Bench");
    test::Step(2);
  }

  Ref<CourtroomJudgeButtons> judge;
};

// Room lamps are SceneLamps and verdict lamps EffectObjects, so the second lookup is reached only
// where the first finds nothing.
bool On(const char* name) {
  if (const Ref<SceneLamp> lamp = ComponentAt<SceneLamp>(name)) return lamp->Tappable.IsOn();
  return ComponentAt<EffectObject>(name)->Tappable.IsOn();
}

// One digit for each lamp, in the order A, B, C, red, blue: "11000" is the room as built, "00010"
// a red verdict.
std::string States() {
  std::string states;
  for (const char* name : {"Court/LampA", "Court/LampB", "Court/LampC", "Court/LampRed", "Court/LampBlue"})
    states += On(name) ? '1' : '0';
  return states;
}

TEST_F(JudgeButtons, AVerdictDarkensTheRoomAndTheLampsComeBackAsTheyWereBeforeTheFirstPress) {
  ComponentAt<EffectObject>("Court/Red")->StatelessTappable.OnTap();
  EXPECT_EQ(States(), "00010");
  test::StepSeconds(1);
  // Blue during red: the red lamp goes off, and the lamps from before the first press are kept.
  ComponentAt<EffectObject>("Court/Blue")->StatelessTappable.OnTap();
  EXPECT_EQ(States(), "00001");
  // The second press starts the time anew: 5.5 seconds after red, blue is still lit, and it ends
  // between 4.5 and 5.5 seconds after its own press.
  test::StepSeconds(4.5f);
  EXPECT_EQ(States(), "00001");
  test::StepSeconds(1);
  // LampC was off before the verdict and stays off: the lamps are given back as they were, not all
  // switched on.
  EXPECT_EQ(States(), "11000");
  EXPECT_FALSE(judge->hasChangedLamps);
}

TEST_F(JudgeButtons, ASaveDuringAVerdictStoresTheLampsAsTheyWereBeforeIt) {
  ComponentAt<EffectObject>("Court/Red")->StatelessTappable.OnTap();
  // The save ends the verdict at once, so the lamps are already back when the world is stored.
  ZellSerialization::GoingToSaveWorld(true);
  EXPECT_EQ(States(), "11000");
  // The verdict's timer runs out with nothing left to restore.
  test::StepSeconds(6);
  EXPECT_EQ(States(), "11000");
}

}  // namespace
}  // namespace kivo
