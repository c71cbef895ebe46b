/*
 * Checks how a worn slime mask recolours its wearer and how it makes things in the wearer's hand
 * wait to be wrapped. The fixture attaches the mask and lets the scene settle, so a test begins
 * with the mask on. Items are offered by calling the hand directly, and the waits that follow are
 * counted among the mask's routines.
 */
#include <gtest/gtest.h>

#include "characters/spots/mask_spot.h"
#include "characters/spots/slime_mask.h"
#include "characters/test_wearer.h"
#include "core/attaching/hand.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Slime : public testing::Test {
 protected:
  Slime() {
    test::AddCamera();
    test::AddCharacterSurroundings();
    // The skin colour is given both to the Character and to its feature set; it is the colour
    // expected back once the mask is off.
    wearer = test::AddWearer("Ann", "[0, 0]",
                             ", LeftHand: ./LeftHand, SkinColor: ffd0b0ff, FeatureSet: {SkinColor: ffd0b0ff}",
                             ", {name: LeftHand, CollisionArea: {}, Hand: {HandArea: ., Owner: ..}},"
                             " {name: MaskSpot, CollisionArea: {}, MaskSpot: {Owner: ..}}");
    hand = test::ComponentAt<Hand>("Ann/LeftHand");
    std::string yaml = test::ItemYaml({.name = "Goo", .attachable = "AttachToFace: true"});
    // SlimeMask is spliced in just before the Item component so that both end up on the same
    // object. The generated text must contain " Item: {" exactly, or find returns npos and insert
    // throws.
    yaml.insert(yaml.find(" Item: {"),
                " SlimeMask: {skinColor: 40ff40ff, timeBeforeWrapHeldObject: 1, wrappings: [wrappers/slime]},");
    mask = test::AddObjects(yaml)->GetComponent<Item>();
    Step();
    mask->DepthSorting.AttachToParentDepthSorter(test::ObjectAt("Ann/MaskSpot"), false, -1);
    // The mask glides onto the face, and the body's own tints settle.
    StepSeconds(2);
  }

  /// The wraps that the mask is waiting to make.
  int Waiting() const {
    // Only running routines count, so a stopped one still held in CCRs isn't mistaken for a
    // waiting wrap.
    return static_cast<int>(std::ranges::count_if(mask->CCRs, [](const Routine& r) { return r.IsRunning(); }));
  }

  Ref<Character> wearer;
  Ref<Hand> hand;
  Ref<Item> mask;
};

TEST_F(Slime, TheWearerTurnsToSlimeUntilTheMaskComesOff) {
  EXPECT_EQ(wearer->LastAssignedSkinColor, Color32(0x40, 0xff, 0x40, 0xff));
  wearer->SetBodyShaderColor(Color::Blue(), SkinHelper::ColorTypeEnum::SkinColor);
  Step();
  EXPECT_EQ(wearer->LastAssignedSkinColor, Color32(0x40, 0xff, 0x40, 0xff)) << "the slime comes back";
  mask->DepthSorting.DetachFromParentDepthSorter();
  Step();
  EXPECT_EQ(wearer->LastAssignedSkinColor, Color32(0xff, 0xd0, 0xb0, 0xff));
}

TEST_F(Slime, AHeldThingWaitsToBeWrappedOnceAndMayWaitAgainWhenTheWaitIsCutShort) {
  const Ref<Item> cup = test::AddItem({.name = "Cup"});
  Step();
  hand->OnRecieveObject(cup);
  // Offering the cup again during its wait must not start a second one.
  hand->OnRecieveObject(cup);
  EXPECT_EQ(Waiting(), 1);
  mask->StopCountedCoroutines();
  EXPECT_EQ(Waiting(), 0);
  hand->OnRecieveObject(cup);
  EXPECT_EQ(Waiting(), 1) << "the interrupted wait left the cup listed";
  // The cup is destroyed inside its wait of one second; 1.2 seconds carries the scene past the
  // end, where the routine has to finish without its item.
  DestroyImmediate(cup->GetObject());
  StepSeconds(1.2f);
  EXPECT_EQ(Waiting(), 0);
}

// However often the mask glided onto the face, taking it off ends what the wearer's hands take to be wrapped.
TEST_F(Slime, AfterTheMaskComesOffTheHandsWrapNothing) {
  const Ref<Item> cup = test::AddItem({.name = "Cup"});
  // This repeats the glide onto a spot where the mask already sits. If each glide made the mask
  // listen to the hand once more, a single detach would leave one listener behind and the count
  // would be 1.
  mask->DepthSorting.AttachToParentDepthSorter(test::ObjectAt("Ann/MaskSpot"), false, -1);
  StepSeconds(2);
  mask->DepthSorting.DetachFromParentDepthSorter();
  Step();
  hand->OnRecieveObject(cup);
  EXPECT_EQ(Waiting(), 0);
}

}  // namespace
}  // namespace kivo
