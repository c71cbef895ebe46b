/*
 * Covers the components that extend a tappable prop or item: extra touch areas, switching by sound
 * or by attachment, touch locks, timers, trimmed animations, step actions, animation switchers and
 * random frames. The fixture registers named animations and builds props whose Art child plays
 * them. Tests then tap or switch the prop, let time pass, and compare the prop's state with what
 * listeners recorded. Listeners are added after the scene is built and before the switch that they
 * should hear.
 */
#include <gtest/gtest.h>

#include "core/attaching/hook.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/test_items.h"
#include "engine/data/class_info.h"
#include "engine/particles/particle_system.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/animation_switcher.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/tappables/randomize_frame.h"
#include "interactions/tappables/scene_object.h"
#include "interactions/tappables/step_tappable_actions.h"
#include "interactions/tappables/tap_switches.h"
#include "interactions/tappables/tappable_extender.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Extenders : public test::PropFixture {
 protected:
  // Registered before a test builds its prop, because the YAML refers to them by name. The number
  // is the count of frames, and the three differ in length.
  Extenders() {
    Animation("toggle", 4);
    Animation("open", 3);
    Animation("close", 2);
  }
};

TEST_F(Extenders, AnExtraAreaSwitchesThePropRemotelyWithTheExtendersAnimations) {
  // The handle lies 4 units from the prop, so a tap at (4, 0) hits the extra area and not the
  // prop's own.
  const auto prop = AddProp("Box",
                            "EffectObject: {Tappable: {Enabled: true, Animator: ./Art, ToggleAnimation: toggle}}, "
                            "TappableExtender: {EffectObjectExtendee: ., ExtraTouchParsers: [./Handle], OnAnimation: "
                            "open, OffAnimation: close}",
                            ", {name: Handle, at: [4, 0], CollisionArea: {}, TouchInputParser: {}}")
                        ->GetComponent<EffectObject>();
  Step();
  List<bool> remotely;
  // Notes only the remote flag of turn-ons. A turn-off leaves no entry, so three taps end with two
  // entries: true from the handle and false from the prop itself.
  prop->Tappable.OnTurnedOn.Add(&*prop, [&](bool, bool remote) { remotely.Add(remote); });
  const Ref<MeshAnimator> art = prop->Tappable.Animator;

  Tap(0, {4, 0});
  EXPECT_TRUE(prop->Tappable.IsOn());
  EXPECT_EQ(remotely, List<bool>{true});
  EXPECT_EQ(art->Animation(), Resources::Load<MeshAnimationAsset>("open"));
  // The extender's animation replaces toggle and must not repeat.
  EXPECT_EQ(art->Loop(), 0);
  Tap(0, {4, 0});
  EXPECT_FALSE(prop->Tappable.IsOn());
  EXPECT_EQ(art->Animation(), Resources::Load<MeshAnimationAsset>("close"));

  // A tap on the prop itself switches it once, and the extender adds its animation.
  Tap();
  EXPECT_TRUE(prop->Tappable.IsOn());
  EXPECT_EQ(remotely, (List<bool>{true, false}));
  EXPECT_EQ(art->Animation(), Resources::Load<MeshAnimationAsset>("open"));
}

TEST_F(Extenders, APropSwitchedByASoundFollowsOnlyItsChanges) {
  const auto lamp = AddProp("Speaker", "EffectObject: {Tappable: {Enabled: true}}")->GetComponent<EffectObject>();
  const auto radio = test::AddObjects("{name: Radio, AudioParams: {clip: one}, SetTappableByAudio: {}}");
  radio->GetComponent<SetTappableByAudio>()->EffectObjectsToTap.Add(lamp);
  // Two frames with the radio silent show that silence alone does not switch the lamp.
  Step(2);
  EXPECT_FALSE(lamp->Tappable.IsOn());
  AudioManager::Play(radio->GetComponent<AudioParams>());
  Step();
  EXPECT_TRUE(lamp->Tappable.IsOn());
  // The clip is still playing. If the lamp were set from the sound in each frame, it would be on
  // again after the next Step; it may react only when the sound starts or stops.
  lamp->Tappable.TurnOff();
  Step(5);
  EXPECT_FALSE(lamp->Tappable.IsOn()) << "switched off by hand meanwhile";
  // Switched on by hand so that the end of the clip has something to switch off. The clip ends
  // within the 1.2 s.
  lamp->Tappable.TurnOn();
  StepSeconds(1.2f);
  EXPECT_FALSE(lamp->Tappable.IsOn());
}

