/*
 * Steps the scene's clock by known times and compares poses, fields and states with values worked
 * out by hand. Tweens and sequences move an object directly, clips drive tracks and calls by name,
 * the animator picks clips by its conditions, and a spline is only asked for points.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/spline.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "support/scene_fixture.h"

namespace kivo {

// Gives a clip a field to drive and a method to call, both reached by their registered names.
class Lantern : public Component {
 public:
  float Glow = 0;
  int Flashes = 0;
  // Adds its argument up, so a call made twice would show as 6 instead of 3.
  void Flash(int times) { Flashes += times; }
};

REGISTER_COMPONENT(Lantern, Component, Glow);
REGISTER_METHODS(Lantern, Flash);

namespace {

using test::Step;
using test::StepSeconds;

TEST(Tweens, ReadTheirStartAfterTheDelayAndTheLaterOneWins) {
  const Ref<GameObject> box = test::AddObjects("{name: Box, active: false}");
  Tweens::MoveX(box, 10, 1).SetDelay(0.5f);
  Tweens::MoveY(box, 5, 1);
  Tweens::MoveY(box, -5, 1);
  // Moves the box during the delay, so the tween has to start from 2, not 0. After one second it
  // is half through, where the default easing stands at 0.75: 2 + 8 * 0.75 = 8.
  box->SetPosition({2, 0, 0});
  StepSeconds(1);
  EXPECT_NEAR(box->Position().x, 2 + 8 * 0.75f, 1e-3f);
  EXPECT_EQ(box->Position().y, -5);
}

TEST(Tweens, SequencesCompleteInOrderAndDieSilentlyWithTheirTarget) {
  const Ref<GameObject> box = GameObject::Create(), other = GameObject::Create();
  float seen = 0;
  Tweens::NewSequence(box)
      .Append(Tweens::MoveX(box, 1, 1))
      .AppendCallback(box, [&] { seen = box->Position().x; })
      .Append(Tweens::MoveX(box, 3, 1))
      .Join(Tweens::PunchScale(box, Vector3::One(), 1));
  // Finishes everything without a step of time. The callback must still run between the two moves
  // and see 1, and the punch must leave the scale as it was.
  Tweens::Complete(box);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(box->Position().x, 3);
  EXPECT_EQ(box->LocalScale(), Vector3::One());

  // The callback belongs to an object that lives on; the death of the moved box alone has to
  // silence it.
  const Tween doomed = Tweens::MoveX(box, 9, 0.1f).OnComplete(other, [] { FAIL(); });
  DestroyImmediate(box);
  StepSeconds(0.2f);
  EXPECT_FALSE(doomed);
}

TEST(Clips, DrivePosesAndFieldsAndCallOnce) {
  const Ref<GameObject> post = test::AddObjects(R"(
name: Post
Lantern: {}
Animation:
  Clips:
    Swing: {Tracks: {"Arm:angle": {linear: {0: 0, 1: 40}}, Lantern.Glow: {0: 0, 1: 2}}, Calls: [{Time: 1, Method: Flash, Argument: 3}]}
    Lift: {Tracks: {y: {0: 4, 9: 4}}}
children: [{name: Arm}]
)");
  const Ref<Animation> animation = post->GetComponent<Animation>();
  animation->Play();
  animation->Blend("Lift", 1, 1);
  StepSeconds(0.5f);
  EXPECT_NEAR(post->Child(0)->LocalEulerAngles().z, 20, 0.01f);
  // Lift holds 4 and blends in over one second, so half a second gives it half its weight: 2.
  EXPECT_NEAR(post->Position().y, 2, 0.01f);
  StepSeconds(1);
  EXPECT_FALSE(animation->IsPlaying("Swing"));
  EXPECT_EQ(post->GetComponent<Lantern>()->Glow, 2);
  EXPECT_EQ(post->GetComponent<Lantern>()->Flashes, 3);
}

TEST(Clips, TheAnimatorUsesUpTriggersAndReturnsAtAClipsEnd) {
  const Ref<Animator> animator = test::AddObjects(R"(
name: Machine
Animator:
  States:
    Idle: {Transitions: [{To: Work, Trigger: Play, Unless: Broken}]}
    Work: {Clip: {Tracks: {x: {0: 0, 0.5: 1}}}, Transitions: [{To: Idle}]}
)")
                                     ->GetComponent<Animator>();
  animator->SetBool("Broken", true);
  animator->SetTrigger("Play");
  Step(2);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  // The trigger set while Broken held is still waiting and is not set again here.
  animator->SetBool("Broken", false);
  Step(2);
  EXPECT_EQ(animator->CurrentState(), "Work");
  // Outlasts the clip of half a second. Staying in Idle afterwards shows that the first transition
  // consumed the trigger.
  StepSeconds(0.6f);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  EXPECT_EQ(animator->Position().x, 1);
}

TEST(Splines, PassThroughTheirPointsAndWrapOnALoop) {
  const Ref<Spline> spline =
      test::AddObjects("{name: Rail, at: [1, 0], Spline: {Loop: true, Points: [[0, 0], [2, 0], [2, 2], [0, 2]]}}")
          ->GetComponent<Spline>();
  // Four points on a loop make four stretches of 0.25 each. 0.5 is the third point, [2, 2], moved
  // by the object's 1 in x; 1.25 wraps to 0.25, the second point.
  EXPECT_EQ(spline->GetPoint(0.5f), Vector3(3, 2, 0));
  EXPECT_EQ(spline->GetPoint(1.25f), Vector3(3, 0, 0));
}

}  // namespace
}  // namespace kivo
