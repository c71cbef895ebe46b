/*
 * Runs frame-driven helpers in small scenes built from text: props are added, the clock is moved
 * on by whole steps, and objects are looked up by path to see what changed. Sixty steps make a
 * second, so a time in a test is really a count of passes. The first group shares a fixture with a
 * ten-frame animation; the others stand alone. Some state is static, such as day or night and the
 * loading flag, so a test has to set what it depends on.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/animation/animation.h"
#include "engine/animation/spline.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/particles/particle_system.h"
#include "interactions/animation/animation_timers.h"
#include "interactions/animation/do_stuff_on_animation_frame.h"
#include "interactions/helpers/animate_show_hide.h"
#include "interactions/helpers/followers.h"
#include "interactions/helpers/incremental_mover.h"
#include "interactions/helpers/slide_animator.h"
#include "interactions/helpers/spin_wheel_joint_on_tap.h"
#include "interactions/helpers/spline_extension.h"
#include "interactions/helpers/state_switches.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "render/daynight/sun.h"
#include "scenes/loading/loading_manager.h"
#include "support/expected_log.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step, test::StepSeconds;

class FrameEvents : public test::PropFixture {
 protected:
  // Registers the ten-frame animation under the name that the scene texts ask for, so it must
  // exist before a test adds a prop.
  FrameEvents() { Animation("ten", 10); }

  /// A prop whose animation raises the flag `Flag` on frame 5, and the events' further fields.
  /// Its first pass comes with the next step.
  Ref<MeshAnimator> Prop(std::string_view event, std::string_view more = "") {
    // The last placeholder stands behind the closing brace of the first event, so `more` continues
    // the list and has to begin with a comma. `event` stands inside the first event and gets its
    // comma here. Doubled braces come out as single ones.
    test::AddObjects(fmt::format(
        "{{name: Mill, MeshAnimator: {{AnimationAsset: ten}}, children: [{{name: Flag, active: false}},"
        " {{name: Flag2, active: false}}],"
        " DoStuffOnAnimationFrame: {{AllEvents: [{{Frame: 5, ToggleState: On, ToggleObject: ./Flag{}{}}}{}]}}}}",
        event.empty() ? "" : ", ", event, more));
    return ComponentAt<MeshAnimator>("Mill");
  }
  // Looks the flag up by path on each call, so it also works after the prop was destroyed and
  // built again.
  static bool Raised() { return ObjectAt("Mill/Flag")->ActiveSelf(); }
  // The jump sets the frame and the step lets the events look at it; a check between the two would
  // be too early.
  static void ShowFrame(const Ref<MeshAnimator>& animator, int frame) {
    animator->Jump(frame);
    Step();
  }
};

TEST_F(FrameEvents, AnEventHappensOnItsFrameOrWhenTheAnimationJumpsOverIt) {
  const Ref<MeshAnimator> mill = Prop("");
  Step();
  // Goes 3, 7, 8 and never shows 5 itself, so the event has to compare the last frame seen with
  // the new one.
  ShowFrame(mill, 3);
  EXPECT_FALSE(Raised()) << "nothing before its frame";
  ShowFrame(mill, 7);
  EXPECT_TRUE(Raised()) << "jumped over 5";
  ShowFrame(mill, 8);
  EXPECT_TRUE(Raised()) << "without a reset it stays done";

  // Destroyed at once, so that the path leads to the second prop and not to the old one.
  DestroyImmediate(ObjectAt("Mill"));
  const Ref<MeshAnimator> late = Prop("");
  late->Jump(7);
  Step();
  EXPECT_FALSE(Raised()) << "the very first pass jumps over nothing";
  // Going back from 7 to 5 lands on the frame itself, which counts even though no earlier pass
  // came from below it.
  ShowFrame(late, 5);
  EXPECT_TRUE(Raised());
}

TEST_F(FrameEvents, AResetOnTheWrongFrameUndoesItAsSoonAsTheFramePasses) {
  const Ref<MeshAnimator> mill = Prop("ShouldResetOnWrongFrame: true");
  Step();
  ShowFrame(mill, 5);
  EXPECT_TRUE(Raised());
  ShowFrame(mill, 6);
  EXPECT_FALSE(Raised());
}

TEST_F(FrameEvents, AWatchedPropThatIsSwitchedUndoesTheEventWhileTheFrameStands) {
  // The first event watches nothing, so with the frame unchanged only the second one is looked at again.
  AddProp("Lamp", "EffectObject: {Tappable: {Enabled: true}}");
  // The lamp is on before the events watch it, so the state is right when frame 5 comes and both
  // flags can rise.
  ComponentAt<EffectObject>("Lamp")->Tappable.TurnOn(true);
  const Ref<MeshAnimator> mill = Prop("", ", {Frame: 5, ToggleState: On, ToggleObject: ./Flag2}");
  // Index 1 is the event appended through `more`. The reference is set here, before the first
  // step, because it points to a component of another prop.
  ComponentAt<DoStuffOnAnimationFrame>("Mill")->AllEvents[1].ResetIfThisTapStateWrong =
      ComponentAt<EffectObject>("Lamp");
  const Ref<GameObject> second = ObjectAt("Mill/Flag2");
  Step();
  ShowFrame(mill, 5);
  EXPECT_TRUE(Raised());
  EXPECT_TRUE(second->ActiveSelf());
  ComponentAt<EffectObject>("Lamp")->Tappable.TurnOff(true);
  Step();
  EXPECT_TRUE(Raised());
  EXPECT_FALSE(second->ActiveSelf()) << "its lamp went off";
}

TEST_F(FrameEvents, DisablingUndoesUnlessASceneIsLoading) {
  const Ref<MeshAnimator> mill = Prop("ShouldResetOnDisable: true");
  const Ref<DoStuffOnAnimationFrame> events = ComponentAt<DoStuffOnAnimationFrame>("Mill");
  Step();
  ShowFrame(mill, 5);
  // The flag is static and goes back to false right after the disabling, or it would also hold
  // back the reset further down and in later tests.
  LoadingManager::IsLoadingScene = true;
  events->SetEnabled(false);
  LoadingManager::IsLoadingScene = false;
  EXPECT_TRUE(Raised());
  // Enabling makes the next disabling a real change. No step lies between them, so the flag that
  // is taken down is still the one raised on frame 5.
  events->SetEnabled(true);
  events->SetEnabled(false);
  EXPECT_FALSE(Raised());
}

TEST_F(FrameEvents, AFollowerTakesThePlaceOfEachFrame) {
  test::AddObjects(
      "[{name: Spots, children: [{name: A, at: [1, 1]}, {name: B, at: [2, 3], angle: 30}]},"
      " {name: Rider, z: 4}, {name: Ride, MeshAnimator: {AnimationAsset: ten},"
      "  FollowAnimationBehaviour: {animator: ., positions: [/Spots/A, /Spots/B], followingTransform: /Rider,"
      "  startAtFrame: 2}}]");
  const Ref<MeshAnimator> ride = ComponentAt<MeshAnimator>("Ride");
  ride->Play(0, 1.0f);
  const Ref<GameObject> rider = ObjectAt("Rider");
  // The place is the frame less `startAtFrame`: 3 - 2 = 1, which is B. The rider takes x, y and
  // the angle from it but keeps its own z of 4.
  ride->OnSwitchFrame(3);
  EXPECT_EQ(rider->Position(), Vector3(2, 3, 4));
  EXPECT_NEAR(rider->EulerAngles().z, 30, 1e-3);
  // 4 - 2 = 2 lies past the two places, so the rider must be left alone and the list not read.
  ride->OnSwitchFrame(4);
  EXPECT_EQ(rider->Position(), Vector3(2, 3, 4)) << "beyond the places it stays";
}

TEST_F(FrameEvents, SpritesAdvanceOnePerFrameAtMostAndFallBehindRatherThanSkip) {
  // A step lasts about 16 of these durations, so an animation that followed the clock would leave
  // out pictures.
  test::AddObjects("{name: Sign, SpriteRenderer: {}, SpriteAnimation: {spriteRenderer: ., frameDuration: 0.001}}");
  const Ref<SpriteAnimation> sign = ComponentAt<SpriteAnimation>("Sign");
  const List<Ref<Sprite>> frames = {Sprite::Create(Texture::White()), Sprite::Create(Texture::White()),
                                    Sprite::Create(Texture::White())};
  // The pictures are made in code, so they are handed over after the object exists and before its
  // first step.
  sign->frames = frames;
  const Ref<SpriteRenderer> renderer = ComponentAt<SpriteRenderer>("Sign");
  for (int frame = 1; frame <= 7; ++frame) {
    Step();
    // Picture 1 comes first and 0 follows after 2: steps 1, 2, 3 and 4 show 1, 2, 0 and 1.
    EXPECT_EQ(renderer->Sprite, frames[frame % 3]) << frame;
  }

  test::AddObjects("{name: Disco, SpriteRenderer: {}, SpriteAnimationOnBeat: {spriteRenderer: ., everyNthBeat: 2}}");
  const Ref<SpriteAnimationOnBeat> disco = ComponentAt<SpriteAnimationOnBeat>("Disco");
  disco->frames = frames;
  const Ref<SpriteRenderer> lights = ComponentAt<SpriteRenderer>("Disco");
  List<int> shown;
  // Beats 0, 2 and 4 move on to pictures 1, 2 and 0, and the odd beats keep what is there. A
  // renderer without a picture would be listed as -1.
  for (int beat = 0; beat < 6; ++beat) {
    disco->Beat(beat);
    shown.Add(lights->Sprite ? frames.IndexOf(lights->Sprite) : -1);
  }
  EXPECT_EQ(shown, (List<int>{1, 1, 2, 2, 0, 0})) << "one picture on every second beat";
}

TEST_F(FrameEvents, ARandomAnimationInALateSceneKeepsToItsOwnPace) {
  // The clock stands at 5 s before the bird exists. A schedule counted from zero would owe it the
  // plays of 2 s and 4 s and start them in a row.
  StepSeconds(5);
  // With equal limits the random interval is exactly 2 s, so the test needs no seed.
  test::AddObjects(
      "{name: Bird, MeshAnimator: {AnimationAsset: ten}, PlayAnimationRandomly: {timeIntervalMin: 2, "
      "timeIntervalMax: 2}}");
  const Ref<MeshAnimator> bird = ComponentAt<MeshAnimator>("Bird");
  Step();
  EXPECT_TRUE(bird->IsPlaying) << "once at once";
  // Stopped by hand, so that a later `IsPlaying` can come from a new start alone.
  bird->Stop();
  Step(3);
  EXPECT_FALSE(bird->IsPlaying) << "then only after its interval, not every frame to catch up with the clock";
  // 3 + 114 steps make 1.95 s since the first play, just short of the interval; the 6 steps below
  // bring it to 2.05 s.
  StepSeconds(1.9f);
  EXPECT_FALSE(bird->IsPlaying);
  StepSeconds(0.1f);
  EXPECT_TRUE(bird->IsPlaying);
}

TEST_F(FrameEvents, ASunThatComesLaterIsFoundThoughThePlaceHadNone) {
  // A sun without its sky and bodies says so, and is a sun all the same.
  test::ExpectLog("Sun script i");
  // An inactive object stays asleep, which lets a test place a sun in the scene before it counts
  // as the instance.
  const auto sky = [](std::string_view name, bool active) {
    test::AddObjects(fmt::format("{{name: {}, active: {}, TouchInputParser: {{}}, Sun: {{}}}}", name, active));
  };
  test::AddObjects("{name: Bird, MeshAnimator: {AnimationAsset: ten}, PlayAnimationRandomly: {}}");
  Step(3);
  // Asking while there is none matters: the empty answer must not be remembered, or the sun that
  // wakes later would not be found.
  EXPECT_FALSE(Sun::GetInstance());
  sky("Sky", false);
  EXPECT_FALSE(Sun::GetInstance());
  ObjectAt("Sky")->SetActive(true);
  Step();
  EXPECT_EQ(Sun::GetInstance(), ComponentAt<Sun>("Sky")) << "once it wakes";
  // The instance now points to something destroyed, so the lookup has to notice that and take the
  // next sun.
  DestroyImmediate(ObjectAt("Sky"));
  sky("Sky2", true);
  Step();
  EXPECT_EQ(Sun::GetInstance(), ComponentAt<Sun>("Sky2")) << "and another after it";
}

TEST_F(FrameEvents, NightSwapsOnlyTheDayAnimation) {
  Animation("night", 4);
  Animation("third", 2);
  // The day flag is static, so the test sets it and does not rely on what ran before.
  Sun::SetIsDay(true);
  test::AddObjects("{name: Owl, MeshAnimator: {AnimationAsset: ten}, NightAnimationSwitcher: {nightAnimation: night}}");
  const Ref<MeshAnimator> owl = ComponentAt<MeshAnimator>("Owl");
  Step();
  EXPECT_EQ(owl->Animation(), Resources::Load<MeshAnimationAsset>("ten"));
  Sun::SetIsDay(false);
  Step();
  EXPECT_EQ(owl->Animation(), Resources::Load<MeshAnimationAsset>("night"));
  Sun::SetIsDay(true);
  Step();
  EXPECT_EQ(owl->Animation(), Resources::Load<MeshAnimationAsset>("ten"));
  // The switch goes by the animation that is showing: `ten` gives way to `night`, but `third` is
  // not the day animation the owl began with.
  owl->SetAnimation(Resources::Load<MeshAnimationAsset>("third"));
  Sun::SetIsDay(false);
  Step();
  EXPECT_EQ(owl->Animation(), Resources::Load<MeshAnimationAsset>("third")) << "another animation is left alone";
}

TEST_F(FrameEvents, ABeatAnimationPlaysOnItsOwnBeats) {
  test::AddObjects(
      "[{name: Music, MusicBeats: {}}, {name: Drum, Animation: {Clips: {Boom: {Tracks: {angle: {0: 0, 0.1: 8}}}}},"
      " PlayAnimationOnBeat: {music: /Music, everyNthBeat: 4, beatOffset: 1, animation: .}}]");
  const Ref<PlayAnimationOnBeat> drum = ComponentAt<PlayAnimationOnBeat>("Drum");
  // The fixture has a member named `Animation`, which hides the class, so the class is named with
  // its namespace.
  const Ref<kivo::Animation> clips = ComponentAt<kivo::Animation>("Drum");
  List<int> played;
  for (int beat = 0; beat < 10; ++beat) {
    // No step runs in this loop, so a clip once started would go on playing. Stopping it first
    // ties the answer to this beat alone.
    clips->Stop();
    drum->Beat(beat);
    if (clips->IsPlaying()) played.Add(beat);
  }
  EXPECT_EQ(played, (List<int>{1, 5, 9}));
}

TEST_F(FrameEvents, ACometRisesAlongItsCurvePausesAndRisesAgain) {
  test::AddObjects(
      "{name: Crater, children: [{name: Comet}, {name: Bottom, at: [0, -1]}, {name: Top, at: [0, 3]}],"
      " SpaceWorldBuildingAnimation: {CometCrater: ./Comet, cometCraterSpeed: 2, cometCraterBottom: ./Bottom,"
      " cometCraterTop: ./Top, cometCraterDelay: 1}}");
  const Ref<GameObject> comet = ObjectAt("Crater/Comet");
  // The speed counts climbs in a second, not units: at 2 the 4 units from -1 to 3 take 0.5 s, so
  // here the comet is on its way.
  StepSeconds(0.25f);
  EXPECT_GT(comet->LocalPosition().y, -1);
  EXPECT_LT(comet->LocalPosition().y, 3);
  StepSeconds(0.26f);
  EXPECT_EQ(comet->LocalPosition().y, -1) << "at the top it goes back down";
  // 31 steps and then 54 make about 1.42 s, while the pause of 1 s after the climb lasts until
  // about 1.5 s.
  StepSeconds(0.9f);
  EXPECT_EQ(comet->LocalPosition().y, -1) << "and waits";
  StepSeconds(0.3f);
  EXPECT_GT(comet->LocalPosition().y, -1);
}

TEST_F(FrameEvents, ARepeatedClipPlaysAgainAfterItsRest) {
  test::AddObjects("{name: Sign, Animation: {Clips: {Wave: {Tracks: {angle: {0: 0, 0.2: 8}}}}}}");
  // A plain struct and not a component, so nothing drives it but the calls to `Update` in the loop
  // below.
  RepeatedAnimation wave{.Animation = ComponentAt<kivo::Animation>("Sign"), .Delay = 0.5f, .AnimationName = "Wave"};
  EXPECT_TRUE(wave.IsAnimationValid());
  int plays = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const bool was = wave.Animation->IsPlaying();
    wave.Update();
    // Counts changes from still to playing within `Update`, so a clip that runs over many frames
    // counts once.
    plays += !was && wave.Animation->IsPlaying();
    Step();
  }
  // The rest is counted from the end of the clip: 0.5, then 0.5 + 0.2 + 0.5 = 1.2, then 1.9, and
  // the loop ends at 2 s.
  EXPECT_EQ(plays, 3) << "after half a second's rest, at about 0.5, 1.2 and 1.9 s";
  // A name that is not among the clips makes the animation invalid, though the component itself is
  // there.
  wave.AnimationName = "Bow";
  EXPECT_FALSE(wave.IsAnimationValid());
}

TEST_F(FrameEvents, FollowersAndNightSwitchesKeepToTheirRules) {
  test::AddObjects(
      "[{name: Moon, at: [3, 4, 1]}, {name: Glow, z: 5, FollowObject: {ObjectToFollow: /Moon}},"
      " {name: Lantern, ParticleSystem: {PlayOnAwake: false}, DisableAtNight: {targetComponent: .}}]");
  const Ref<ParticleSystem> lantern = ComponentAt<ParticleSystem>("Lantern");
  Sun::SetIsDay(false);
  Step();
  // Follows in x and y and keeps its own depth of 5, or it would change its place in the drawing
  // order.
  EXPECT_EQ(ObjectAt("Glow")->Position(), Vector3(3, 4, 5));
  // Night turns off the component named as the target; its object is not what the test looks at.
  EXPECT_FALSE(lantern->IsEnabled());
  Sun::SetIsDay(true);
  Step();
  EXPECT_TRUE(lantern->IsEnabled());
}

TEST(ShowHide, PopsInAlongItsCurveAndShrinksAwayFromItsSize) {
  test::AddCamera();
  test::AddObjects("{name: Plus, scale: 0, AnimateShowHide: {inCurve: {0: 0, 0.5: 1}, outSpeed: 2}}");
  const Ref<AnimateShowHide> plus = ComponentAt<AnimateShowHide>("Plus");
  const Ref<GameObject> object = ObjectAt("Plus");
  plus->ShouldBeVisible = true;
  // Three steps are 0.05 s into a curve of 0.5 s, early enough to catch the sign while its width
  // runs ahead of its height.
  Step(3);
  EXPECT_GT(object->LocalScale().x, object->LocalScale().y) << "a growing sign is briefly wider";
  StepSeconds(1);
  EXPECT_NEAR(object->LocalScale().x, 1, 1e-3);
  EXPECT_NEAR(object->LocalScale().y, 1, 1e-3);

  plus->ShouldBeVisible = false;
  // One step is 1/30 of the way out at speed 2. A straight line would already be down to about
  // 0.967, so the limit of 0.99 asks for a soft start.
  Step();
  EXPECT_GT(object->LocalScale().y, 0.99f) << "it starts shrinking slowly";
  StepSeconds(0.5f);
  EXPECT_NEAR(object->LocalScale().y, 0, 1e-3) << "gone in 1 / outSpeed";

  plus->ShouldBeVisible = true;
  // Takes effect without a step, so the full size must be set in the call itself.
  plus->SkipTransition();
  EXPECT_EQ(object->LocalScale(), Vector3(1, 1, 1));
}

TEST(ShowHide, APulseSwellsOnlyWhileShownAndKeepsToItsGrid) {
  test::AddCamera();
  // A curve that is 1 throughout leaves no growing-in to see, so whatever goes above 1 comes from
  // the pulse.
  test::AddObjects("{name: Badge, AnimateShowHidePulsating: {inCurve: {0: 1}, interval: 1, duration: 0.5}}");
  const Ref<AnimateShowHidePulsating> badge = ComponentAt<AnimateShowHidePulsating>("Badge");
  const Ref<GameObject> object = ObjectAt("Badge");
  Step(10);
  EXPECT_LE(object->LocalScale().y, 0.01f) << "hidden, it does not pulse";
  badge->ShouldBeVisible = true;
  float most = 0;
  // Two seconds hold two intervals, so at least one whole pulse falls inside wherever the grid
  // happens to stand.
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    most = Max(most, object->LocalScale().y);
  }
  EXPECT_NEAR(most, 1.2f, 0.01f);
}

TEST(SmallMovers, APanelSlidesOutWhileAnythingRestsOnItsSurface) {
  test::AddObjects(
      "[{name: Tray, CollisionArea: {}, WorldSurface: {}}, {name: Cup, ComponentContainer: {}},"
      " {name: Pot, ComponentContainer: {}}, {name: Menu, at: [0, -3],"
      " SlideAnimator: {ActivePosition: [0, 1], InactivePosition: [0, -3], TriggerSurface: /Tray}}]");
  const Ref<WorldSurface> tray = ComponentAt<WorldSurface>("Tray");
  const Ref<GameObject> menu = ObjectAt("Menu");
  Step();
  // Two things are attached so that the surface has to be asked whether it is empty; reacting to
  // any detaching would close the menu too early.
  for (const char* name : {"Cup", "Pot"}) tray->AttachThing(ComponentAt<ComponentContainer>(name));
  StepSeconds(0.35f);
  EXPECT_EQ(menu->LocalPosition(), Vector3(0, 1, 0));
  EXPECT_TRUE(ComponentAt<SlideAnimator>("Menu")->Active);
  tray->DetachThing(ComponentAt<ComponentContainer>("Cup"));
  StepSeconds(0.35f);
  EXPECT_EQ(menu->LocalPosition(), Vector3(0, 1, 0)) << "the pot is still there";
  tray->DetachThing(ComponentAt<ComponentContainer>("Pot"));
  StepSeconds(0.35f);
  EXPECT_EQ(menu->LocalPosition(), Vector3(0, -3, 0));
}

TEST(SmallMovers, ALiftSpeedsUpWhileHeldAndStopsAtItsTop) {
  test::AddObjects("{name: Lift, IncrementalMover: {positionRange: [0, 2], moveTransform: .}}");
  const Ref<IncrementalMover> lift = ComponentAt<IncrementalMover>("Lift");
  const Ref<GameObject> object = ObjectAt("Lift");
  // The direction is given anew before every step, as a held button would do it.
  for (int frame = 0; frame < 60; ++frame) {
    lift->SetDirection(IncrementalMover::DirectionY::Up);
    Step();
  }
  // It gathers 5 units a second of speed in a second: about 2.5 units of climb, held at the top.
  EXPECT_NEAR(object->LocalPosition().y, 2, 1e-4);
  // One step takes about 5 / 60 = 0.08 off a speed near 5, so the lift still pushes against its
  // upper limit.
  lift->SetDirection(IncrementalMover::DirectionY::Down);
  Step();
  EXPECT_NEAR(object->LocalPosition().y, 2, 1e-4) << "still going up: the speed changes only gradually";
  lift->SetDirection(IncrementalMover::DirectionY::None);
  // Compared exactly afterwards: without a direction the lift may not creep, whatever speed it had
  // gathered.
  const float y = object->LocalPosition().y;
  Step(10);
  EXPECT_EQ(object->LocalPosition().y, y);
}

TEST(SmallMovers, BobbingRidesOnOtherMotionAndLeavesNoOffsetBehind) {
  test::AddObjects("{name: Balloon, BobSelf: {BobX: true, BobY: true, BobHeight: 0.5, BobSpeed: 3}}");
  const Ref<GameObject> balloon = ObjectAt("Balloon");
  StepSeconds(0.4f);
  const Vector3 at = balloon->LocalPosition();
  EXPECT_NE(at.x, 0);
  EXPECT_EQ(at.x, at.y) << "both axes in phase";
  // The push goes on top of the current bob. The bob must therefore add changes to the position
  // and not write a remembered one, or the 3 units would be lost.
  balloon->SetLocalPosition(at + Vector3(3, 0, 0));
  Step();
  ComponentAt<BobSelf>("Balloon")->SetEnabled(false);
  EXPECT_NEAR(balloon->LocalPosition().x, 3, 1e-5) << "the offset is gone and the push stays";
  EXPECT_NEAR(balloon->LocalPosition().y, 0, 1e-5);
}

TEST(SmallMovers, DontScaleMeKeepsItsSizeAndIgnoresAFlatReference) {
  test::AddObjects("{name: Board, scale: [2, 2, 1], children: [{name: Label, DontScaleMe: {reference: ..}}]}");
  const Ref<GameObject> board = ObjectAt("Board");
  const Ref<GameObject> label = ObjectAt("Board/Label");
  // The label was 2 by 2 in the world at first. Under a board of 4 by 1 that takes 2 / 4 = 0.5 and
  // 2 / 1 = 2.
  board->SetLocalScale({4, 1, 1});
  Step();
  EXPECT_EQ(label->LocalScale(), Vector3(0.5f, 2, 1)) << "the same size in the world as before";
  // A width of 0 cannot be divided by, so x takes the remembered 2 as it is, while y is still 2 /
  // 1.
  board->SetLocalScale({0, 1, 1});
  Step();
  EXPECT_EQ(label->LocalScale(), Vector3(2, 2, 1));
}

TEST(SmallMovers, TapsAddUpOnASpinningWheelAndItRunsDown) {
  test::AddObjects(
      "{name: Wheel, CollisionArea: {}, TouchInputParser: {}, EffectObject: {StatelessTappable: {Enabled: true}},"
      " SpinWheelJointOnTap: {}}");
  const Ref<EffectObject> wheel = ComponentAt<EffectObject>("Wheel");
  const Ref<SpinWheelJointOnTap> spin = ComponentAt<SpinWheelJointOnTap>("Wheel");
  Step();
  for (int tap = 0; tap < 3; ++tap) {
    // The steps between the taps let the wheel slow a little, which is why the sum is checked as a
    // range just below 150.
    wheel->StatelessTappable.OnTapped();
    Step();
  }
  EXPECT_GT(spin->MotorSpeed(), 140);
  EXPECT_LE(spin->MotorSpeed(), 150);
  const float angle = ObjectAt("Wheel")->LocalEulerAngles().z;
  EXPECT_GT(angle, 0);
  // Without steps between them the taps lose nothing, so they drive the speed against its limit,
  // where the run-down below starts.
  for (int tap = 0; tap < 30; ++tap) wheel->StatelessTappable.OnTapped();
  Step();
  EXPECT_LE(spin->MotorSpeed(), SpinWheelJointOnTap::MAX_TORQUE);
  StepSeconds(7.1f);
  EXPECT_EQ(spin->MotorSpeed(), 0) << "from the top it runs down in 7 s";
}

TEST(StateSwitches, DelayedPartsComeOnTheirTimeAndGoWhenDisabled) {
  // Both ends of the delay range are the same, so the lamp is due at exactly 0.5 s: not after 0.4
  // s, but after 0.6 s.
  test::AddObjects(
      "{name: Stage, children: [{name: Lamp, active: false}],"
      " DelayEnablingObjectsActiveState: {objectsToDelay: [{Target: ./Lamp, DelayRange: [0.5, 0.5]}]}}");
  const Ref<GameObject> lamp = ObjectAt("Stage/Lamp");
  StepSeconds(0.4f);
  EXPECT_FALSE(lamp->ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(lamp->ActiveSelf());
  // Once the delay is over the lamp is held on, so switching it off elsewhere lasts until the next
  // step.
  lamp->SetActive(false);
  Step();
  EXPECT_TRUE(lamp->ActiveSelf()) << "again, once its time has come";
  // The lamp goes off in the call itself; no step is needed.
  ComponentAt<DelayEnablingObjectsActiveState>("Stage")->SetEnabled(false);
  EXPECT_FALSE(lamp->ActiveSelf());
}

TEST(StateSwitches, ThingsHideWhileAChildIsPresent) {
  test::AddObjects("[{name: Sign}, {name: Hook, DisableObjectsWhenChildPresent: {objectsToDisable: [/Sign]}}]");
  Step();
  EXPECT_TRUE(ObjectAt("Sign")->ActiveSelf());
  const Ref<GameObject> coat = GameObject::Create("Coat", ObjectAt("Hook"));
  Step();
  EXPECT_FALSE(ObjectAt("Sign")->ActiveSelf());
  // The coat still hangs there, but the hook acts when the first child comes or the last one goes,
  // so a sign switched on by hand stays on.
  ObjectAt("Sign")->SetActive(true);
  Step();
  EXPECT_TRUE(ObjectAt("Sign")->ActiveSelf()) << "nothing happens while the state stays";
  DestroyImmediate(coat);
  Step();
  EXPECT_TRUE(ObjectAt("Sign")->ActiveSelf());
}

TEST(Tracks, AValueCurveOnALoopEndsWhereItStarts) {
  test::AddObjects(
      "{name: Track, Spline: {Loop: true},"
      " SplineExtensionValueCurve: {valueCurve: {0: 2, 1: 8}, startTime: 0.2, endTime: 0.6}}");
  const Ref<SplineExtensionValueCurve> speed = ComponentAt<SplineExtensionValueCurve>("Track");
  // Comes before any `Evaluate`, because it hands over the spline whose `Loop` decides the value
  // at the end.
  speed->Init(ComponentAt<Spline>("Track"));
  // On a loop the end time gives the value of the start, 2 and not 8, so that the speed does not
  // jump at the seam.
  EXPECT_EQ(speed->Evaluate(0.2f), speed->Evaluate(0.6f));
  EXPECT_EQ(speed->Evaluate(0), 2);
  // 0.4 lies half way from 0.2 to 0.6, so the curve is read at 0.5. Comparing with the curve
  // itself leaves its shape between the keys open.
  EXPECT_NEAR(speed->Evaluate(0.4f), speed->valueCurve.Evaluate(0.5f), 1e-5);
  // Changed without another `Init`, so the flag must be read at evaluation time and not copied.
  speed->spline->Loop = false;
  EXPECT_EQ(speed->Evaluate(0.6f), 8);
}

}  // namespace
}  // namespace kivo
