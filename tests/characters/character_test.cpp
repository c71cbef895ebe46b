/*
 * Builds characters and their surroundings from short text descriptions, acts on them as play
 * would, and checks what arms, legs, face, position and saved looks do in answer. The tests share
 * one fixture that supplies a camera, a sound package and a feature hub, plus helpers that fill
 * and empty a hand. A test usually adds its objects, runs a Step so they can start, calls an event
 * method directly, and reads the resulting state. Where an effect spreads over time, as with
 * bobbing, water or a mask's expression, more frames are run before the check.
 */
#include <gtest/gtest.h>

#include "characters/face/face_animator.h"
#include "characters/face/facial_expression_on_mask_tap.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/arm_raise_area.h"
#include "characters/limbs/follow_limb.h"
#include "characters/pools/character_pool_cache.h"
#include "characters/spots/mask_spot.h"
#include "characters/test_character.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "core/items/test_items.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/scene/scenes.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::Step;
using ArmState = ArmAnimator::ArmStateEnum;
using LegState = LegAnimator::LegStateEnum;

// GoogleTest makes a new fixture object for each test, so the constructor runs before each test
// body. The feature hub is registered as a resource under a path, while the sounds live on a scene
// object.
class Body : public testing::Test {
 protected:
  Body() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {}");
  }

  // Plays both halves of a hand-over: the hand's field is filled first and the notification
  // follows, so handlers that look at the hand already find the item there.
  static void Give(const Ref<Hand>& hand, const Ref<Item>& item) {
    hand->CurrentObject = item;
    hand->OnRecieveObject(item);
  }
  // Keeps the item in a local before clearing the field, because the notification has to name what
  // left while the hand already counts as empty.
  static void TakeFrom(const Ref<Hand>& hand) {
    const Ref<PlaysetObject> item = hand->CurrentObject;
    hand->CurrentObject = nullptr;
    hand->OnRemoveObject(item);
  }
  // With noArmPose set, the toy carries the NoArmAnimate tag, which makes the arm ignore it;
  // otherwise no extra component text is added.
  static Ref<Item> Toy(std::string_view name, bool noArmPose = false) {
    return test::AddItem({.name = name, .object = noArmPose ? "TagBehaviour: {Tags: [NoArmAnimate]}" : ""});
  }
};

TEST_F(Body, HandsHoldWithTheArmUnlessTheThingSaysOtherwise) {
  const Ref<Character> kid = test::AddCharacter();
  Step();
  const Ref<Item> ball = Toy("Ball");
  const Ref<Item> flag = Toy("Flag", true);
  // The untagged ball bends the left arm to Holding, while the tagged flag leaves the right arm
  // Straight. Both items still count as in hand, so the tag affects the pose and not the holding.
  Give(kid->LeftHand, ball);
  Give(kid->RightHand, flag);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Holding);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);
  EXPECT_TRUE(ball->IsInHand);
  EXPECT_TRUE(flag->IsInHand);

  // Neither arm goes up while its hand is full. The right arm shows that the held item blocks the
  // gesture and not the Holding pose, since that arm is Straight and stays down as well.
  kid->HandsUp();
  EXPECT_FALSE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
  EXPECT_FALSE(kid->RightArmAnimator->GetFollowLimb()->GetHandsUp());
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);

  TakeFrom(kid->LeftHand);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Straight);
  EXPECT_FALSE(ball->IsInHand);
  // The left hand is now empty, so the same call that was ignored before raises that arm.
  kid->HandsUp();
  EXPECT_TRUE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
  kid->HandsDown();
  EXPECT_FALSE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
}

