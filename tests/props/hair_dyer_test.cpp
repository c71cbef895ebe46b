/*
 * Holds a dye item over heads of hair and checks when their colour changes. The fixture puts two
 * dyes and three heads in a scene; the tests then drive a dye through its component's hold call,
 * through the item's own hold and release calls, or through a simulated finger, which goes the
 * whole way from touch to item. Time passes only through Step, so a check with no Step before it
 * proves an effect that comes at once.
 */
#include <gtest/gtest.h>

#include "characters/spots/hair_spot.h"
#include "core/items/item.h"
#include "creator/features/character_feature_asset.h"
#include "engine/data/resources.h"
#include "engine/particles/particle_system.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::Step;

// The same colours as ff66b3 and 334dff in the scene. A dyed hair is compared as Color32, because
// 0.7 * 255 is 178.5 while the dye's b3 is 179, or about 0.702 as a float.
constexpr Color kPink = {1, 0.4f, 0.7f};
constexpr Color kBlue = {0.2f, 0.3f, 1};

class HairDye : public testing::Test {
 protected:
  HairDye() {
    test::AddCamera();
    test::AddResource("test/puff", "{name: Puff, ParticleSystem: {}}");
    test::AddResource("test/curls", "CharacterFeatureHairAsset: {CanDye: true}");
    test::AddResource("test/painted", "CharacterFeatureHairAsset: {CanDye: false}");
    test::AddObjects(R"(
- {name: Package, ResourcePackageGeneral: {}}
- {name: Anna, at: [0, 0], CollisionArea: {}, HairSpot: {Hairea: .}}
- {name: Bo, at: [0.5, 0], CollisionArea: {}, HairSpot: {Hairea: .}}
- {name: Bald, at: [0, 0], CollisionArea: {}, HairSpot: {Hairea: .}}
- name: Pink
  from: items/base/item
  art: food/apple
  at: [-0.2, 0]
  CollisionArea#dye: {BoxTestRect: [0, 0, 0.2, 0.2]}
  Item: {HairDyeComponent: {Enabled: true, HairDetectionArea: ".#dye", DyeColor: ff66b3, OnChangeParticles: test/puff}}
- name: Blue
  from: items/base/item
  art: food/apple
  at: [-0.2, 0]
  CollisionArea#dye: {BoxTestRect: [0, 0, 0.2, 0.2]}
  Item: {HairDyeComponent: {Enabled: true, HairDetectionArea: ".#dye", DyeColor: 334dff, OnChangeParticles: test/puff}}
)");
    pink = ComponentAt<Item>("Pink");
    blue = ComponentAt<Item>("Blue");
    anna = ComponentAt<HairSpot>("Anna");
    bo = ComponentAt<HairSpot>("Bo");
    for (const Ref<HairSpot>& hair : {anna, bo})
      hair->hairAsset = Resources::Load<CharacterFeatureHairAsset>("test/curls");
    // Bald lies exactly where Anna does but cannot be dyed. The tests that dye Anna therefore also
    // show that such hair does not count as a second one under the dye.
    ComponentAt<HairSpot>("Bald")->hairAsset = Resources::Load<CharacterFeatureHairAsset>("test/painted");
    Step(2);
  }

  /// Holds the dye still for a while.
  static void Hold(const Ref<Item>& dye, float seconds) {
    // Calls the component directly, once a frame, so neither a finger nor the item's own hold
    // handling plays a part. Half a second makes about 30 calls.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      dye->HairDyeComponent.OnOwnerHold();
      Step();
    }
  }

  static int Puffs(const char* hair) {
    return test::ObjectAt(hair)->GetComponentsInChildren<ParticleSystem>(Inactive::Include).Count();
  }

  Ref<Item> pink, blue;
  Ref<HairSpot> anna, bo;
};

TEST_F(HairDye, ColoursTheOneHairUnderItAfterAMoment) {
  Hold(pink, 0.3f);
  EXPECT_NE(anna->CurrentColor, kPink);
  Hold(pink, 0.3f);
  EXPECT_EQ(Color32(anna->CurrentColor), Color32(kPink));
  EXPECT_NE(Color32(bo->CurrentColor), Color32(kPink)) << "Bo's hair is not under the dye";
  ASSERT_EQ(Puffs("Anna"), 1);
  const Ref<ParticleSystem> puff = test::ObjectAt("Anna")->GetComponentInChildren<ParticleSystem>(Inactive::Include);
  EXPECT_EQ(Color32(puff->StartColor.Min), Color32(kPink.WithAlpha(1))) << "the puff has the dye's colour, opaque";
}

