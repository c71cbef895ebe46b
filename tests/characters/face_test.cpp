/*
 * Tests a face whose expressions are frame numbers, shared by its eyes and mouth. An expression
 * can be shown for a while, kept as the default, or set without a timer, and a part that lacks the
 * frame does not change. The fixture builds a head with both parts, and its tests compare the
 * frames on show as time is stepped. Blinking and the component that forces an expression on
 * characters below a parent are tested on top of this.
 */
#include <gtest/gtest.h>

#include "characters/face/blinking.h"
#include "characters/face/face_animator.h"
#include "characters/face/facial_expression_forcer.h"
#include "characters/test_character.h"
#include "engine/math/random.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Frames, test::Step, test::StepSeconds;
using Expression = FaceExpressionEnum;

/// A face with eyes of 7 frames and a mouth of `mouthFrames`.
class Face : public testing::Test {
 protected:
  // Two mouth frames mean only indexes 0 and 1 exist, enough for neutral and Blink but not for
  // Happy, while the seven eye frames reach Angry at index 6.
  explicit Face(int mouthFrames = 2) {
    test::AddCamera();
    test::AddObjects(
        "{name: Head, CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}, "
        "children: [{name: Face, FaceAnimator: {}, children: [{name: Eyes, MeshAnimator: {}}, {name: Mouth, "
        "MeshAnimator: {}}]}]}");
    face = test::ComponentAt<FaceAnimator>("Head/Face");
    Eyes()->SetAnimation(Frames(7));
    Mouth()->SetAnimation(Frames(mouthFrames));
    Step();
  }

  static Ref<MeshAnimator> Eyes() { return test::ComponentAt<MeshAnimator>("Head/Face/Eyes"); }
  static Ref<MeshAnimator> Mouth() { return test::ComponentAt<MeshAnimator>("Head/Face/Mouth"); }
  // Eyes first, then mouth, so (2, 0) means happy eyes over a neutral mouth.
  static std::pair<int, int> Shown() { return {Eyes()->CurrentIndex(), Mouth()->CurrentIndex()}; }

  Ref<FaceAnimator> face;
};

TEST_F(Face, OnlyPartsWithTheExpressionShowItAndAllReturn) {
  face->SetExpressionTemporarily(Expression::Happy, 1);
  // Happy is frame 2, which the two-frame mouth lacks, so it stays at 0. Blink is frame 1, which
  // both have, giving (1, 1) below.
  EXPECT_EQ(Shown(), std::pair(2, 0));
  StepSeconds(0.9f);
  EXPECT_EQ(Shown(), std::pair(2, 0));
  // 0.9 + 0.2 = 1.1 seconds have now passed, just beyond the one second asked for.
  StepSeconds(0.2f);
  EXPECT_EQ(Shown(), std::pair(0, 0));

  face->SetExpressionTemporarily(Expression::Blink, 1);
  EXPECT_EQ(Shown(), std::pair(1, 1));
}

TEST_F(Face, ALaterExpressionPutsOffTheReturn) {
  face->SetExpressionTemporarily(Expression::Surprised, 1);
  StepSeconds(0.5f);
  // Restarts the wait: set at 0.5 for one second, the face returns at 1.5. It is still happy at
  // 1.3, past the first expression's end at 1.0, and neutral by 1.6.
  face->SetExpressionTemporarily(Expression::Happy, 1);
  StepSeconds(0.8f);
  EXPECT_EQ(Eyes()->CurrentIndex(), 2);
  StepSeconds(0.3f);
  EXPECT_EQ(Eyes()->CurrentIndex(), 0);
}

TEST_F(Face, AFaceThatStaysComesBackAfterABlink) {
  face->SetExpressionAndStay(Expression::Angry);
  StepSeconds(0.2f);
  EXPECT_EQ(face->DefaultExpression, Expression::Angry);
  // A temporary expression returns to the current default, not to neutral, so the eyes go from 1
  // back to 6.
  face->SetExpressionTemporarily(Expression::Blink, 0.1f);
  EXPECT_EQ(Eyes()->CurrentIndex(), 1);
  StepSeconds(0.2f);
  EXPECT_EQ(Eyes()->CurrentIndex(), 6);

  face->SetExpressionSimple(Expression::Sleepy);
  EXPECT_EQ(Eyes()->CurrentIndex(), 4);
  // Reset clears the lasting default as well as the frame on show; otherwise the next blink would
  // bring the angry face back.
  face->Reset();
  EXPECT_EQ(Shown(), std::pair(0, 0));
  EXPECT_EQ(face->DefaultExpression, Expression::Neutral);
}

