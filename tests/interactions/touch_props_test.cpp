/*
 * Tests small touch-driven components: counters, synched dials, sliders, secret taps, triggers,
 * surfaces, item switches, gifts, hold buttons and extenders. The scenes are written as YAML,
 * usually followed by a Step in which the components start. Input then comes from simulated
 * fingers or from calling a handler such as OnReleased() directly. Where a setting is made in
 * code, such as a list of frames, the component is added disabled and enabled once it is filled.
 * Results are read from the scene's objects, animators and particles. The slider's sound has a
 * fixture of its own, as it needs the audio set-up.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/attaching/hand.h"
#include "core/audio/sound_fixture.h"
#include "core/items/test_items.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "interactions/handout/object_spawner_extender.h"
#include "interactions/helpers/depth_sort_extender.h"
#include "interactions/tappables/scene_object.h"
#include "interactions/triggers/effect_on_attach.h"
#include "interactions/triggers/hold_button.h"
#include "interactions/triggers/increase_decrease_tapper.h"
#include "interactions/triggers/input_slider.h"
#include "interactions/triggers/object_trigger.h"
#include "interactions/triggers/replace_collision_areas_on_tap.h"
#include "interactions/triggers/secret_tap.h"
#include "interactions/triggers/triggering_surfaces.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/collision/collision_area.h"

namespace kivo {
namespace {

using test::ObjectAt, test::Step, test::StepSeconds;

// The frames hold empty references, which is enough here because the tests compare frame indices,
// not pictures.
Ref<MeshAnimationAsset> Frames(int count) {
  const Ref<MeshAnimationAsset> animation = MakeAsset<MeshAnimationAsset>();
  for (int i = 0; i < count; ++i) animation->frameReferences.Add(SVGMeshResource::Reference{});
  return animation;
}

class TouchProps : public testing::Test {
 protected:
  TouchProps() { test::AddCamera(); }
};

/// A two-digit counter of ten frames each; `digits` are the loaded ones.
Ref<IncreaseDecreaseTapper> AddCounter(int ones, int tens) {
  // The counter stays disabled until the frames and digits below are set, so that it finds them in
  // place when it starts. Up and AlsoUp both count up, which gives that side two buttons to hold
  // at once.
  test::AddObjects(
      "{name: Board, children: [{name: Ones, MeshAnimator: {}}, {name: Tens, MeshAnimator: {}},"
      " {name: Up, at: [-3, 0], CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, TouchInputParser: {}},"
      " {name: Down, at: [3, 0], CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, TouchInputParser: {}},"
      " {name: AlsoUp, at: [0, 3], CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, TouchInputParser: {}}],"
      " IncreaseDecreaseTapper: {enabled: false, StepTappable: {Enabled: true, Animator: ./Ones},"
      " SecondaryAnimator: ./Tens, TouchParsersIncrease: [./Up, ./AlsoUp], TouchParsersDecrease: [./Down]}}");
  const Ref<IncreaseDecreaseTapper> counter = test::ComponentAt<IncreaseDecreaseTapper>("Board");
  counter->StepTappable.Animation = Frames(10);
  counter->SecondaryAnimation = Frames(10);
  counter->singularDigit = ones;
  counter->tenDigit = tens;
  counter->SetEnabled(true);
  Step();
  return counter;
}

// Tens first, so that a pair reads like the number on the board; AddCounter() takes the ones
// first.
std::pair<int, int> Shows() {
  return {test::ComponentAt<MeshAnimator>("Board/Tens")->CurrentIndex(),
          test::ComponentAt<MeshAnimator>("Board/Ones")->CurrentIndex()};
}

TEST_F(TouchProps, ACounterCarriesIntoItsTensBothWays) {
  const Ref<IncreaseDecreaseTapper> counter = AddCounter(8, 9);
  EXPECT_EQ(Shows(), std::pair(9, 8));
  // A finger on a button for that long, then lifted.
  const auto press = [](bool up, float seconds) {
    test::FingerDown(0, {up ? -3.0f : 3.0f, 0});
    StepSeconds(seconds);
    test::FingerUp(0);
  };
  // From 98 the presses lead to 99, over the top to 00, back below it to 99 and on to 98. The ones
  // wrap at their ten frames and carry into the tens, which wrap as well, with no third digit to
  // carry into.
  for (const auto& [up, shown] : {std::pair{true, std::pair(9, 9)},
                                  {true, std::pair(0, 0)},
                                  {false, std::pair(9, 9)},
                                  {false, std::pair(9, 8)}}) {
    press(up, 0.1f);
    EXPECT_EQ(Shows(), shown) << up;
  }
  EXPECT_EQ(counter->singularDigit, 8);
  EXPECT_EQ(counter->tenDigit, 9);

  press(true, 0.25f);
  EXPECT_EQ(Shows(), std::pair(9, 8)) << "too long after the pick to be a tap";
  press(false, 0.25f);
  EXPECT_EQ(Shows(), std::pair(9, 8)) << "too long after the pick to be a tap";
}

TEST_F(TouchProps, APickOnAnyButtonOfASideOpensThatSidesWindow) {
  AddCounter(0, 0);
  test::FingerDown(0, {-3, 0});
  StepSeconds(0.3f);
  // The first button has been held for 0.3 s, too long for a tap by itself. This pick belongs to
  // the same side and starts that side's time anew, so lifting finger 0 counts, and lifting finger
  // 1 counts again.
  test::FingerDown(1, {0, 3});
  test::FingerUp(0);
  EXPECT_EQ(Shows(), std::pair(0, 1)) << "the other button's pick opened the window again";
  test::FingerUp(1);
  EXPECT_EQ(Shows(), std::pair(0, 2));
  test::FingerDown(0, {-3, 0});
  test::FingerDown(1, {3, 0});
  StepSeconds(0.3f);
  // Both sides are over their time when finger 2 picks an up button. The down button lifted next
  // therefore does nothing, while the two up buttons add one each: 2 becomes 4.
  test::FingerDown(2, {0, 3});
  test::FingerUp(1);
  EXPECT_EQ(Shows(), std::pair(0, 2)) << "a pick of the other side leaves this side's window shut";
  test::FingerUp(0);
  test::FingerUp(2);
  EXPECT_EQ(Shows(), std::pair(0, 4));
}

// Clamped digit by digit: 15 and 12 both show frame 9, with no carry from the one into the other.
TEST_F(TouchProps, ACounterLoadedWithDigitsBeyondItsFramesShowsItsLast) {
  AddCounter(15, 12);
  EXPECT_EQ(Shows(), std::pair(9, 9));
}

TEST_F(TouchProps, ACounterWithoutButtonsSaysSo) {
  // Announced before the objects are added, because the message comes while they are being added,
  // with no Step after it.
  test::ExpectLog("IncreaseDecreaseTapper is missing TouchParsers");
  test::AddObjects("{name: Board, IncreaseDecreaseTapper: {}}");
}

TEST_F(TouchProps, SynchedDialsNeverShowTheSameStep) {
  test::AddObjects(
      "[{name: A, CollisionArea: {}, TouchInputParser: {}, MeshAnimator: {},"
      " SynchedMultipleTapper: {enabled: false, StepTappable: {Enabled: true, Animator: .}, TapperToSynchWith: /B}},"
      " {name: B, at: [3, 0], CollisionArea: {}, TouchInputParser: {}, MeshAnimator: {},"
      " SynchedMultipleTapper: {enabled: false, StepTappable: {Enabled: true, Animator: .}, TapperToSynchWith: /A}}]");
  const Ref<SynchedMultipleTapper> a = test::ComponentAt<SynchedMultipleTapper>("A");
  const Ref<SynchedMultipleTapper> b = test::ComponentAt<SynchedMultipleTapper>("B");
  for (const auto& [dial, frame] : {std::pair{a, 0}, {b, 1}}) {
    dial->StepTappable.Animation = Frames(4);
    dial->StepTappable.CurrentFrame = frame;
    dial->SetEnabled(true);
  }
  Step();
  const auto frame = [](const Ref<SynchedMultipleTapper>& dial) { return dial->StepTappable.Animator->CurrentIndex(); };
  // One on from 0 is 1, which the second dial shows, so the first goes to 2. For the second dial
  // the next frame is then 2, now taken by the first, so it goes to 3.
  a->OnReleased();
  EXPECT_EQ(frame(a), 2);
  b->OnReleased();
  EXPECT_EQ(frame(b), 3) << "it skips the step that its partner shows";
}

TEST_F(TouchProps, ASliderFollowsTheFingerWithinItsTrack) {
  test::AddObjects(
      "{name: Lever, CollisionArea: {BoxTestRect: [0, 0, 6, 2]}, TouchInputParser: {},"
      " children: [{name: Handle, CollisionArea: {BoxTestRect: [0, 0, 2, 1]}}],"
      " InputSlider: {sliderLength: 4, sliderHandle: ./Handle, direction: Horizontal}}");
  const Ref<InputSlider> slider = test::ComponentAt<InputSlider>("Lever");
  const Ref<GameObject> handle = ObjectAt("Lever/Handle");
  List<float> heard;
  slider->OnValueChanged.Add(slider.Get(), [&](float value) { heard.Add(value); });
  Step();
  // The track of length 4 runs from -2 to 2, so the value is the handle's place plus 2, divided by
  // 4: 2.5 / 4 = 0.625. Touching down moves the handle at once, without a Step.
  test::FingerDown(0, {-0.5f, 0});
  EXPECT_FLOAT_EQ(handle->Position().x, 0.5f) << "half the handle's width to the right of the finger";
  EXPECT_FLOAT_EQ(slider->GetSliderValue(), 0.625f);
  // The finger is now outside the lever's box and beyond the track. The slider keeps following it,
  // but the handle stops at the end of the track, 2, which is the value 1.
  test::FingerMove(0, {7, 0});
  EXPECT_FLOAT_EQ(handle->Position().x, 2);
  EXPECT_EQ(slider->GetSliderValue(), 1);
  test::FingerUp(0);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 1);

  // A value set from code is clamped in the same way and raises the event too, with the clamped 0
  // and not the -0.5.
  slider->SetSliderValue(-0.5f);
  EXPECT_FLOAT_EQ(handle->Position().x, -2);
  EXPECT_EQ(heard.back(), 0);
}

// A gap is the wait in seconds before its tap. With a window of 2, three taps at 0, 0.5 and 1
// reveal; at 0, 1.5 and 3 the last one is outside. A window of -1 sets no limit: ten taps 5 s
// apart still reveal, while nine are too few.
TEST_F(TouchProps, ASecretTapCountsTapsInsideItsWindow) {
  const struct {
    int times;
    float window;
    List<float> gaps;
    bool revealed;
  } cases[] = {
      {3, 2, {0, 0.5f, 0.5f}, true},
      {3, 2, {0, 1.5f, 1.5f}, false},
      // The third tap comes too late and only restarts the count; three more then reveal.
      {3, 2, {0, 1.5f, 1.5f, 0.2f, 0.2f, 0.2f}, true},
      {10, -1, {0, 5, 5, 5, 5, 5, 5, 5, 5, 5}, true},
      {10, -1, {0, 5, 5, 5, 5, 5, 5, 5, 5}, false},
  };
  for (const auto& row : cases) {
    test::AddObjects(
        fmt::format("{{name: Spot, CollisionArea: {{}}, TouchInputParser: {{}}, ParticleSystem: {{PlayOnAwake: false}},"
                    " SecretTap: {{TouchParser: ., PlayParticles: ., TimesToTap: {}, TimeWindow: {}}}}}",
                    row.times, row.window));
    const Ref<SecretTap> secret = test::ComponentAt<SecretTap>("Spot");
    for (const float gap : row.gaps) {
      StepSeconds(gap);
      // Calls the handler directly, so neither the place of a finger nor the length of its press
      // plays a part.
      secret->OnRelease();
    }
    EXPECT_EQ(test::ComponentAt<ParticleSystem>("Spot")->IsPlaying(), row.revealed)
        << row.times << " " << row.window << " " << row.gaps.Count();
    DestroyImmediate(ObjectAt("Spot"));
  }
}

TEST_F(TouchProps, TriggersNoticeEachOtherAndSparkleFromTheSecondFrame) {
  test::AddObjects(
      "[{name: Planchette, CollisionArea: {}, ParticleSystem: {PlayOnAwake: false},"
      " ObjectTrigger: {TriggerArea: ., onTriggerParticles: .}},"
      " {name: Letter, at: [5, 0], CollisionArea: {}, ObjectTrigger: {TriggerArea: .}},"
      " {name: Ice, CollisionArea: {}, ObjectTrigger: {ID: Ice, TriggerArea: .}}]");
  const Ref<ObjectTrigger> planchette = test::ComponentAt<ObjectTrigger>("Planchette");
  const Ref<ObjectTrigger> letter = test::ComponentAt<ObjectTrigger>("Letter");
  const Ref<ParticleSystem> sparkles = test::ComponentAt<ParticleSystem>("Planchette");
  // The ice trigger lies on the same spot as the planchette from the start, so a contact that
  // ignored the ID would show after this Step.
  Step();
  EXPECT_FALSE(planchette->IsTouchingTriggerArea()) << "the ice trigger is of another kind";
  letter->GetObject()->SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_TRUE(letter->CurrentTriggersTouched.Contains(planchette));
  EXPECT_TRUE(planchette->CurrentTriggersTouched.Contains(letter));
  // Contact is known in its first frame, but the particles wait for the second, so a brush of a
  // single frame stays without sparkles.
  EXPECT_FALSE(sparkles->IsPlaying()) << "one frame of contact";
  EXPECT_TRUE(planchette->IsTouchingTriggerArea());
  Step();
  EXPECT_TRUE(sparkles->IsPlaying());
  letter->GetObject()->SetPosition({5, 0, 0});
  Step(2);
  EXPECT_FALSE(sparkles->IsPlaying());
  EXPECT_TRUE(letter->CurrentTriggersTouched.empty());
}

TEST_F(TouchProps, ASurfaceShowsItsPropWhileAnythingRestsOnIt) {
  test::AddObjects(
      "[{name: Mat, CollisionArea: {}, ObjectTriggeringSurface: {TriggerSceneObject: /Sign}},"
      " {name: Sign, CollisionArea: {}, TouchInputParser: {}, SceneObject: {}},"
      " {name: Stand, children: [{name: Light}], MeshAnimator: {},"
      " AnimationTriggeringSurface: {Animator: ., TransformToActivate: ./Light}},"
      " {name: Cup, ComponentContainer: {}}, {name: Pot, ComponentContainer: {}}]");
  const Ref<ObjectTriggeringSurface> mat = test::ComponentAt<ObjectTriggeringSurface>("Mat");
  const Ref<AnimationTriggeringSurface> stand = test::ComponentAt<AnimationTriggeringSurface>("Stand");
  const Ref<ComponentContainer> cup = test::ComponentAt<ComponentContainer>("Cup");
  const Ref<ComponentContainer> pot = test::ComponentAt<ComponentContainer>("Pot");
  Step();
  const Ref<GameObject> sign = ObjectAt("Sign");
  const Ref<GameObject> light = ObjectAt("Stand/Light");
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_FALSE(light->ActiveSelf());
  // Both surfaces get two things, so that the first to leave must not hide the prop. A plain flag,
  // cleared by a detach, would fail here; the surface has to know what still rests on it.
  for (const Ref<ComponentContainer>& thing : {cup, pot}) {
    mat->AttachThing(thing);
    stand->AttachThing(thing);
  }
  EXPECT_TRUE(sign->ActiveSelf());
  EXPECT_TRUE(light->ActiveSelf());
  mat->DetachThing(cup);
  stand->DetachThing(cup);
  EXPECT_TRUE(sign->ActiveSelf()) << "the pot still rests there";
  EXPECT_TRUE(light->ActiveSelf());
  mat->DetachThing(pot);
  stand->DetachThing(pot);
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_FALSE(light->ActiveSelf());
}

TEST_F(TouchProps, AnUmbrellaThatOpensKeepsItsFeetOnTheGroundExceptInAHand) {
  for (const bool inHand : {false, true}) {
    const Ref<Item> umbrella = test::AddItem(
        {.name = "Umbrella",
         .item = "Tappable: {Enabled: true}, OnGroundRotation: 5",
         .object = "CollisionArea#open: {BoxTestRect: [0, 0, 2, 2]}, ReplaceCollisionAreasOnTap: {"
                   "WorldCollisionAreaNew: '.#open', UseOnGroundRotationNew: true, OnGroundRotationNew: 90}"});
    Step();
    // In a hand the switch must leave the position alone; the ground box and the angle change in
    // both cases.
    umbrella->IsInHand = inHand;
    umbrella->Tappable.TurnOn(true);
    // The open box reaches 1 below its centre, further than the closed one. Raising the item by
    // the difference, 0.5, keeps its lower edge on the ground, and turning it off takes the same
    // 0.5 back.
    EXPECT_FLOAT_EQ(umbrella->Position().y, inHand ? 0 : 0.5f) << inHand;
    EXPECT_EQ(umbrella->WorldCollisionDetector.GroundCollisionBox, umbrella->GetComponents<CollisionArea>()[1]);
    EXPECT_FLOAT_EQ(umbrella->OnGroundRotation, 90);
    umbrella->Tappable.TurnOff(true);
    EXPECT_FLOAT_EQ(umbrella->Position().y, 0);
    EXPECT_FLOAT_EQ(umbrella->OnGroundRotation, 5);
    DestroyImmediate(umbrella->GetObject());
  }
}

TEST_F(TouchProps, ASwitchedItemTakesTheRestingAnglesWhoseFlagsAreSetAndGivesBackItsOwn) {
  const Ref<Item> umbrella =
      test::AddItem({.name = "Umbrella",
                     .item = "Tappable: {Enabled: true}, OnGroundRotation: 1, OnShelfRotation: 2, TouchRotation: 3",
                     .object = "ReplaceCollisionAreasOnTap: {UseOnGroundRotationNew: true, OnGroundRotationNew: 10,"
                               " OnShelfRotationNew: 20, UseTouchRotationNew: true, touchRotationNew: 30,"
                               " containerRotationNew: 40, UseStackRotationNew: true, stackRotationNew: 50}",
                     .attachable = "ContainedRotationAngle: 4, StackedRotationAngle: 5"});
  Step();
  const auto angles = [&] {
    return std::array{umbrella->OnGroundRotation, umbrella->OnShelfRotation, umbrella->TouchRotation,
                      umbrella->Attachable.ContainedRotationAngle, umbrella->Attachable.StackedRotationAngle};
  };
  // Shelf and container have new angles but no flag, so 2 and 4 stay, while 10, 30 and 50 replace
  // 1, 3 and 5.
  umbrella->Tappable.TurnOn(true);
  EXPECT_EQ(angles(), (std::array<float, 5>{10, 2, 30, 4, 50})) << "an angle without its flag stays the item's own";
  // Changed while the item is switched on. Turning off gives back the angles that were replaced
  // and leaves this one alone, so 7 stays and the 2 from the start does not return.
  umbrella->OnShelfRotation = 7;
  umbrella->Tappable.TurnOff(true);
  EXPECT_EQ(angles(), (std::array<float, 5>{1, 7, 3, 4, 5}));
}

TEST_F(TouchProps, AnEffectOnAttachingChoosesItsTargetsByFlag) {
  test::AddObjects(
      "[{name: Left, Hand: {HandOrientation: Left}}, {name: Right, Hand: {}}, {name: Shelf, ComponentContainer: {}}]");
  const Ref<ComponentContainer> left = test::ComponentAt<Hand>("Left");
  const Ref<ComponentContainer> right = test::ComponentAt<Hand>("Right");
  const Ref<ComponentContainer> shelf = test::ComponentAt<ComponentContainer>("Shelf");
  const Ref<EffectOnAttach> effect =
      test::AddObjects("{name: Crown, EffectOnAttach: {}}")->GetComponent<EffectOnAttach>();
  // The flags are bits, so None | LeftHand is 9. In that mask the None bit lets in the shelf,
  // which is no hand, and LeftHand lets in the left hand; the right hand has no bit there.
  const int None = 1, LeftHand = 8;
  effect->flagMask = None;
  EXPECT_FALSE(effect->ShouldPlayEffectOn(shelf)) << "None alone never plays";
  effect->flagMask = None | LeftHand;
  EXPECT_TRUE(effect->ShouldPlayEffectOn(shelf));
  EXPECT_TRUE(effect->ShouldPlayEffectOn(left));
  EXPECT_FALSE(effect->ShouldPlayEffectOn(right));
}

TEST_F(TouchProps, TheFirstTouchUnwrapsOnceAndATouchedThingStaysUnwrapped) {
  for (const bool touchedBefore : {false, true}) {
    const Ref<Item> gift = test::AddItem({.name = "Gift",
                                          .item = "OnFirstTouch: {Enabled: true, HideAfterFirstTouch: ./Paper,"
                                                  " SetCombinableTrue: true}, Combine: {Enabled: true}",
                                          .children = "{name: Paper, SpriteRenderer: {}}"});
    // Set before the first Step, since the gift goes by it when it starts: an untouched one keeps
    // its paper and switches Combine off until the first touch, a touched one hides the paper at
    // once.
    gift->Touched = touchedBefore;
    Step();
    const Ref<SpriteRenderer> paper = test::ComponentAt<SpriteRenderer>("Gift/Paper");
    EXPECT_EQ(paper->IsEnabled(), !touchedBefore);
    if (!touchedBefore) {
      EXPECT_FALSE(gift->Combine.Enabled) << "it cannot be combined while wrapped";
      gift->OnFirstTouch.OnTouch();
      EXPECT_TRUE(gift->Touched);
      EXPECT_FALSE(paper->IsEnabled());
      EXPECT_TRUE(gift->Combine.Enabled);
      // Cleared by hand, because a second unwrapping would set it again and so be noticed.
      gift->Combine.Enabled = false;
      gift->OnFirstTouch.OnTouch();
      EXPECT_FALSE(gift->Combine.Enabled) << "a second touch does nothing";
    }
    DestroyImmediate(gift->GetObject());
  }
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(TouchProps, AHoldButtonActsEveryFrameItIsHeldAndShowsItsObjectMeanwhile) {
  test::AddObjects(
      "{name: Up, CollisionArea: {}, TouchInputParser: {}, children: [{name: Glow, active: false}, {name: Scale}],"
      " HoldButton: {objectActiveWhenHeld: ./Glow, DepthSorting: {SortingType: Base, SortArea: .},"
      " WorldCollisionDetector: {GroundCollisionBox: .}, ScaleComponent: {ScaleTransform: ./Scale}}}");
  const Ref<HoldButton> button = test::ComponentAt<HoldButton>("Up");
  int holds = 0, releases = 0;
  button->HoldButtonOnHold.Add(button.Get(), [&] { ++holds; });
  button->HoldButtonOnRelease.Add(button.Get(), [&] { ++releases; });
  Step();
  test::FingerDown(0, {0, 0});
  EXPECT_TRUE(ObjectAt("Up/Glow")->ActiveSelf());
  Step(10);
  // A lower bound and not an exact 10, which leaves open in which frame the holding begins to
  // count.
  EXPECT_GE(holds, 5);
  test::FingerUp(0);
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(ObjectAt("Up/Glow")->ActiveSelf());
}

TEST_F(TouchProps, ExtendersHandTheirSettingsToTheirSpawnerAndSorter) {
  // The tray is set on the spawner and left out of the extender. The hand-over includes the
  // extender's empty settings, so the tray is cleared. No Step comes before the checks, so the
  // hand-over has to be done by the time the objects are added.
  test::AddObjects(fmt::format(
      "[{}, {{name: Shelf, WorldSurface: {{}}}}, {{name: Tray, Container: {{}}}}, {{name: Extra, "
      "ObjectSpawnerExtender: {{itemExtendee: /Box,"
      " OrderedSpawning: true, AttachToSurface: /Shelf}}}}, {{name: Sorted, ComponentContainer: {{}},"
      " DepthSortExtender: {{forceUpdateAttachableBasesOnStart: true}}}}]",
      test::ItemYaml({.name = "Box", .item = "SpawnerComponent: {Enabled: true, AttachToContainer: /Tray}"})));
  const ObjectSpawner& spawner = test::ComponentAt<Item>("Box")->SpawnerComponent;
  EXPECT_TRUE(spawner.OrderedSpawning);
  EXPECT_EQ(spawner.AttachToSurface, test::ComponentAt<WorldSurface>("Shelf"));
  EXPECT_FALSE(spawner.AttachToContainer) << "an empty setting clears the spawner's";
  EXPECT_EQ(test::ComponentAt<ComponentContainer>("Sorted")->DepthSorting.Extender,
            test::ComponentAt<DepthSortExtender>("Sorted"));
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

class SliderSound : public test::SoundFixture {};

TEST_F(SliderSound, TheHandleHumsWhileItMovesAndStopsWhenLetGo) {
  Screen::SetSize(2000, 1000);
  test::AddObjects(
      "{name: Lever, CollisionArea: {BoxTestRect: [0, 0, 6, 2]}, TouchInputParser: {}, children: [{name: Handle}],"
      " InputSlider: {sliderLength: 4, sliderHandle: ./Handle, direction: Vertical,"
      " onMoveSound: {Enabled: true, AudioClip: eight}}}");
  const Ref<InputSlider> slider = test::ComponentAt<InputSlider>("Lever");
  Step();
  VTouch touch;
  // MoveSlider() is called directly with a touch built by hand, so the world point (0, 1) has to
  // be turned into a place on the screen first. On a vertical track from -2 to 2 it gives (1 + 2)
  // / 4 = 0.75.
  touch.Position = Vector3(test::OnScreen({0, 1}));
  slider->MoveSlider(touch, true);
  EXPECT_TRUE(slider->onMoveSound.IsPlaying);
  EXPECT_FLOAT_EQ(slider->GetSliderValue(), 0.75f);
  slider->OnReleased();
  EXPECT_FALSE(slider->onMoveSound.IsPlaying) << "a release stops the hum";
}

}  // namespace
}  // namespace kivo
