/*
 * Runs a hair spot through dyeing, washing under a tap, and the loading and saving of its record.
 * The fixture puts four hair parts on a wearer, opens a tap's area at the same place and registers
 * one hair and one beard feature. A wash advances only while Held calls TryCleanHair frame by
 * frame with the water on, and a release through the wearer's TouchParser breaks it off. Colour
 * changes are limited in rate, so tests that dye twice let 0.6 seconds pass in between.
 */
#include <gtest/gtest.h>

#include "characters/rig/character_part_helper.h"
#include "characters/spots/hair_spot.h"
#include "characters/test_wearer.h"
#include "core/assets/character_feature_hub.h"
#include "core/resource_packages/resource_package_general.h"
#include "creator/avatars/avatar_serialization_manager.h"
#include "creator/features/character_feature_asset.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/vector/svg/document.h"
#include "render/animation/mesh_animator.h"
#include "render/inline_art.h"
#include "support/fingers.h"
#include "world/liquids/liquid_source.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;
using Dye = HairSpot::DyeTypeEnum;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

/// A head whose hair can be dyed and washed, and a tap that runs over it.
class Hair : public testing::Test {
 protected:
  Hair() {
    test::AddCamera();
    // The effect loops, so it runs until it is stopped and is removed after that. Its presence in
    // the scene therefore tells the tests that a wash is going on.
    test::AddResource("effects/wash", "{ParticleSystem: {Loop: true, RemoveWhenDone: true, RateOverTime: 20}}");
    test::AddCharacterSurroundings();
    // Two features that a saved record may name.
    test::AddResource("features/Long005", "{CharacterFeatureHairAsset: {ID: 105, Category: Hair}}");
    test::AddResource("features/Beard002", "{CharacterFeatureHairAsset: {ID: 302, Category: Beard}}");
    test::AddResource(CharacterFeatureHub::RESOURCE_PATH,
                      "{CharacterFeatureHub: {items: [features/Long005, features/Beard002]}}");
    test::ComponentAt<ResourcePackageGeneral>("Package")->Pfx_HairCleaning =
        Resources::Load<GameObject>("effects/wash");
    // The doubled braces are fmt's escape for single ones. The text in more is inserted as an
    // argument and not parsed again, so callers write its braces singly.
    const auto part = [](const char* name, std::string_view more = "") {
      return fmt::format("{{name: {}, MeshAnimator: {{}}, MeshRenderer: {{}}{}}}", name, more);
    };
    const std::string hair =
        fmt::format("{{name: Hair, at: [0, 4], children: [{}, {}, {}, {}]}}",
                    part("HairBack", ", ComponentContainer: {}"), part("HairFacialFront"), part("HairFacialBack"),
                    part("HairFront",
                         ", CollisionArea: {}, HairSpot: {Hairea: ., ConnectedHair: [../HairBack, "
                         "../HairFacialFront, ../HairFacialBack]}"));
    wearer = test::AddWearer("Ann");
    test::AddObjects(hair);
    // Keeping the world pose leaves the hair at height 4 wherever the wearer stands, which is
    // where the tap is placed.
    test::ObjectAt("Hair")->SetParent(wearer->GetObject(), Keep::WorldPose);
    test::AddObjects(
        "{name: Tap, at: [0, 4], CollisionArea: {}, LiquidSource: {ContainerArea: ., LiquidComponent: {ClearAmount: "
        "1}}}");
    tap = test::ComponentAt<LiquidSource>("Tap");
    spot = test::ComponentAt<HairSpot>("Ann/Hair/HairFront");
    spot->Setup(wearer);
    // Setting up shows the colour, which counts as a change.
    StepSeconds(0.6f);
  }

  // Stands for a finger holding the head in place: one cleaning attempt for each simulated frame.
  // Rounding keeps a quotient just below a whole number from costing a frame.
  void Held(float seconds) {
    for (int frame = 0; frame < RoundToInt(seconds / Time::kStep); ++frame) {
      spot->TryCleanHair();
      Step();
    }
  }