TEST_F(Extenders, AThingSwitchesOnWhereItIsPutAndOffWhenTakenAway) {
  const Ref<Hook> peg = test::AddObjects("{name: Peg, at: [3, 0], Hook: {}}")->GetComponent<Hook>();
  const auto torch = [](std::string_view name) {
    return test::AddItem(
        {.name = name, .item = "Tappable: {Enabled: true}", .object = "SetTappableStateOnAttach: {OnAttachTo: Hook}"});
  };
  const Ref<Item> held = torch("Torch");
  Step();
  List<std::string> heard;
  // Both listeners note whether the switch was silent, so the final list checks the order, the
  // number and the sound of the switches together.
  held->Tappable.OnTurnedOn.Add(&*held, [&](bool silently, bool) { heard.Add(silently ? "on silently" : "on"); });
  held->Tappable.OnTurnedOff.Add(&*held, [&](bool silently, bool) { heard.Add(silently ? "off silently" : "off"); });
  held->OnAttachTo(peg);
  EXPECT_TRUE(held->Tappable.IsOn());
  EXPECT_FALSE(held->Tappable.MyEnabled) << "locked while it hangs";
  // Taking the torch off the peg does two things: it switches the torch off and lets it take taps
  // again.
  held->OnDetachFrom(peg);
  EXPECT_FALSE(held->Tappable.IsOn());
  EXPECT_TRUE(held->Tappable.MyEnabled);
  EXPECT_EQ(heard, (List<std::string>{"on", "off"}));

  // One that starts on the peg is shown on, without a sound.
  const Ref<Item> hanging = torch("Hanging");
  // Parented before its first Step, so the torch finds itself on a Hook when it starts and no
  // attach call takes place.
  hanging->GetObject()->SetParent(peg->GetObject());
  // Counts only switches that are not silent. A silent one adds 0, so the torch can be on while
  // this stays at 0.
  int noisy = 0;
  hanging->Tappable.OnTurnedOn.Add(&*hanging, [&](bool silently, bool) { noisy += !silently; });
  Step();
  EXPECT_TRUE(hanging->Tappable.IsOn());
  EXPECT_EQ(noisy, 0);
}

TEST_F(Extenders, OnlyASwitchThatAnimatesKeepsThePropFromBeingTouched) {
  const auto prop = AddProp("Flap",
                            "EffectObject: {Tappable: {Enabled: true, Animator: ./Art, ToggleAnimation: toggle}}, "
                            "DisableTouchWhileAnimating: {touchInputParser: ., effectObject: ., animator: ./Art}")
                        ->GetComponent<EffectObject>();
  Step();
  const Ref<TouchInputParser> parser = prop->GetComponent<TouchInputParser>();
  prop->Tappable.TurnOn(true);
  EXPECT_FALSE(parser->TouchBusy) << "a silent switch plays nothing that would free it";
  // The prop is on already, but a switch that is not silent still locks the touch.
  prop->Tappable.TurnOn();
  EXPECT_TRUE(parser->TouchBusy);
  // The toggle animation has 4 frames and lasts about a third of a second, so half a second is
  // enough for it to finish and free the touch.
  StepSeconds(0.5f);
  EXPECT_FALSE(parser->TouchBusy);
}