TEST_F(Body, AnArmThatASurfaceRaisesStaysUpButLetsTheThingGo) {
  // The surface names only the left arm, so the right one serves as the control. The character has
  // to be parented to the surface before its arms are affected.
  test::AddObjects("{name: Swing, WorldSurface: {ArmToRaise: Left}}");
  const Ref<Character> kid = test::AddCharacter();
  kid->GetObject()->SetParent(test::ObjectAt("Swing"));
  Step();
  const Ref<Item> left = Toy("Left");
  const Ref<Item> right = Toy("Right");
  Give(kid->LeftHand, left);
  Give(kid->RightHand, right);
  // Emptying a hand normally returns the arm to Straight, as it does here on the right. The left
  // arm stays at Holding because the surface keeps it up, yet its item is released like the other.
  TakeFrom(kid->LeftHand);
  TakeFrom(kid->RightHand);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Holding);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);
  EXPECT_FALSE(left->IsInHand);
  EXPECT_FALSE(right->IsInHand);

  // Mirroring the surface swaps the side it raises: Left now means the right arm. The right hand
  // is filled and emptied once more, after which its arm stays up where it went Straight before.
  test::ObjectAt("Swing")->GetComponent<WorldSurface>()->OwnerPOIsMirrored = true;
  Give(kid->RightHand, right);
  TakeFrom(kid->RightHand);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Holding);
}

TEST_F(Body, AFloatingCharacterBobsAroundItsHeight) {
  // The speed is two pi, which makes one full bob last one second. A bob height of 0.5 is the
  // reach to either side of the resting height, not the whole travel.
  const Ref<Character> ghost = test::AddCharacter(
      "Ghost", "FeatureSet: {IsFloating: true, FloatingBobSpeed: 6.2831853, FloatingBobHeight: 0.5}");
  // The position is set before the first Step, so y = 3 becomes the height the bob swings around.
  ghost->GetObject()->SetLocalPosition({2, 3, 0});
  Step();
  // Starting from the infinities lets the first sampled height replace both bounds. Sixty frames
  // cover a whole bob, so the extremes come out near 3 - 0.5 = 2.5 and 3 + 0.5 = 3.5, while x
  // never moves.
  float lowest = kInfinity, highest = -kInfinity;
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    const Vector3 position = ghost->GetObject()->LocalPosition();
    EXPECT_EQ(position.x, 2);
    lowest = Min(lowest, position.y);
    highest = Max(highest, position.y);
  }
  EXPECT_NEAR(lowest, 2.5f, 0.01f);
  EXPECT_NEAR(highest, 3.5f, 0.01f);
  const float before = ghost->GetObject()->LocalPosition().y;
  // One second is exactly one period, so the height must return to where it was; a drifting or
  // wrongly scaled phase would show here.
  test::StepSeconds(1);
  EXPECT_NEAR(ghost->GetObject()->LocalPosition().y, before, 1e-3f);
}

