#include <gtest/gtest.h>

#include "core/dragging/draggable.h"
#include "core/items/test_items.h"
#include "interactions/prop_fixture.h"
#include "interactions/relays/remote_controlled.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animator.h"
#include "render/lighting/scene_lighting.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class SceneObjects : public test::PropFixture {
 protected:
  static Ref<SceneObject> Curtain(std::string_view fields = "") {
    const auto prop = AddProp("Curtain", fmt::format("SceneObject: {{Tappable: {{Enabled: true}}{}}}", fields))
                          ->GetComponent<SceneObject>();
    Step();
    return prop;
  }
};

TEST_F(SceneObjects, OnlyAHoldShorterThanTheLimitIsATap) {
  const auto curtain = Curtain();
  // The release comes one frame after the last held one.
  for (const auto& [held, switches] : {std::pair{10, true}, {11, false}, {0, true}}) {
    const bool before = curtain->Tappable.IsOn();
    Tap(held);
    EXPECT_EQ(curtain->Tappable.IsOn() != before, switches) << held;
  }
}

TEST_F(SceneObjects, AFingerThatSlidOffDoesNotSpoilTheNextTap) {
  const auto curtain = Curtain();
  test::FingerDown(0, {0, 0});
  test::FingerMove(0, {3, 0});
  Step(30);
  test::FingerUp(0);
  EXPECT_FALSE(curtain->Tappable.IsOn());
  Tap();
  EXPECT_TRUE(curtain->Tappable.IsOn());
}

TEST_F(SceneObjects, ADraggedCurtainReleasedAwayFromItsAreaStillTaps) {
  const auto curtain = Curtain(", Drag: {Enabled: true}");
  test::FingerDown(0, {0, 0});
  test::FingerMove(0, {3, 0});
  test::FingerUp(0);
  EXPECT_TRUE(curtain->Tappable.IsOn());
}

TEST_F(SceneObjects, ARemoteControlledPropIgnoresTapsAndSaysSoWhenItCannotSwitch) {
  const auto seat = Curtain(", RemoteControl: {Enabled: true}");
  Tap();
  EXPECT_FALSE(seat->Tappable.IsOn());

  test::ExpectLog("Curtain is remote controlled but it's tappable is disabled!");
  AddProp("Curtain", "SceneObject: {RemoteControl: {Enabled: true}}");
}

TEST_F(SceneObjects, ASeatWithoutASwitchRaisesOnTheFirstCharacter) {
  const auto item = test::AddObjects("{name: Box, EffectObject: {}}")->GetComponent<EffectObject>();
  RemoteControlled remote;
  remote.Awake(item);
  EXPECT_THROW(remote.GetTappableObject(), std::exception);
}

TEST_F(SceneObjects, OneTapOfAnEffectObjectWorksEachOfItsTapBehaviours) {
  Animation("steps", 4);
  const auto prop = AddProp("Prop",
                            "EffectObject: {Tappable: {Enabled: true}, StepTappable: {Enabled: true, Animator: ./Art, "
                            "Animation: steps}, StatelessTappable: {Enabled: true, TouchLockResetType: None}}")
                        ->GetComponent<EffectObject>();
  int rung = 0;
  prop->StatelessTappable.OnTapped.Add(&*prop, [&] { ++rung; });
  Step();
  Tap();
  EXPECT_TRUE(prop->Tappable.IsOn());
  EXPECT_EQ(prop->StepTappable.CurrentFrame, 1);
  EXPECT_EQ(rung, 1);
}

TEST_F(SceneObjects, AnEffectObjectsLightFollowsItsSwitchBeforeTheSwitchIsHeardOrSeen) {
  Animation("toggle", 6);
  // Lights are seen only in a scene that is lit.
  test::AddObjects("{name: Lighting, SceneLighting: {}}");
  const auto lamp =
      AddProp("Lamp",
              "EffectObject: {LightComponent: {Enabled: true}, Tappable: {Enabled: true, Animator: ./Art, "
              "ToggleAnimation: toggle, TurnOnSound: {Enabled: true, AudioClips: [one]}, "
              "TurnOffSound: {Enabled: true, AudioClips: [one]}}}")
          ->GetComponent<EffectObject>();
  Step();
  List<std::string> seen;
  const auto note = [&](std::string_view when) {
    return [&, when = std::string(when)](bool, bool) {
      seen.Add(
          fmt::format("{}: light {}, sound {}, animation {}", when, lamp->LightComponent.isTurnedOn ? "on" : "off",
                      lamp->Tappable.TurnOnSound.IsPlaying() || lamp->Tappable.TurnOffSound.IsPlaying() ? "on" : "off",
                      lamp->Tappable.Animator->IsPlaying ? "on" : "off"));
    };
  };
  lamp->Tappable.PreTurnedOn.Add(&*lamp, note("turning on"));
  lamp->Tappable.PreTurnedOff.Add(&*lamp, note("turning off"));
  Tap();
  StepSeconds(2);
  Tap();
  EXPECT_EQ(seen, (List<std::string>{"turning on: light on, sound off, animation off",
                                     "turning off: light off, sound off, animation off"}));
  EXPECT_FALSE(lamp->LightComponent.isTurnedOn);
}

// A drag follows the finger from the first hold to the release and lets go there, also where it cannot be moved by
// hand or was disabled before its release came; only a drag that can be moved counts among those being dragged.
TEST_F(SceneObjects, ADragFollowsTheFingerUntilItsReleaseWhoeverOwnsIt) {
  const struct {
    const char* name;
    std::string_view object;
    bool locked = false;
    bool disabled = false;
  } cases[] = {
      {"prop", "SceneObject: {Drag: {Enabled: true}}"},
      {"locked prop", "TagBehaviour: {Tags: [LockManualDragging]}, SceneObject: {Drag: {Enabled: true}}", true},
      {"item", ""},
      {"item disabled while held", "", false, true},
  };
  test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Ref<Draggable> drag = row.object.empty()
                                    ? Ref<Draggable>(&test::AddItem({.name = "Box"})->Drag)
                                    : Ref<Draggable>(&AddProp("Prop", row.object)->GetComponent<SceneObject>()->Drag);
    Step();
    test::FingerDown(0, {0, 0});
    test::FingerMove(0, {0.5f, 0});
    StepSeconds(0.5f);
    EXPECT_TRUE(drag->IsDragging());
    EXPECT_EQ(Draggable::CurrentlyDraggedObjects.Contains(drag), !row.locked);
    if (row.disabled) drag->MyTransform->SetActive(false);
    test::FingerUp(0);
    Step();
    EXPECT_FALSE(drag->IsDragging());
    EXPECT_FALSE(Draggable::CurrentlyDraggedObjects.Contains(drag));
    Destroy(drag->MyTransform);
    Step();
  }
}

}  // namespace
}  // namespace kivo
