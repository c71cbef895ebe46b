/*
 * Tests two behaviours of an EffectObject: StatelessTappable, which plays an animation or a sound
 * on a tap and locks touch parsers meanwhile, and StepTappable, which moves an animation on by a
 * number of frames and keeps the result in CurrentFrame. The fixtures register small animations by
 * name, build a prop from YAML and run one Step, so that the prop has started before a test works
 * on it. The tests call OnTap() directly instead of sending fingers, then read TouchBusy, the
 * animator's index and CurrentFrame. Default animations run at 12 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "interactions/motion/wait_for_scene.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Bells : public test::PropFixture {
 protected:
  Bells() {
    Animation("ring", 6);
    Animation("other", 3);
  }

  // `fields` land inside StatelessTappable after a comma. `tappable` lands behind its closing
  // brace, still inside EffectObject, so it has to bring its own leading comma.
  static Ref<EffectObject> Bell(std::string_view fields, std::string_view tappable = "") {
    const auto bell =
        AddProp("Bell", fmt::format("EffectObject: {{StatelessTappable: {{Enabled: true, Animation: ring, "
                                    "TouchParsersToLock: [.], {}}}{}}}",
                                    fields, tappable))
            ->GetComponent<EffectObject>();
    Step();
    return bell;
  }
};

// busyUntil is the time in seconds for which a tap locks the parser; 0 means that the lock is gone
// after one Step. The lock type alone does not decide it: SoundLenght without a sound and None
// with a sound both come out at 0.
TEST_F(Bells, ATapKeepsThePropBusyForItsSoundOrItsAnimationOrAFrame) {
  Animation("toggle", 12);  // one second
  const struct {
    std::string_view fields, tappable;
    float busyUntil;
  } cases[] = {
      {"TouchLockResetType: SoundLenght, TapSounds: {Enabled: true, Parameters: {Clip: one}}", "", 1},
      {"TouchLockResetType: SoundLenght", "", 0},
      {"TouchLockResetType: None, TapSounds: {Enabled: true, Parameters: {Clip: two}}", "", 0},
      {"TouchLockResetType: AnimationLength, Animator: ./Art", "", 0.5f},
      // Without an animator of its own, the switch's animation times it.
      {"TouchLockResetType: AnimationLength", ", Tappable: {Enabled: true, Animator: ./Art, ToggleAnimation: toggle}",
       1},
  };
  for (const auto& row : cases) {
    const auto bell = Bell(row.fields, row.tappable);
    const Ref<TouchInputParser> parser = bell->GetComponent<TouchInputParser>();
    bell->Tappable.TurnOff(true);
    bell->StatelessTappable.OnTap();
    EXPECT_TRUE(parser->TouchBusy && bell->StatelessTappable.IsInTapMode());
    // Looks 0.05 s to either side of the expected end: for 0.5 the parser is still busy at 0.45
    // and free at 0.55.
    if (row.busyUntil > 0) {
      StepSeconds(row.busyUntil - 0.05f);
      EXPECT_TRUE(parser->TouchBusy) << row.fields;
      StepSeconds(0.1f);
    } else {
      Step();
    }
    EXPECT_FALSE(parser->TouchBusy || bell->StatelessTappable.IsInTapMode()) << row.fields;
    DestroyImmediate(bell->GetObject());
  }
}

// After 0.25 s at 12 frames a second the ring is at index 3. The second tap has to go back to 0 at
// once, without a Step. The 0.6 s that follow outlast the 0.5 s of the restarted ring, so it has
// ended and rests on 0.
TEST_F(Bells, ATapReplaysTheAnimationFromItsStartAndReturnsToIt) {
  const auto bell = Bell("TouchLockResetType: AnimationLength, Animator: ./Art");
  int tapped = 0;
  bell->StatelessTappable.OnTapped.Add(&*bell, [&] { ++tapped; });
  const Ref<MeshAnimator> art = bell->StatelessTappable.Animator;
  bell->StatelessTappable.OnTap();
  StepSeconds(0.25f);
  EXPECT_EQ(art->CurrentIndex(), 3);
  bell->StatelessTappable.OnTap();
  EXPECT_EQ(art->CurrentIndex(), 0);
  StepSeconds(0.6f);
  EXPECT_FALSE(art->IsPlaying);
  EXPECT_EQ(art->CurrentIndex(), 0);
  EXPECT_EQ(tapped, 2);

  // Another behaviour has the animator: the tap does nothing.
  art->SetAnimation(Resources::Load<MeshAnimationAsset>("other"));
  bell->StatelessTappable.OnTap();
  EXPECT_EQ(tapped, 2);
}

TEST_F(Bells, DisablingALockedBellLetsGoOfTheSceneWaitAndItsParsers) {
  const int before = WaitForScene::WaitForSceneStart.Count();
  const auto bell = Bell("TouchLockResetType: AnimationLength, Animator: ./Art");
  EXPECT_EQ(WaitForScene::WaitForSceneStart.Count(), before + 1);
  bell->StatelessTappable.OnTap();
  // Set before the object goes inactive, so the clean-up cannot depend on MyEnabled still being
  // true; otherwise the scene handler and the busy parser would be left behind.
  bell->StatelessTappable.MyEnabled = false;
  bell->GetObject()->SetActive(false);
  EXPECT_EQ(WaitForScene::WaitForSceneStart.Count(), before);
  EXPECT_FALSE(bell->GetComponent<TouchInputParser>()->TouchBusy);
  EXPECT_FALSE(bell->StatelessTappable.IsInTapMode());
}

class Dials : public test::PropFixture {
 protected:
  Dials() { Animation("steps", 6); }

  static Ref<EffectObject> Dial(std::string_view fields, std::string_view children = "",
                                std::string_view components = "", std::string_view animation = "steps") {
    const auto dial = AddProp("Dial",
                              fmt::format("EffectObject: {{StepTappable: {{Enabled: true, Animator: ./Art, Animation: "
                                          "{}{}{}}}{}}}",
                                          animation, fields.empty() ? "" : ", ", fields, components),
                              children)
                          ->GetComponent<EffectObject>();
    Step();
    return dial;
  }
};

// Jump moves the animator but not CurrentFrame, and the tap counts on from the animator: in the
// second row CurrentFrame is still 1 from the row before, yet the result is 5 + 1, wrapped to 0.
// The wrap is at the six frames, so 0 - 1 gives 5.
TEST_F(Dials, StepsWrapAtBothEnds) {
  const auto dial = Dial("");
  StepTappableObject& step = dial->StepTappable;
  const struct {
    int from, by, to;
  } cases[] = {{0, 1, 1}, {5, 1, 0}, {0, -1, 5}, {4, 2, 0}, {3, 6, 3}};
  for (const auto& row : cases) {
    step.Animator->Jump(row.from);
    step.OnTap(row.by);
    EXPECT_EQ(step.CurrentFrame, row.to) << row.from << " by " << row.by;
    EXPECT_EQ(step.Animator->CurrentIndex(), row.to);
  }
  // While another behaviour shows its animation, the step counts on without moving it.
  Animation("other", 3);
  step.Animator->SetAnimation(Resources::Load<MeshAnimationAsset>("other"));
  step.Animator->Jump(0);
  // Now the count goes on from CurrentFrame and wraps at the three frames of the animation on
  // show: 2 + 1 gives 0. Counting from the animator's index would give 1, and wrapping at six
  // would give 3.
  step.CurrentFrame = 2;
  step.OnTap(1);
  EXPECT_EQ(step.CurrentFrame, 0);
}

TEST_F(Dials, TheUnlockStepFreesTheChildrenForGoodAndAStepBackLocksThemAgain) {
  const auto dial = Dial(
      "UnlockChildrenOnFrameX: true, UnlockChildrenOnFrame: 3, TapRemover: ./Back/Remover, "
      "TouchParserLockOnFrameX: ./Back/Remover",
      ", {name: Knob, CollisionArea: {}, TouchInputParser: {}}, {name: Back, children: [{name: "
      "Remover, at: [3, 0], CollisionArea: {}, TouchInputParser: {}}]}");
  StepTappableObject& step = dial->StepTappable;
  const Ref<TouchInputParser> knob = test::ComponentAt<TouchInputParser>("Dial/Knob");
  const Ref<TouchInputParser> remover = test::ComponentAt<TouchInputParser>("Dial/Back/Remover");
  EXPECT_TRUE(knob->TouchBusy);
  EXPECT_FALSE(dial->GetComponent<TouchInputParser>()->TouchBusy) << "not the prop's own";
  step.OnTap(3);
  EXPECT_FALSE(knob->TouchBusy);
  EXPECT_FALSE(remover->IsEnabled());
  step.OnTap(3);
  EXPECT_FALSE(knob->TouchBusy) << "wrapping on keeps them free";
  // OnTapRemove() steps back from this CurrentFrame and not from the animator, which has stood at
  // 0 since the wrap above.
  step.CurrentFrame = 3;
  step.OnTapRemove({}, false);
  EXPECT_EQ(step.CurrentFrame, 3) << "outside the remover";
  step.OnTapRemove({}, true);
  EXPECT_EQ(step.CurrentFrame, 2);
  EXPECT_TRUE(knob->TouchBusy);
  EXPECT_TRUE(remover->IsEnabled());
  // Stepping back stops at 0 here, where OnTap(-1) would wrap to 5.
  step.CurrentFrame = 0;
  step.OnTapRemove({}, true);
  EXPECT_EQ(step.CurrentFrame, 0);
}

TEST_F(Dials, AChosenStepSwitchesTheLampAlsoWhenStartingOnIt) {
  Animation("toggle", 2);
  const auto dial = Dial("SetTappableOnFrameX: 3", "", ", Tappable: {Enabled: true}");
  EXPECT_FALSE(dial->Tappable.IsOn());
  int noisy = 0;
  dial->Tappable.OnTurnedOn.Add(&*dial, [&](bool silently, bool) { noisy += !silently; });
  for (const int expected : {0, 0, 1}) {
    dial->StepTappable.OnTap(1);
    EXPECT_EQ(noisy, expected);
  }
  EXPECT_TRUE(dial->Tappable.IsOn());
  dial->StepTappable.OnTap(1);
  EXPECT_FALSE(dial->Tappable.IsOn());

  // Shown with its sound when the prop starts on a saved step.
  StepTappableObject::SerializableStepTappableObject saved{3};
  const auto loaded =
      test::AddObjects(
          "{name: Loaded, CollisionArea: {}, TouchInputParser: {}, children: [{name: Art, MeshAnimator: "
          "{}}], EffectObject: {Tappable: {Enabled: true}, StepTappable: {Enabled: true, Animator: "
          "./Art, Animation: steps, SetTappableOnFrameX: 3}}}")
          ->GetComponent<EffectObject>();
  // Loaded before the first Step, so the prop starts with CurrentFrame already at 3. Dial() would
  // have taken that Step before returning.
  saved.Load(loaded->StepTappable);
  Step();
  EXPECT_TRUE(loaded->Tappable.IsOn());
}

// Clamped, not wrapped: 9 becomes 5, the last of six, while a wrap would give 3.
TEST_F(Dials, ALoadedStepBeyondTheRowIsShownAsItsLastStep) {
  const auto dial = test::AddObjects(
                        "{name: Dial, children: [{name: Art, MeshAnimator: {}}], EffectObject: {StepTappable: "
                        "{Enabled: true, Animator: ./Art, Animation: steps}}}")
                        ->GetComponent<EffectObject>();
  StepTappableObject::SerializableStepTappableObject{9}.Load(dial->StepTappable);
  Step();
  EXPECT_EQ(dial->StepTappable.CurrentFrame, 5);
  EXPECT_EQ(dial->StepTappable.Animator->CurrentIndex(), 5);
}

// From 0 the index goes to 2 and then 4, passing the target 3, so the stop cannot rely on landing
// on it. A tap adds 3 to the last target: 3, 6, 9, then 12, which wraps to 0. As the loop is
// endless, the animator would not stop by itself.
TEST_F(Dials, ThePlayingVariantStopsOnItsTargetEvenWhenAFrameStepsPastIt) {
  // Two frames go by in each step of the game.
  Animation("fast", 12, 120);
  const auto dial = Dial("FramesPerClick: 3, TouchParserToLock: .", "", "", "fast");
  StepTappableObject& step = dial->StepTappable;
  step.Animator->SetLoop(MeshAnimator::kEndless);
  const Ref<TouchInputParser> parser = dial->GetComponent<TouchInputParser>();
  for (const int target : {3, 6, 9, 0, 3}) {
    step.OnTap(1);
    EXPECT_TRUE(parser->TouchBusy);
    Step(6);
    EXPECT_FALSE(step.Animator->IsPlaying) << target;
    EXPECT_EQ(step.Animator->CurrentIndex(), target);
    EXPECT_FALSE(parser->TouchBusy);
  }
  EXPECT_EQ(step.CurrentFrame, 0) << "the saved step is left alone";
}

}  // namespace
}  // namespace kivo