TEST_F(Body, TheMostRecentlyPlayedWithComesFirst) {
  const Ref<Character> older = test::AddCharacter("Older");
  const Ref<Character> newer = test::AddCharacter("Newer");
  older->InteractedWithTimeStamp = 10;
  newer->InteractedWithTimeStamp = 20;
  List<Ref<Character>> both{older, newer};
  // A negative CompareTo means "comes before", and it runs against the time stamps: the character
  // stamped 20 sorts ahead of the one stamped 10. The list starts in the opposite order, so an
  // unsorted result would fail.
  both.Sort([](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  EXPECT_EQ(both[0], newer);
}

TEST_F(Body, FindsItsPartsWhenItWakes) {
  // No Step is run here, so the links between the character, its face, its blinking and its
  // vacancy node must already be in place once it has been added. With both hands empty, the right
  // one is offered first.
  const Ref<Character> kid = test::AddCharacter();
  EXPECT_EQ(kid->GetHead(), test::ObjectAt("Kid/ScaleTransform/HeadPivot"));
  EXPECT_EQ(kid->FaceAnimator->Owner, kid);
  EXPECT_EQ(kid->BlinkBehaviour.Animator, kid->FaceAnimator);
  EXPECT_EQ(kid->VacancyListNode.value, kid);
  EXPECT_TRUE(kid->WalkingComponent.Activated);
  EXPECT_EQ(kid->GetVacantHand(), kid->RightHand);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Body, AMadeCharacterTakesItsLooksFromTheAvatarAndReportsWhatChanges) {
  const Ref<Character> made = test::AddCharacter("Made");
  made->MySaveState.MyID = IDcomponent("Home", 41);
  // The category decides whether the avatar store is involved at all; the end of the test switches
  // it to show the difference.
  made->MySaveState.SideWalkCategory = CategoryID::UserCreated;
  AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
  AvatarFeatureSet avatar;
  // The record is filed under the character's own ID, which is how PostLoad finds it and how the
  // later lookup reads it back.
  avatar.CharacterID = made->ID();
  avatar.Age = AgeSetting::Kid;
  avatar.EyesID = 7;
  avatar.InstantiatedClothesID = IDcomponent("Instantiated", 1);
  avatar.InstantiatedHatID = IDcomponent("Instantiated", 2);
  avatar.InstantiatedMaskID = IDcomponent("Instantiated", 3);
  // Saved before the counter is attached, so this setup save is not counted and the counter starts
  // from a true zero.
  avatars.SaveAvatarData(avatar, false);
  int saves = 0;
  avatars.OnAvatarSaved.Add(&*made, [&](const IDcomponent&) { ++saves; });

  // Counted just before loading, to prove that PostLoad creates no objects for the three garment
  // IDs named in the avatar. Loading must not write back either, so the save count stays 0.
  const int objects = FindAllInScene<GameObject>().Count();
  made->PostLoad();
  EXPECT_EQ(made->FeatureSet.EyesID, 7);
  EXPECT_EQ(made->GetAge(), AgeSetting::Kid);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(FindAllInScene<GameObject>().Count(), objects);

  // A real change is reported once and stored as bytes: the red component 1 becomes 255.
  made->UpdateCurrentHairColor(Color(1, 0, 0, 1));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(avatars.GetSaveDataForCharacterID(made->ID())->GetCurrentHairColor(), Color32(255, 0, 0));
  // Null stands for no new choice here, so neither call may trigger a save and the count stays at
  // 1.
  made->UpdateCurrentHairID(nullptr);
  made->UpdateCurrentClothesID(nullptr);
  EXPECT_EQ(saves, 1);

  // Those from the templates keep no avatar.
  made->MySaveState.SideWalkCategory = CategoryID::Kids;
  // The colour differs from the stored red, so the category is the only reason the count does not
  // rise to 2.
  made->UpdateCurrentHairColor(Color(0, 1, 0, 1));
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Body, AnArmRaiseAreaCheersThoseInsideAndLetsThemGoWhenTheyLeave) {
  const Ref<Character> kid = test::AddCharacter();
  // Gives the eyes seven frames, enough to include a picture for Happy.
  test::ComponentAt<MeshAnimator>("Kid/ScaleTransform/HeadPivot/Face/Eyes")->SetAnimation(test::Frames(7));
  const Ref<ArmRaiseArea> area = test::AddObjects("{name: Stage, CollisionArea: {}, ArmRaiseArea: {expression: Happy}}")
                                     ->GetComponent<ArmRaiseArea>();
  Step();
  // Calls the enter and exit handlers directly, so no collider has to overlap. Entering changes
  // the lasting expression and raises the hands; leaving must undo both, or the character would
  // keep cheering elsewhere.
  area->EnterEvent(kid);
  EXPECT_TRUE(area->ContainsObject(kid));
  EXPECT_EQ(kid->FaceAnimator->DefaultExpression, FaceExpressionEnum::Happy);
  EXPECT_TRUE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
  area->ExitEvent(kid);
  EXPECT_FALSE(area->ContainsObject(kid));
  EXPECT_EQ(kid->FaceAnimator->DefaultExpression, FaceExpressionEnum::Neutral);
  EXPECT_FALSE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());

  // Only those below the required parent count as inside.
  area->requiredParent = test::AddObjects("{name: Podium}");
  // The kid is not below the podium yet, so the entry is turned down and the hands stay down too.
  area->EnterEvent(kid);
  EXPECT_FALSE(area->ContainsObject(kid));
  EXPECT_FALSE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
  kid->GetObject()->SetParent(area->requiredParent);
  // Entering is repeated after the reparenting because the earlier attempt was refused.
  area->EnterEvent(kid);
  EXPECT_TRUE(area->ContainsObject(kid));
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Body, ABodyTakesOverThePooledLookOfAnother) {
  const Ref<Character> body = test::AddCharacter();
  Step();
  PooledCharacter look;
  // Each pose number is different, so a mix-up of left and right, x and y, or sitting and sleeping
  // would fail one of the checks below.
  look.FeatureSet.Age = AgeSetting::Baby;
  look.FeatureSet.EyesID = 3;
  look.LeftArmSleepPos = {0.1f, 0.2f};
  look.RightArmSleepPos = {0.3f, 0.4f};
  look.LeftLegSittingPosX = 0.5f;
  look.LeftLegSittingPosY = -0.6f;
  look.RightLegSleepPosX = 0.7f;
  look.RightLegSleepPosY = -0.8f;
  look.LowersHeadWhenSick = false;
  // The skin colour is set on the body itself, before the swap, and must end up as the last
  // assigned colour, because the replacement applies it again.
  body->SkinColor = Color32(200, 150, 100);
  body->ReplaceCharacter(look);
  EXPECT_EQ(body->FeatureSet, look.FeatureSet);
  // Being a baby follows from the age inside the new feature set. It also changes handling: the
  // body can now be attached to a hand.
  EXPECT_TRUE(body->IsBaby());
  EXPECT_TRUE(body->Attachable.AttachToHand);
  EXPECT_FALSE(body->LowersHeadWhenSick);
  EXPECT_EQ(body->LeftArmAnimator->SleepPosition, Vector2(0.1f, 0.2f));
  EXPECT_EQ(body->RightArmAnimator->SleepPosition, Vector2(0.3f, 0.4f));
  EXPECT_EQ(body->LeftLegAnimator->SittingX, 0.5f);
  EXPECT_EQ(body->LeftLegAnimator->SittingY, -0.6f);
  EXPECT_EQ(body->RightLegAnimator->SleepingX, 0.7f);
  EXPECT_EQ(body->RightLegAnimator->SleepingY, -0.8f);
  EXPECT_EQ(body->LastAssignedSkinColor, Color32(200, 150, 100));
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Body, OnSkisTheLegsFollowTheWayTheSkisFace) {
  const Ref<Character> kid = test::AddCharacter();
  // The tag sits on the skis themselves while the character attaches to their Deck child, so the
  // legs have to look from the container up to its item.
  const Ref<Item> skis = test::AddItem({.name = "Skis",
                                        .object = "TagBehaviour: {Tags: [FlipRightLeg]}",
                                        .children = "{name: Deck, ComponentContainer: {}}"});
  Step();
  const Ref<ComponentContainer> deck = test::ComponentAt<ComponentContainer>("Skis/Deck");
  kid->OnAttachTo(deck);
  EXPECT_EQ(kid->LeftLegAnimator->LegState, LegState::Skiing);
  // A leg is mirrored when the x scale of its object is negative.
  const auto mirrored = [](const Ref<LegAnimator>& leg) { return leg->GetObject()->LocalScale().x < 0; };
  EXPECT_TRUE(mirrored(kid->RightLegAnimator));
  // Turning the skis left swaps which leg is mirrored, the right one before and the left one
  // after, so both legs have to be updated on a turn.
  skis->Drag.OnChangedHorizontalDirection(HorizontalDirection::Left);
  EXPECT_TRUE(mirrored(kid->LeftLegAnimator));
  EXPECT_FALSE(mirrored(kid->RightLegAnimator));

  kid->OnDetachFrom(deck);
  // The turn comes after the detach and must no longer reach the legs. They keep the pose from the
  // last turn on the skis, with the left leg mirrored.
  skis->Drag.OnChangedHorizontalDirection(HorizontalDirection::Right);
  EXPECT_TRUE(mirrored(kid->LeftLegAnimator));
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Body, ACharacterSpawnedInAPondStartsInIt) {
  // The water package refers to the line by this path, so the resource is registered before the
  // package object is built.
  test::AddResource("test/waterline", "{name: WaterLine, ComponentContainer: {}, MeshAnimator: {}}");
  test::AddObjects("{name: WaterThings, ResourcePackageWater: {WaterLine: test/waterline}}");
  // The box is 6 wide and centred on x = 0, so the water ends at x = 3 and the walker at x = 20
  // stands far outside it.
  test::AddObjects(
      "{name: Pond, at: [0, -1], CollisionArea: {}, BoxCollider: {Size: [6, 4]}, WorldSurface: {DepthSorting: "
      "{SortingType: Base, SortArea: .}, SurfaceCollider: {Type: Water}}}");
  const Ref<Character> swimmer = test::AddCharacter("Swimmer");
  const Ref<Character> walker = test::AddCharacter("Walker");
  walker->GetObject()->SetPosition({20, 0, 0});
  Step();
  swimmer->StartCountedCoroutine(swimmer->TryStartInWater());
  walker->StartCountedCoroutine(walker->TryStartInWater());
  // Starting the coroutine is not enough to put the swimmer in the water; the result is only there
  // after frames have run.
  EXPECT_FALSE(swimmer->IsInWater());
  Step(2);
  EXPECT_TRUE(swimmer->IsInWater());
  EXPECT_FALSE(walker->IsInWater());
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Body, AMaskPullsItsWearersFaceWhenTapped) {
  const Ref<Character> kid = test::AddCharacter();
  test::ComponentAt<MeshAnimator>("Kid/ScaleTransform/HeadPivot/Face/Eyes")->SetAnimation(test::Frames(7));
  const Ref<MaskSpot> spot =
      test::AddObjects("{name: Spot, CollisionArea: {}, MaskSpot: {MaskArea: .}}")->GetComponent<MaskSpot>();
  // Links the spot to the kid's face by hand, since the spot is a separate object and not part of
  // the character.
  spot->FaceAnimator = kid->FaceAnimator;
  const Ref<Item> mask = test::AddItem({.name = "Mask", .object = "FacialExpressionOnMaskTap: {newExpression: Angry}"});
  Step();
  // Looks the eyes up again on each call and returns the frame on show, where 0 is the neutral
  // face and 6 the angry one.
  const auto eyes = [] {
    return test::ComponentAt<MeshAnimator>("Kid/ScaleTransform/HeadPivot/Face/Eyes")->CurrentIndex();
  };
  // Tapped while nobody wears it, the mask has no face to act on, so the eyes stay at 0.
  mask->StatelessTappable.OnTapped();
  EXPECT_EQ(eyes(), 0);
  mask->OnAttachedTo(spot);
  mask->StatelessTappable.OnTapped();
  EXPECT_EQ(eyes(), 6);
  // The pulled face is temporary: 1.1 seconds is long enough for it to have returned to neutral.
  test::StepSeconds(1.1f);
  EXPECT_EQ(eyes(), 0);
  // Detaching must break the link to the face, or a mask lying on the ground would still change
  // its former wearer.
  mask->OnDetachedTo(spot);
  mask->StatelessTappable.OnTapped();
  EXPECT_EQ(eyes(), 0);
}

}  // namespace
}  // namespace kivo