  Ref<Character> wearer;
  Ref<LiquidSource> tap;
  Ref<HairSpot> spot;
};

TEST_F(Hair, DyesChangeAtMostTwiceASecondAndAWashableDyeIsNeverTheColourToComeBackTo) {
  spot->ChangeColor(kRed, Dye::Real, false, false);
  EXPECT_EQ(spot->CurrentColor, kRed);
  // No time has passed since the red dye, so this change is dropped and red stays.
  spot->ChangeColor(kBlue, Dye::Washable, false, false);
  EXPECT_EQ(spot->CurrentColor, kRed) << "within half a second";
  StepSeconds(0.6f);
  spot->ChangeColor(kBlue, Dye::Washable, false, false);
  StepSeconds(0.6f);
  // Green replaces a washable blue. The colour to come back to must remain the real red from
  // before, not the blue that was showing a moment ago.
  spot->ChangeColor(kGreen, Dye::Washable, false, false);
  EXPECT_EQ(spot->CurrentColor, kGreen);
  EXPECT_EQ(spot->dyeType, Dye::Washable);
  EXPECT_EQ(spot->PrevColor(), kRed);
  EXPECT_EQ(spot->previousDyeType, Dye::Real);

  tap->TurnOn(false, true, false);
  // Holding for 2.2 seconds is enough to complete a wash, which brings back both the earlier
  // colour and its dye type.
  Held(2.2f);
  EXPECT_EQ(spot->CurrentColor, kRed);
  EXPECT_EQ(spot->dyeType, Dye::Real);
}

TEST_F(Hair, LettingGoUnderTheWaterEndsTheWash) {
  spot->ChangeColor(kBlue, Dye::Washable, false, false);
  tap->TurnOn(false, true, false);
  Held(1);
  ASSERT_TRUE(FindInScene<ParticleSystem>());
  // The release comes one second into the wash. The 1.2 seconds that follow would make up the full
  // 2.2 if progress were carried over, so a dye that is still there shows that it is not.
  wearer->TouchParser->OnRelease(VTouch(), true);
  // Picked up again at once, the wash that was begun does not finish.
  Held(1.2f);
  EXPECT_EQ(spot->dyeType, Dye::Washable);
  wearer->TouchParser->OnRelease(VTouch(), true);
  StepSeconds(3);
  EXPECT_FALSE(FindInScene<ParticleSystem>()) << "the washing effect dies out";
  // An unbroken 2.2 seconds after the release finishes a new wash. No real dye came before the
  // blue, so the type falls back to None.
  Held(2.2f);
  EXPECT_EQ(spot->dyeType, Dye::None);
  EXPECT_EQ(spot->CurrentColor, spot->PrevColor());
}

TEST_F(Hair, LettingGoEndsTheWashAlsoOnceTheHairWasHiddenAndShownAgain) {
  // Switching the hair off and on again must not cut the spot off from the wearer's release, or
  // the interrupted wash below would run to its end.
  test::ObjectAt("Ann/Hair")->SetActive(false);
  test::ObjectAt("Ann/Hair")->SetActive(true);
  spot->ChangeColor(kBlue, Dye::Washable, false, false);
  tap->TurnOn(false, true, false);
  Held(1);
  wearer->TouchParser->OnRelease(VTouch(), true);
  Held(1.2f);
  EXPECT_EQ(spot->dyeType, Dye::Washable) << "the wash that was begun does not finish";
}

TEST_F(Hair, WaterThatStopsLeavesTheDye) {
  spot->ChangeColor(kBlue, Dye::Washable, false, false);
  tap->TurnOn(false, true, false);
  Held(1.5f);
  // The hair is held for 2.5 seconds in all, longer than a wash takes, but only the first 1.5 are
  // under running water.
  tap->TurnOff(true, false);
  Held(1);
  EXPECT_EQ(spot->CurrentColor, kBlue);
}