// The hold of its own touch dyes; a character's hand, which holds it without a finger, dyes only as it lets go.
TEST_F(HairDye, ItsOwnFingerDyesAsItHoldsButACharactersHandDoesNot) {
  // Both dyes start at the same spot; with blue out of the way the finger can pick up only pink.
  blue->SetPosition({5, 0, 0});
  // Sixty frames are a full second, well past the 0.6 s of holding that dyes in the test above.
  for (int frame = 0; frame < 60; ++frame) {
    pink->DoComponentsOnHold();
    Step();
  }
  EXPECT_NE(Color32(anna->CurrentColor), Color32(kPink));
  // Lifted above the finger, it comes back down over her hair.
  test::FingerDown(0, {-0.2f, 0});
  // The colour is checked before the finger goes up, since a release over the hair dyes too and
  // would hide a hold that did nothing.
  test::FingerMove(0, {-0.2f, -1});
  Step(60);
  EXPECT_EQ(Color32(anna->CurrentColor), Color32(kPink));
  test::FingerUp(0);
  Step();
}

// Let go over her hair, it dyes at once, from a finger or from a character's hand; a touch that is lost does not.
TEST_F(HairDye, ALetGoDyesAtOnceButALostTouchDoesNot) {
  blue->SetPosition({5, 0, 0});
  test::FingerDown(0, {-0.2f, 0});
  test::FingerMove(0, {-0.2f, -1});
  // The touch is taken from the item first, so the finger that goes up afterwards has nothing left
  // to let go of.
  pink->TouchParser->ForceRelease();
  test::FingerUp(0);
  EXPECT_NE(Color32(anna->CurrentColor), Color32(kPink));
  pink->DoComponentsOnRelease();
  EXPECT_EQ(Color32(anna->CurrentColor), Color32(kPink));
  // Another colour than the dye's, so that the second release has a change to show.
  anna->CurrentColor = kBlue;
  Step(30);
  pink->SetPosition({-0.2f, 0, 0});
  test::FingerDown(0, {-0.2f, 0});
  test::FingerMove(0, {-0.2f, -1});
  test::FingerUp(0);
  EXPECT_EQ(Color32(anna->CurrentColor), Color32(kPink));
}

TEST_F(HairDye, TwoHairsUnderItAreTimedInTurnAndNeitherIsDyed) {
  for (const Ref<Item>& dye : {pink, blue}) {
    // At 0.2 the dye lies between Anna at 0 and Bo at 0.5 and touches both.
    dye->SetPosition({0.2f, 0, 0});
  }
  Hold(pink, 2);
  EXPECT_NE(Color32(anna->CurrentColor), Color32(kPink));
  EXPECT_NE(Color32(bo->CurrentColor), Color32(kPink));
}

TEST_F(HairDye, TwoDyesAtOnceBothColourButOnlyTheFirstPuffs) {
  blue->SetPosition({0.8f, 0, 0});
  // 36 frames are 0.6 s. Pink is called first in every frame, so it is the one that gets the puff
  // both dyes name.
  for (int frame = 0; frame < 36; ++frame) {
    pink->HairDyeComponent.OnOwnerHold();
    blue->HairDyeComponent.OnOwnerHold();
    Step();
  }
  EXPECT_EQ(Color32(anna->CurrentColor), Color32(kPink));
  EXPECT_EQ(Color32(bo->CurrentColor), Color32(kBlue));
  EXPECT_EQ(Puffs("Anna"), 1);
  EXPECT_EQ(Puffs("Bo"), 0) << "the pink dye still holds the puff";
  // Forty frames without a hold let the puff come free; Bo is then made white so that blue has
  // something to colour again.
  Step(40);
  bo->CurrentColor = Color::White();
  Hold(blue, 0.6f);
  EXPECT_EQ(Puffs("Bo"), 1);
}

TEST_F(HairDye, SaysWhenItHasNoArea) {
  // Announced before the object exists, because the message comes while it loads or in its first
  // frames.
  test::ExpectLog("Broken's HairDyer is missing its HairDetectionArea!");
  test::AddObjects("{name: Broken, from: items/base/item, art: food/apple, Item: {HairDyeComponent: {Enabled: true}}}");
  Step(2);
}

}  // namespace
}  // namespace kivo
