#include "characters/face/face_animator.h"
#include "characters/limbs/arm_animator.h"
#include "characters/limbs/follow_limb.h"
#include "characters/test_character.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "core/items/test_items.h"
#include "creator/avatars/avatar_feature_set.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "engine/scene/scenes.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/surfaces/world_surface.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::Step;
using ArmState = ArmAnimator::ArmStateEnum;

class Body : public testing::Test {
 protected:
  Body() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
    test::AddResource("Data/Character/CharacterFeatureHub", "CharacterFeatureHub: {}");
  }

  static void Give(const Ref<Hand>& hand, const Ref<Item>& item) {
    hand->CurrentObject = item;
    hand->OnRecieveObject(item);
  }
  static void TakeFrom(const Ref<Hand>& hand) {
    const Ref<PlaysetObject> item = hand->CurrentObject;
    hand->CurrentObject = nullptr;
    hand->OnRemoveObject(item);
  }
  static Ref<Item> Toy(std::string_view name, bool noArmPose = false) {
    return test::AddItem({.name = name, .object = noArmPose ? "TagBehaviour: {Tags: [NoArmAnimate]}" : ""});
  }
};

TEST_F(Body, HandsHoldWithTheArmUnlessTheThingSaysOtherwise) {
  const Ref<Character> kid = test::AddCharacter();
  Step();
  const Ref<Item> ball = Toy("Ball");
  const Ref<Item> flag = Toy("Flag", true);
  Give(kid->LeftHand, ball);
  Give(kid->RightHand, flag);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Holding);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);
  EXPECT_TRUE(ball->IsInHand);
  EXPECT_TRUE(flag->IsInHand);

  kid->HandsUp();
  EXPECT_FALSE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
  EXPECT_FALSE(kid->RightArmAnimator->GetFollowLimb()->GetHandsUp());
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);

  TakeFrom(kid->LeftHand);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Straight);
  EXPECT_FALSE(ball->IsInHand);
  kid->HandsUp();
  EXPECT_TRUE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
  kid->HandsDown();
  EXPECT_FALSE(kid->LeftArmAnimator->GetFollowLimb()->GetHandsUp());
}

TEST_F(Body, AnArmThatASurfaceRaisesStaysUpButLetsTheThingGo) {
  test::AddObjects("{name: Swing, WorldSurface: {ArmToRaise: Left}}");
  const Ref<Character> kid = test::AddCharacter();
  kid->GetObject()->SetParent(test::ObjectAt("Swing"));
  Step();
  const Ref<Item> left = Toy("Left");
  const Ref<Item> right = Toy("Right");
  Give(kid->LeftHand, left);
  Give(kid->RightHand, right);
  TakeFrom(kid->LeftHand);
  TakeFrom(kid->RightHand);
  EXPECT_EQ(kid->LeftArmAnimator->ArmState, ArmState::Holding);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Straight);
  EXPECT_FALSE(left->IsInHand);
  EXPECT_FALSE(right->IsInHand);

  test::ObjectAt("Swing")->GetComponent<WorldSurface>()->OwnerPOIsMirrored = true;
  Give(kid->RightHand, right);
  TakeFrom(kid->RightHand);
  EXPECT_EQ(kid->RightArmAnimator->ArmState, ArmState::Holding);
}

TEST_F(Body, AFloatingCharacterBobsAroundItsHeight) {
  const Ref<Character> ghost = test::AddCharacter(
      "Ghost", "FeatureSet: {IsFloating: true, FloatingBobSpeed: 6.2831853, FloatingBobHeight: 0.5}");
  ghost->GetObject()->SetLocalPosition({2, 3, 0});
  Step();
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
  test::StepSeconds(1);
  EXPECT_NEAR(ghost->GetObject()->LocalPosition().y, before, 1e-3f);
}

TEST_F(Body, TheMostRecentlyPlayedWithComesFirst) {
  const Ref<Character> older = test::AddCharacter("Older");
  const Ref<Character> newer = test::AddCharacter("Newer");
  older->InteractedWithTimeStamp = 10;
  newer->InteractedWithTimeStamp = 20;
  List<Ref<Character>> both{older, newer};
  both.Sort([](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  EXPECT_EQ(both[0], newer);
}

TEST_F(Body, FindsItsPartsWhenItWakes) {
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
  made->MySaveState.SideWalkCategory = CategoryID::UserCreated;
  AvatarSerializationManager& avatars = AvatarSerializationManager::GetSharedInstance();
  AvatarFeatureSet avatar;
  avatar.CharacterID = made->ID();
  avatar.Age = AgeSetting::Kid;
  avatar.EyesID = 7;
  avatar.InstantiatedClothesID = IDcomponent("Instantiated", 1);
  avatar.InstantiatedHatID = IDcomponent("Instantiated", 2);
  avatar.InstantiatedMaskID = IDcomponent("Instantiated", 3);
  avatars.SaveAvatarData(avatar, false);
  int saves = 0;
  avatars.OnAvatarSaved.Add(&*made, [&](const IDcomponent&) { ++saves; });

  const int objects = FindAllInScene<GameObject>().Count();
  made->PostLoad();
  EXPECT_EQ(made->FeatureSet.EyesID, 7);
  EXPECT_EQ(made->GetAge(), AgeSetting::Kid);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(FindAllInScene<GameObject>().Count(), objects);

  made->UpdateCurrentHairColor(Color(1, 0, 0, 1));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(avatars.GetSaveDataForCharacterID(made->ID())->GetCurrentHairColor(), Color32(255, 0, 0));
  made->UpdateCurrentHairID(nullptr);
  made->UpdateCurrentClothesID(nullptr);
  EXPECT_EQ(saves, 1);

  // Those from the templates keep no avatar.
  made->MySaveState.SideWalkCategory = CategoryID::Kids;
  made->UpdateCurrentHairColor(Color(0, 1, 0, 1));
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace kivo