TEST_F(Face, RefusesWhatNoPartHasAndWhatLastsNoTime) {
  // Five frames are indexes 0 to 4, so Sleepy at 4 is the last that fits and Angry at 6 is out of
  // reach. The mouth has fewer still and cannot help.
  Eyes()->SetAnimation(Frames(5));
  EXPECT_TRUE(face->CanAnimate(Expression::Sleepy));
  EXPECT_FALSE(face->CanAnimate(Expression::Sick));
  EXPECT_FALSE(face->CanAnimate(Expression::Angry));

  // The message is announced before the call that logs it. A duration of zero is refused and
  // leaves the face untouched.
  test::ExpectLog("Using SetExpressionTemporarily with invalid duration");
  face->SetExpressionTemporarily(Expression::Happy, 0);
  EXPECT_EQ(Shown(), std::pair(0, 0));

  face->GetObject()->SetActive(false);
  EXPECT_FALSE(face->CanAnimate(Expression::Happy));
}

TEST_F(Face, BlinksBetweenTheBoundsForTheBlinkLength) {
  // A fixed seed makes the random wait the same in each run.
  Random::Seed(3);
  Blinking blinking;
  blinking.Animator = face;
  blinking.BlinkLength = 0.2f;
  blinking.OnOwnerStart();
  const float started = Time::Now();
  float blinked = -1;
  // Sixteen seconds of frames at sixty a second reach past the upper bound of 15, and the loop
  // ends at the first blink seen. If none comes, blinked stays -1 and the lower bound check fails.
  for (int frame = 0; frame < 16 * 60 && blinked < 0; ++frame) {
    blinking.OnOwnerUpdate();
    if (Eyes()->CurrentIndex() == 1) blinked = Time::Now() - started;
    Step();
  }
  EXPECT_GE(blinked, 5);
  EXPECT_LE(blinked, 15.1f);
  // Slightly longer than the blink length of 0.2, so the eyes must be open again.
  StepSeconds(0.25f);
  EXPECT_EQ(Eyes()->CurrentIndex(), 0);

  blinking.Active = false;
  blinking.OnOwnerStart();
  for (int frame = 0; frame < 16 * 60; ++frame) {
    blinking.OnOwnerUpdate();
    // Asserting stops at the first wrong frame instead of reporting up to 960 of them.
    ASSERT_EQ(Eyes()->CurrentIndex(), 0);
    Step();
  }
}

TEST(FacialExpressionForcer, SevenTapsComeBackToTheFirstExpression) {
  const Ref<FacialExpressionForcer> forcer =
      test::AddObjects("{name: Forcer, FacialExpressionForcer: {currentExpression: Surprised}}")
          ->GetComponent<FacialExpressionForcer>();
  // Each tap moves one expression on and wraps after seven, so six taps land on the one just
  // before the start, which is Happy before Surprised.
  for (int tap = 0; tap < 6; ++tap) forcer->OnButtonTap();
  EXPECT_EQ(forcer->currentExpression, Expression::Happy);
  forcer->OnButtonTap();
  EXPECT_EQ(forcer->currentExpression, Expression::Surprised);
}

TEST(FacialExpressionForcer, WhoeverLeavesItsParentWhileItForcesGetsHerOwnFaceBack) {
  // These tests do not use the face fixture, so the camera has to be added here.
  test::AddCamera();
  const Ref<GameObject> chair = test::AddObjects("{name: Chair}");
  const Ref<Character> kid = test::AddCharacter();
  test::ComponentAt<MeshAnimator>("Kid/ScaleTransform/HeadPivot/Face/Eyes")->SetAnimation(Frames(7));
  kid->GetObject()->SetParent(chair);
  const Ref<FacialExpressionForcer> forcer =
      test::AddObjects("{name: Forcer, FacialExpressionForcer: {currentExpression: Surprised}}")
          ->GetComponent<FacialExpressionForcer>();
  // The forcer acts on characters below this parent, so the kid is seated there and the parent is
  // set before it is enabled.
  forcer->CharacterParent = chair;
  forcer->SetIsEnabled(true);
  Step();
  EXPECT_EQ(kid->FaceAnimator->DefaultExpression, Expression::Surprised);
  // Leaving is a plain change of parent with no call to the forcer, so it has to notice during the
  // next frame and put the neutral default back.
  kid->GetObject()->SetParent(nullptr);
  Step();
  EXPECT_EQ(kid->FaceAnimator->DefaultExpression, Expression::Neutral);
}

}  // namespace
}  // namespace kivo