TEST_F(Extenders, AnAutomaticTapKeepsItsTimerAndTapsNothing) {
  Animation("call", 4);
  const auto clock = AddProp("Clock",
                             "EffectObject: {StatelessTappable: {Enabled: true, Animator: ./Art, Animation: call, "
                             "TouchLockResetType: AnimationLength}}, AutomaticStatelessTap: {Interval: [1, 2]}");
  const Ref<AutomaticStatelessTap> timer = clock->GetComponent<AutomaticStatelessTap>();
  const Ref<EffectObject> prop = clock->GetComponent<EffectObject>();
  int calls = 0;
  prop->StatelessTappable.OnTapped.Add(&*prop, [&] { ++calls; });
  // Reads the timer's fields by name from a dump of the component.
  const auto field = [&](std::string_view name) { return DumpFields(*timer).At(name).Number(); };
  const double first = field("currentInterval");
  EXPECT_GE(first, 1);
  EXPECT_LE(first, 2);
  // Below the shortest interval of 1 s, so the time of the last tap must still be 0.
  StepSeconds(0.9f);
  EXPECT_EQ(field("timeAtLastTap"), 0) << "not before the shortest wait";
  // Brings the total to 2.1 s, past the longest interval of 2 s, so a tap must have been recorded
  // whatever interval was drawn.
  StepSeconds(1.2f);
  EXPECT_GT(field("timeAtLastTap"), 0.9);
  EXPECT_LE(field("timeAtLastTap"), 2.1);
  // After 8.1 s in all, the last tap can be little more than 2 s old. A value above 5 shows that
  // the timer keeps going after the first tap.
  StepSeconds(6);
  EXPECT_GT(field("timeAtLastTap"), 5);
  EXPECT_EQ(calls, 0) << "the timer acts on nothing else";
}

TEST_F(Extenders, AShortenedTurnOffIsWholeAgainAtTheNextTurnOn) {
  const Ref<MeshAnimationAsset> flap = Animation("flap", 8, 10);
  // Art and Path are given values so that the test can tell whether the prop's private copy of the
  // animation takes them over.
  flap->Art = {.BundleName = "props", .Filename32 = 7};
  flap->Path = "props/flap";
  const auto prop = AddProp("Flap",
                            "SceneObject: {Tappable: {Enabled: true, Animator: ./Art, ToggleAnimation: flap}}, "
                            "SkipToggleAnimationFramesOnTurnOff: {numberOfFramesToSkip: 3}")
                        ->GetComponent<SceneObject>();
  Step();
  const Ref<MeshAnimationAsset> shared = Resources::Load<MeshAnimationAsset>("flap");
  const Ref<MeshAnimationAsset> own = prop->Tappable.ToggleAnimation;
  // The prop must work on a copy, because the loaded asset is shared and trimming it would shorten
  // the animation for other users. At 10 frames a second the 8 frames last 0.8 s.
  ASSERT_NE(own, shared);
  EXPECT_EQ(own->FPS, 10);
  EXPECT_EQ(own->Duration(), 0.8f);
  EXPECT_EQ(own->Art, shared->Art);
  EXPECT_EQ(own->Path, "props/flap");
  prop->Tappable.TurnOff();
  // Turning off skips 3 of the 8 frames and leaves 5, while the shared asset keeps its 8. The next
  // turn-on must bring back all 8 and not trim further.
  EXPECT_EQ(prop->Tappable.ToggleAnimation->frameReferences.Count(), 5);
  EXPECT_EQ(shared->frameReferences.Count(), 8);
  prop->Tappable.TurnOn();
  EXPECT_EQ(prop->Tappable.ToggleAnimation->frameReferences.Count(), 8);
}

TEST_F(Extenders, StepActionsRunOnTheirStepsOnly) {
  Animation("steps", 5);
  const auto dial = AddProp(
      "Dial",
      "EffectObject: {StepTappable: {Enabled: true, Animator: ./Art, Animation: steps}}, DoStuffOnStepTappable: "
      "{stepTappableObject: ., triggerIndices: [2, 3], actionObjects: [./Steam]}",
      ", {name: Steam, ParticleSystem: {Loop: true, PlayOnAwake: false}, ParticlesStepTappableAction: "
      "{particlesToAffect: [.]}}");
  Step();
  const Ref<ParticleSystem> steam = test::ComponentAt<ParticleSystem>("Dial/Steam");
  EffectObject& prop = *dial->GetComponent<EffectObject>();
  // One tap moves the dial one step on. The first reaches step 1, the next two the trigger steps 2
  // and 3, and the fourth leaves them, which must stop the steam again. The fifth shows that it
  // stays off.
  for (const bool playing : {false, true, true, false, false}) {
    prop.StepTappable.OnTap(1);
    EXPECT_EQ(steam->IsPlaying(), playing) << prop.StepTappable.CurrentFrame;
  }
}

