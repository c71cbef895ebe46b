/*
 * Puts one character into beds, onto seats and onto a toilet, and checks the limbs, face, sounds
 * and body angle that follow. BedReact and SitReact change limb states at once, while the turn of
 * the body and the sounds are read after the scene has been stepped. PlayingClips shows what is
 * sounding now and PlayedClips what has been started so far, so a test picks the one that fits its
 * question.
 */
#include "characters/face/face_animator.h"
#include "characters/limbs/arm_animator.h"
#include "characters/pools/character_pool.h"
#include "characters/test_character.h"
#include "core/attaching/hand.h"
#include "core/audio/sound_fixture.h"
#include "core/items/test_items.h"
#include "engine/physics/collider.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;
using ArmState = ArmAnimator::ArmStateEnum;
using LegState = LegAnimator::LegStateEnum;
using Names = List<std::string>;

/// A character with a face of seven expressions, in a scene whose sounds are: lying down "one", the child's snore
/// "eight", a flush "two", and the farts "one" and "two".
class Sleep : public test::SoundFixture {
 protected:
  // The sound package and the feature hub are in the scene before the character that uses them.
  Sleep() {
    test::AddObjects(
        "{name: Package, ResourcePackageGeneral: {Sfx_CharacterLieDown: one, Sfx_SleepAdult: eight, Sfx_SleepChild: "
        "eight, Sfx_PutInToilet: "
        "two, Sfx_Farts: [one, two]}}");
    test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {}");
    kid = test::AddCharacter();
    // Seven frames give the eyes the indexes 0 to 6; the toilet test reads index 2 from this same
    // animator.
    test::ComponentAt<MeshAnimator>("Kid/ScaleTransform/HeadPivot/Face/Eyes")->SetAnimation(test::Frames(7));
    Step();
  }

  FaceExpressionEnum Face() const { return kid->FaceAnimator->DefaultExpression; }
  // DeltaAngle folds the Euler angle into a signed turn, so a body lying at 270 degrees reads as
  // -90 and one at 90 stays 90.
  float Angle() const { return DeltaAngle(0, kid->GetObject()->LocalEulerAngles().z); }

  Ref<Character> kid;
};

TEST_F(Sleep, ASleeperLaidDownAsTheSceneLoadsSnoresWithoutLyingDownAudibly) {
  kid->GroundShadow = test::AddObjects("{name: Shadow}");
  // This bed comes one step after the scene was built, and of the two sounds only the snore is
  // heard. The quiet-bed test lets a second pass first, passes false as the last argument, and
  // hears the lie-down clip alone.
  kid->BedReact(DirectionX::Left, true, true, true, true);
  EXPECT_FALSE(kid->GroundShadow->ActiveSelf()) << "no shadow under someone lying down";
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Sleeping);
  // With the head to the left the right arm sleeps and the left one stays straight. To the right
  // the left arm sleeps instead, as the quiet-bed test checks.
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Sleeping);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Straight);
  EXPECT_TRUE(kid->LeftHand->Sleeping);
  EXPECT_TRUE(kid->RightHand->Sleeping);
  EXPECT_EQ(Face(), FaceExpressionEnum::Sleepy);
  EXPECT_FALSE(kid->BlinkBehaviour.Active);
  StepSeconds(1);
  EXPECT_EQ(Audio::PlayingClips(), Names{"eight"});
  EXPECT_NEAR(Angle(), 90, 0.1f);

  kid->WakeUpRemotely();
  // One step is enough to restore the limbs, the face and the shadow and to end the snore; the
  // body needs the further second below to turn back to 0 degrees.
  Step();
  EXPECT_TRUE(kid->GroundShadow->ActiveSelf());
  EXPECT_TRUE(Audio::PlayingClips().empty());
  EXPECT_EQ(Face(), FaceExpressionEnum::Neutral);
  EXPECT_TRUE(kid->BlinkBehaviour.Active);
  EXPECT_FALSE(kid->LeftHand->Sleeping);
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Standing);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);
  StepSeconds(1);
  EXPECT_NEAR(Angle(), 0, 0.1f);
}

TEST_F(Sleep, ASleeperTakenBackByThePoolStopsSnoring) {
  test::AddResource("characters/blank", test::CharacterYaml("Blank"));
  const Ref<CharacterPool> pool =
      test::AddObjects("{name: Pool, CharacterPool: {CharacterBlueprint: characters/blank}}")
          ->GetComponent<CharacterPool>();
  kid->BedReact(DirectionX::Left, true, true, true, true);
  StepSeconds(1);
  // The snore has to be sounding before the character goes back, or the empty list at the end
  // would prove nothing about the pool.
  ASSERT_EQ(Audio::PlayingClips(), Names{"eight"});
  pool->ReturnCharacter(kid, false, false);
  StepSeconds(1);
  EXPECT_TRUE(Audio::PlayingClips().empty()) << "nobody is left to snore";
}