TEST_F(Hair, ItsRecordPutsOnTheSavedHairAndBeardAndKeepsWhatItDoesNotKnow) {
  // The front hair is drawn from a graphic that is all hair, so that its material shows the colour it is drawn in.
  const svg::Document art = svg::ParseSvg("<svg viewBox='0 0 9 9'><rect class='hair' width='9' height='9'/></svg>");
  test::PutInlineArt(art.Assembled(), svg::GradientAtlas(art.ramps));
  const Ref<SvgMeshInterface> front = test::ComponentAt<SvgMeshInterface>("Ann/Hair/HairFront");
  front->SetMesh(kAppBundle, test::kInlineArt);
  wearer->CharacterPartHelper->HairFrontAnimator = test::ComponentAt<MeshAnimator>("Ann/Hair/HairFront");
  spot->ChangeColor(kBlue, Dye::Real, false, true);
  // Reads the material anew on each call, so the same check works before and after the record is
  // loaded.
  const auto drawn = [&front] {
    return front->GetOrMakeOverriddenMaterials().at(0)->GetColor(SvgMeshInterface::GetColorKey());
  };
  ASSERT_EQ(drawn(), kBlue);

  using Record = HairSpot::SerializableHairSpot;
  // The record is bound to its spot before Load, which carries the record's fields over to it.
  // Green and blue are not set here and count as 0, so red and alpha at 255 give pure red.
  const auto record = std::make_shared<Record>();
  record->Bind(spot);
  record->HairAssetID = 105;
  record->BeardAssetID = 302;
  record->ColorR = record->ColorA = 255;
  record->DyeType = Dye::Real;
  record->Load();
  ASSERT_TRUE(spot->hairAsset);
  ASSERT_TRUE(spot->beardAsset);
  EXPECT_EQ(spot->hairAsset->ID, 105);
  EXPECT_EQ(spot->beardAsset->ID, 302);
  EXPECT_EQ(spot->CurrentColor, kRed);
  EXPECT_EQ(spot->dyeType, Dye::Real);
  EXPECT_EQ(drawn(), kRed) << "the hair is put on once its colours are loaded, and drawn in them";

  // An id that no feature has, and none, leave what it wears.
  record->HairAssetID = 999;
  record->BeardAssetID = 0;
  record->Load();
  EXPECT_EQ(spot->hairAsset->ID, 105);
  EXPECT_EQ(spot->beardAsset->ID, 302);

  // A fresh record starts without the ids used above, so the values found after Save must have
  // come from the spot.
  const auto saved = std::make_shared<Record>();
  saved->Bind(spot);
  // Filed already, as its character's record does before its parts'.
  saved->HasUpdatedSceneAndSidewalkCategory = true;
  saved->Save();
  EXPECT_EQ(saved->HairAssetID, 105);
  EXPECT_EQ(saved->BeardAssetID, 302);
  // Taking the beard off lets the second Save show that an id stored earlier is overwritten with 0
  // and not left at 302.
  spot->ChangeBeard(nullptr, false, false);
  saved->Save();
  EXPECT_EQ(saved->HairAssetID, 105);
  EXPECT_EQ(saved->BeardAssetID, 0) << "no beard is stored as none";
}

TEST_F(Hair, ACharacterThePlayerMadeTakesTheHairOfItsAvatarEvenWhenThatIsNone) {
  // The avatar is found through the character's id, so the same MyID goes into the save state and
  // the avatar. The avatar names no hair and no beard.
  wearer->MySaveState.SideWalkCategory = CategoryID::UserCreated;
  wearer->MySaveState.MyID = IDcomponent("Instantiated", 77);
  AvatarFeatureSet avatar;
  avatar.CharacterID = wearer->MySaveState.MyID;
  AvatarSerializationManager::GetSharedInstance().SaveAvatarData(avatar, false);
  // Gives the spot some hair first. Without it the test would pass even if Setup left the hair
  // untouched.
  spot->hairAsset = MakeAsset<CharacterFeatureHairAsset>();
  spot->Setup(wearer);
  EXPECT_FALSE(spot->hairAsset);
  EXPECT_FALSE(spot->beardAsset);
}

}  // namespace
}  // namespace kivo