TEST_F(Extenders, ACyclingSwitcherMovesOnOnceTheTappedAnimationHasPlayed) {
  for (const auto& name : {"a", "b", "c"}) Animation(name, 6);  // half a second each
  const auto prop = AddProp("Belt",
                            "EffectObject: {StatelessTappable: {Enabled: true, Animator: ./Art, Animation: a, "
                            "TouchLockResetType: None}}, AnimationSwitcher: {switchType: Cycle, animations: [a, b, c]}")
                        ->GetComponent<EffectObject>();
  Step();
  const auto switcher = prop->GetComponent<AnimationSwitcher>();
  List<int> heard;
  switcher->SwitchedAnimation.Add(&*prop, [&](Ref<AnimationSwitcher>, int index) { heard.Add(index); });
  // The animation takes 0.5 s. At 0.4 s the switch may not have happened yet, so the count is
  // still i; at 0.6 s it has, ready for the next tap. From index 0 the three rounds give 1, 2 and
  // back to 0.
  for (int i = 0; i < 3; ++i) {
    prop->StatelessTappable.OnTap();
    StepSeconds(0.4f);
    EXPECT_EQ(heard.Count(), i);
    StepSeconds(0.2f);
  }
  EXPECT_EQ(heard, (List<int>{1, 2, 0}));
  EXPECT_EQ(prop->StatelessTappable.Animation, Resources::Load<MeshAnimationAsset>("a"));

  // A direct switch changes the animation at once and does not raise SwitchedAnimation, so the
  // count stays at 3.
  switcher->SwitchInstant(2);
  EXPECT_EQ(prop->StatelessTappable.Animation, Resources::Load<MeshAnimationAsset>("c"));
  EXPECT_EQ(heard.Count(), 3);
}

TEST_F(Extenders, ASwitcherWithTheWrongNumberOfSoundsStaysIdle) {
  for (const auto& name : {"a", "b", "c"}) Animation(name, 6);
  // Three animations with two sounds do not match. The message is expected before the prop exists,
  // since it may be logged while the prop is made.
  test::ExpectLog("The number of sounds dont match the number of animations! It needs to!");
  const auto prop =
      AddProp("Belt",
              "EffectObject: {StatelessTappable: {Enabled: true, Animator: ./Art, Animation: a}}, "
              "AnimationSwitcher: {switchType: Cycle, animations: [a, b, c], individualSounds: [one, two]}")
          ->GetComponent<EffectObject>();
  Step();
  prop->StatelessTappable.OnTap();
  // Twice the length of the animation, so a working switcher would have moved on to b by now.
  StepSeconds(1);
  EXPECT_EQ(prop->StatelessTappable.Animation, Resources::Load<MeshAnimationAsset>("a"));
}

TEST_F(Extenders, ARandomFrameIsChosenOnceAndKept) {
  Animation("patterns", 50);
  const auto item = test::AddObjects("{name: Cup, children: [{name: Art, MeshAnimator: {AnimationAsset: patterns}}]}");
  // A plain object and not a component, so nothing calls it by itself: the test sets its fields
  // and calls OnOwnerStart in place of an owner.
  RandomizeFrame random;
  random.Enabled = true;
  random.Animator = test::ComponentAt<MeshAnimator>("Cup/Art");
  Step();
  random.OnOwnerStart();
  const int chosen = random.StartFrame;
  // With 50 frames the valid choices are 0 to 49.
  EXPECT_TRUE(chosen >= 0 && chosen < 50);
  EXPECT_EQ(random.Animator->CurrentIndex(), chosen);

  RandomizeFrame::SerializableRandomizeFrame record;
  // Saves the choice and loads it into a second object before its OnOwnerStart. That start must
  // keep the loaded frame; a new draw would match it by chance only about once in 50 runs.
  record.Save(random);
  RandomizeFrame again;
  again.Enabled = true;
  again.Animator = random.Animator;
  record.Load(again);
  again.OnOwnerStart();
  EXPECT_EQ(again.StartFrame, chosen);
}

}  // namespace
}  // namespace kivo
