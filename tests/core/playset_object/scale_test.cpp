/*
 * Drives a scale by hand: a tween advances only by the seconds a test passes to Update, and
 * mirroring is laid over it as the sign of the width. Make builds the thing, wires the scale to
 * its art and collects what OnMirrored reports, so each test calls it first.
 */
#include <gtest/gtest.h>

#include "core/objects/component_container.h"
#include "core/playset_object/scale.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

/// A scale sub-component on a thing of its own, with or without the tag that forbids mirroring.
class Scaling : public testing::Test {
 protected:
  void Make(std::string_view tags = "") {
    const Ref<GameObject> object = test::AddObjects(fmt::format(
        "{{name: Thing, ComponentContainer: {{}}, TagBehaviour: {{Tags: [{}]}}, children: [{{name: Art}}]}}", tags));
    art = object->Find("Art");
    scale.ScaleTransform = art;
    scale.Awake(object->GetComponent<ComponentContainer>());
    scale.OnMirrored.Add(&scale, [this](bool mirrored) { heard.Add(mirrored); });
  }

  Scale scale;
  Ref<GameObject> art;
  List<bool> heard;
};

TEST_F(Scaling, ATweenEndsExactlyOnItsGoalWithDepthOne) {
  Make();
  scale.ScaleVector({1, 1, 5}, {1.2f, 1.5f, 5}, 0.15f);
  scale.Update(0.1f);
  // 0.1 of 0.15 seconds is two thirds of the way: x is 1 + 0.2 * 2/3 = 1.133 and y is 1 + 0.5 *
  // 2/3 = 1.333.
  EXPECT_NEAR(art->LocalScale().x, 1 + 0.2f * 2 / 3, 1e-5f);
  EXPECT_NEAR(art->LocalScale().y, 1 + 0.5f * 2 / 3, 1e-5f);
  EXPECT_TRUE(scale.IsTweening());
  scale.Update(0.1f);
  // The two updates add up to 0.2 seconds, past the 0.15 of the tween, yet the scale stops on the
  // goal. Depth is 1 although start and goal both gave 5.
  EXPECT_EQ(art->LocalScale(), Vector3(1.2f, 1.5f, 1));
  EXPECT_FALSE(scale.IsTweening());
}

TEST_F(Scaling, MirroringFlipsTheWidthAndARunningTweenFollows) {
  Make();
  scale.ScaleVector({1, 1, 1}, {2, 2, 1}, 1);
  scale.Update(0.5f);
  scale.Mirror(true);
  // Halfway from 1 to 2 is 1.5, and the sign turns within Mirror, without waiting for the next
  // Update.
  EXPECT_FLOAT_EQ(art->LocalScale().x, -1.5f);
  scale.Update(0.5f);
  EXPECT_EQ(art->LocalScale(), Vector3(-2, 2, 1));
  scale.Mirror(false);
  EXPECT_EQ(art->LocalScale(), Vector3(2, 2, 1));
  EXPECT_EQ(heard, (List<bool>{true, false}));
}

TEST_F(Scaling, AThingThatMayNotMirrorKeepsItsWidthButSaysItIsMirrored) {
  Make("NoMirrorX");
  scale.Mirror(true);
  EXPECT_TRUE(scale.Mirrored);
  EXPECT_FLOAT_EQ(art->LocalScale().x, 1);
  EXPECT_EQ(heard, (List<bool>{true}));
}

TEST_F(Scaling, ADisabledOrMirrorOnlyScaleIgnoresTweensButStillMirrors) {
  Make();
  // One flag sets both fields: the first pass has a disabled scale, the second an enabled one that
  // may only mirror.
  for (const bool mirror_only : {false, true}) {
    scale.Enabled = mirror_only;
    scale.OnlyMirroringEnabled = mirror_only;
    scale.ScaleVector({1, 1, 1}, {3, 3, 1}, 0.1f);
    scale.Update(0.1f);
    EXPECT_EQ(art->LocalScale(), Vector3(1, 1, 1)) << mirror_only;
    scale.Mirror(true);
    EXPECT_FLOAT_EQ(art->LocalScale().x, -1) << mirror_only;
    // Puts the width back to 1, which the next pass expects before it mirrors.
    scale.Mirror(false);
  }
}

TEST_F(Scaling, WithoutATransformMirroringDoesNothingAndADisabledScaleTakesItsOwners) {
  Make();
  scale.ScaleTransform = nullptr;
  scale.Mirror(true);
  EXPECT_FALSE(scale.Mirrored);
  EXPECT_TRUE(heard.empty());
  scale.Enabled = false;
  scale.OnOwnerStart();
  EXPECT_EQ(scale.ScaleTransform, scale.MyTransform);
}

TEST_F(Scaling, TheRecordLoadsOnlyIntoAnEnabledScale) {
  Make();
  Scale::SerializableScale record{true};
  scale.Enabled = false;
  record.Load(scale);
  EXPECT_FALSE(scale.Mirrored);
  scale.Enabled = true;
  record.Load(scale);
  EXPECT_TRUE(scale.Mirrored);
  EXPECT_FLOAT_EQ(art->LocalScale().x, -1);
}

}  // namespace
}  // namespace kivo
