/*
 * Tests how the masks and hats on a head affect each other and what a reset leaves behind. The
 * mask spot counts what its masks hide, derives from those counts what may still be seen, and
 * raises the hat spot while hair is hidden. The hat spot shows mirroring through the sign of its x
 * scale, measured against a remembered template scale. Items are marked as loading before they are
 * put on, so their poses can be checked at once.
 */
#include <gtest/gtest.h>

#include "characters/spots/hat_spot.h"
#include "characters/spots/mask_spot.h"
#include "core/items/test_items.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using Show = AttachableComponent::ThingsToShow;

class HeadSpots : public testing::Test {
 protected:
  HeadSpots() {
    test::AddCamera();
    // The hat's x scale of 0.8 differs from 1, so a mirroring that wrote a plain -1 would be
    // noticed.
    test::AddObjects(
        "{name: Head, children: ["
        "{name: Hat, at: [0, 2], CollisionArea: {}, HatSpot: {}, scale: [0.8, 1]},"
        "{name: Mask, at: [0, 0.5], CollisionArea: {}, MaskSpot: {HatSpotToRaise: ../Hat}}]}");
    hat = test::ComponentAt<HatSpot>("Head/Hat");
    mask = test::ComponentAt<MaskSpot>("Head/Mask");
  }

  /// Arrives as a loaded mask does, without a glide.
  static Ref<Item> Mask(std::string_view name, std::string_view shows) {
    const Ref<Item> item = test::AddItem({.name = name, .attachable = fmt::format("ShowWhenMaskIsOn: {}", shows)});
    item->LoadedThis = ComponentContainer::LoadType::LOADING;
    return item;
  }

  float HatY() const { return hat->GetObject()->LocalPosition().y; }

  Ref<HatSpot> hat;
  Ref<MaskSpot> mask;
};

TEST_F(HeadSpots, MasksCountWhatTheyHideAndLiftTheHatWhileHairIsHidden) {
  // The second argument names what stays visible: Earmuffs with Hair hide only the ears, and Full
  // with Nothing hides both.
  const Ref<Item> glasses = Mask("Glasses", "Both");
  const Ref<Item> full = Mask("Full", "Nothing");
  const Ref<Item> earmuffs = Mask("Earmuffs", "Hair");

  mask->AddMask(glasses);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Both);
  EXPECT_FLOAT_EQ(HatY(), 2);
  mask->AddMask(earmuffs);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Hair);
  EXPECT_FLOAT_EQ(HatY(), 2);
  mask->AddMask(full);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Nothing);
  // The raised height is measured from the mask spot's own 0.5, not added to the hat's resting
  // height of 2.
  EXPECT_FLOAT_EQ(HatY(), 0.5f + MaskSpot::HAT_SPOT_RAISE_VALUE);
  // Only the first mask counts as worn.
  EXPECT_EQ(mask->GetCurrentMask(), glasses);

  mask->RemoveMask(full);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Hair);
  EXPECT_FLOAT_EQ(HatY(), 2);
  mask->RemoveMask(glasses);
  // The earmuffs are still on, yet they do not move up to become the current mask.
  EXPECT_FALSE(mask->GetCurrentMask());
  mask->RemoveMask(earmuffs);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Both);

  // A mask taken off twice, or one that was never counted here, comes off nobody's count: the earmuffs still worn
  // keep the ears hidden.
  mask->AddMask(earmuffs);
  mask->RemoveMask(full);
  mask->RemoveMask(glasses);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Hair);
  mask->RemoveMask(earmuffs);
  mask->RemoveMask(earmuffs);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Both);
  // Had the second removal pushed the ear count to -1, this mask would bring it only to 0 and the
  // ears would show.
  mask->AddMask(full);
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Nothing);
}

TEST_F(HeadSpots, ResettingForgetsMasksAndLowersTheHat) {
  const Ref<Item> full = Mask("Full", "Nothing");
  mask->AddMask(full);
  mask->Reset();
  EXPECT_FALSE(mask->GetCurrentMask());
  EXPECT_EQ(mask->GetThingsToShowFromCounters(), Show::Both);
  EXPECT_FLOAT_EQ(HatY(), 2);
}

TEST_F(HeadSpots, TheHatSpotFollowsTheMirroringItIsToldOfNotTheNumberOfEvents) {
  const auto scaleX = [&] { return hat->GetObject()->LocalScale().x; };
  // Start and load report the value without a change.
  hat->CounterMirror(false);
  EXPECT_FLOAT_EQ(scaleX(), 0.8f);
  hat->CounterMirror(true);
  // Saying true twice must not turn the spot back, as a plain flip of the sign would.
  hat->CounterMirror(true);
  EXPECT_FLOAT_EQ(scaleX(), -0.8f);
  hat->CounterMirror(false);
  EXPECT_FLOAT_EQ(scaleX(), 0.8f);

  // A body that goes back to the pool faces the usual way, and the next character's pose is then its own.
  hat->CounterMirror(true);
  hat->Reset();
  EXPECT_FLOAT_EQ(scaleX(), 0.8f);
  hat->GetObject()->SetLocalScale({0.6f, 1, 1});
  // The new scale has to be remembered before the next mirroring, because the mirrored value is
  // taken from the template: 0.6 becomes -0.6.
  hat->RememberTemplateScale();
  hat->CounterMirror(true);
  EXPECT_FLOAT_EQ(scaleX(), -0.6f);
}

TEST_F(HeadSpots, ALoadedHatIsWornInItsSavedPoseAndAReturnedBodyForgetsIt) {
  const Ref<Item> cap = test::AddItem({.name = "Cap", .attachable = "AttachToHead: true, HatRotation: 30"});
  cap->GetObject()->SetParent(hat->GetObject(), Keep::LocalPose);
  cap->GetObject()->SetLocalPosition({0.25f, 0.5f, 0});
  // Marked as loading before AddHat, so the cap keeps the position it was given here.
  cap->LoadedThis = ComponentContainer::LoadType::LOADING;
  hat->AddHat(cap);
  EXPECT_EQ(hat->GetCurrentHat(), cap);
  EXPECT_FLOAT_EQ(cap->GetObject()->LocalPosition().x, 0.25f);
  // The cap's HatRotation of 30 does not turn the spot when the hat comes from a save.
  EXPECT_FLOAT_EQ(hat->GetObject()->LocalEulerAngles().z, 0);
  hat->Reset();
  EXPECT_FALSE(hat->GetCurrentHat());
}

}  // namespace
}  // namespace kivo