TEST_F(Sleep, QuietBedsAndBedsThatAskForNothing) {
  StepSeconds(1);
  // A farewell bed: lying down is heard, but nobody snores.
  kid->BedReact(DirectionX::Right, true, true, true, false);
  StepSeconds(1);
  EXPECT_EQ(Audio::PlayedClips(), Names{"one"});
  EXPECT_TRUE(Audio::PlayingClips().empty());
  EXPECT_EQ(Face(), FaceExpressionEnum::Sleepy);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Sleeping);
  EXPECT_NEAR(Angle(), -90, 0.1f);

  kid->WakeUpRemotely();
  Audio::PlayedClips().clear();
  // A bed that asks for no reaction still lays the character down.
  kid->BedReact(DirectionX::Left, false, true, true, false);
  StepSeconds(1);
  // WakeUpRemotely had already brought back Neutral and the blinking, so these two checks show
  // that a false second argument leaves both alone.
  EXPECT_EQ(Face(), FaceExpressionEnum::Neutral);
  EXPECT_TRUE(kid->BlinkBehaviour.Active);
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Sleeping);
  EXPECT_NEAR(Angle(), 90, 0.1f);
}

TEST_F(Sleep, TheFreeArmKeepsWhatItHoldsInBed) {
  const Ref<Item> flag = test::AddItem({.name = "Flag", .object = "TagBehaviour: {Tags: [NoArmAnimate]}"});
  const Ref<Item> ball = test::AddItem({.name = "Ball"});
  // The item is written straight into the hand without being attached, so the arm's state depends
  // on what the hand reports as held. An item tagged NoArmAnimate leaves the arm Straight; the
  // untagged ball makes it Holding.
  kid->RightHand->CurrentObject = flag;
  kid->BedReact(DirectionX::Left, true, false, true, true);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);
  kid->WakeUpRemotely();
  kid->RightHand->CurrentObject = ball;
  kid->BedReact(DirectionX::Left, true, false, true, true);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Holding);
}

TEST_F(Sleep, AToiletCountsWhileItsLidIsUpAndATapOnTheSitterIsHeard) {
  // The Lid child is active here, so the sitter isn't counted as being on the toilet, although the
  // legs sit and the eyes change. The potty below has the same tag but no lid, and it counts.
  const Ref<WorldSurface> toilet =
      test::AddObjects("{name: Toilet, tag: Toilet, WorldSurface: {}, children: [{name: Lid, SceneObject: {}}]}")
          ->GetComponent<WorldSurface>();
  kid->SitReact(toilet, true);
  EXPECT_FALSE(kid->SittingOnToilet);
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Sitting);
  EXPECT_EQ(test::ComponentAt<MeshAnimator>("Kid/ScaleTransform/HeadPivot/Face/Eyes")->CurrentIndex(), 2);

  const Ref<WorldSurface> bare =
      test::AddObjects("{name: Potty, tag: Toilet, WorldSurface: {}}")->GetComponent<WorldSurface>();
  kid->SitReact(bare, false);
  EXPECT_TRUE(kid->SittingOnToilet);
  for (int tap = 0; tap < 8; ++tap) {
    kid->OnRelease(VTouch(), true);
    StepSeconds(3);
  }
  // Clip "one" is both the lying-down sound and a fart, so its absence rules out both. If taps
  // chose evenly between the two farts, missing "one" eight times in a row would have a chance of
  // 1 in 256.
  EXPECT_EQ(Audio::PlayedClips().Count(), 8);
  EXPECT_FALSE(Audio::PlayedClips().Contains("one"));

  kid->ResetStates();
  EXPECT_FALSE(kid->SittingOnToilet);
}

TEST_F(Sleep, BedsAndSeatsPutTheBodyWhereItFits) {
  const Ref<Collider> bed =
      test::AddObjects("{name: Bed, at: [0, -2], BoxCollider: {Size: [4, 1]}}")->GetComponent<Collider>();
  // GetBedPos answers where the body would go. The angle check after both calls makes sure that
  // asking leaves the character itself unturned.
  const Vector2 headLeft = kid->GetBedPos(bed, {0, 0}, DirectionX::Left);
  const Vector2 headRight = kid->GetBedPos(bed, {0, 0}, DirectionX::Right);
  EXPECT_LT(headLeft.x, headRight.x);
  EXPECT_NEAR(Angle(), 0, 1e-3f);

  // Tilted by 10 degrees, the bench rises about 0.53 between x -1.5 and 1.5 (3 times the tangent
  // of 10 degrees), so the right-hand seat must come out higher.
  const Ref<Collider> slope =
      test::AddObjects("{name: Bench, at: [0, -2], angle: 10, BoxCollider: {Size: [4, 1]}}")->GetComponent<Collider>();
  const Vector2 low = kid->GetSitPos(slope, {-1.5f, 0}, SurfaceType::Sofa);
  const Vector2 high = kid->GetSitPos(slope, {1.5f, 0}, SurfaceType::Sofa);
  EXPECT_GT(high.y, low.y);
  // A chair ignores where along it the character was dropped: x 1.5 becomes the collider's centre,
  // 0.
  EXPECT_EQ(kid->GetSitPos(bed, {1.5f, 0}, SurfaceType::Chair).x, 0);
}

}  // namespace
}  // namespace kivo
