/*
 * Checks how a character's feature set is stored, merged and reached by category. Saved and Loaded
 * pass a set through an in-memory block, so the storage tests compare raw bytes or the fields of a
 * set that has made the round trip. The remaining tests work on the fields directly and pin down
 * which values mean "not specified" when one set overrides another.
 */
#include <gtest/gtest.h>

#include "characters/rig/character_feature_set.h"
#include "engine/base/enum_name.h"
#include "scenes/streams/binary_stream.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

std::string Saved(const CharacterFeatureSet& set) {
  BinaryWriter writer;
  set.Write(writer);
  return std::string(writer.Written());
}

// The two floating values are set before the read and differ from what a plain set holds, so a
// Read that touched them would show up in the round-trip test.
CharacterFeatureSet Loaded(std::string_view bytes) {
  CharacterFeatureSet set;
  set.IsFloating = true;
  set.FloatingBobHeight = 0.3f;
  BinaryReader reader(bytes);
  set.Read(reader);
  return set;
}

constexpr int kBlockSize = 177;
// One leading byte and 29 four-byte values put the first colour at byte 117, which leaves 60 bytes
// of the 177 for what follows.
constexpr int kFirstColorByte = 1 + 29 * 4;

TEST(CharacterFeatureSet, AnEmptySetIsABlockOfZeros) {
  EXPECT_EQ(Saved(CharacterFeatureSet()), std::string(kBlockSize, '\0'));
}

TEST(CharacterFeatureSet, TheSkinIsStoredTwiceWithItsBytesEvenWithoutAValue) {
  CharacterFeatureSet set;
  set.InitAllColors();
  const std::string bytes = Saved(set);
  ASSERT_EQ(bytes.size(), kBlockSize);
  // Each copy takes five bytes: a zero for "no value", then the four white colour bytes. The
  // length of 10 must be given, because a string built from the bare literal would end at its
  // first zero.
  EXPECT_EQ(bytes.substr(kFirstColorByte, 10), std::string("\0\xFF\xFF\xFF\xFF\0\xFF\xFF\xFF\xFF", 10));
  EXPECT_FALSE(set.SkinColor.HasValue);
}

TEST(CharacterFeatureSet, ReadsBackWhatItWroteAndLeavesTheFloatingAlone) {
  CharacterFeatureSet set;
  set.Age = AgeSetting::Old;
  set.HairID = 7;
  set.MaskID = -3;
  set.TorsoBackID = 12;
  set.HairColor = Color32(10, 20, 30, 40);
  set.FacialHairColor = Color32(1, 2, 3, 4);
  set.FacialHairColor.HasValue = false;
  const CharacterFeatureSet read = Loaded(Saved(set));
  EXPECT_EQ(read.Age, AgeSetting::Old);
  EXPECT_EQ(read.HairID, 7);
  EXPECT_EQ(read.MaskID, -3);
  EXPECT_EQ(read.TorsoBackID, 12);
  EXPECT_EQ(read.HairColor, set.HairColor);
  EXPECT_EQ(read.FacialHairColor, set.FacialHairColor);
  EXPECT_TRUE(read.IsFloating);
  EXPECT_FLOAT_EQ(read.FloatingBobHeight, 0.3f);

  std::string differing = Saved(set);
  // The two stored skins now disagree, the first holding 10s and the second 20s. The second is the
  // one that counts, and its flag byte of 5 is accepted as "has a value".
  differing.replace(kFirstColorByte, 10, std::string("\x01\x0A\x0A\x0A\x0A\x05\x14\x14\x14\x14", 10));
  EXPECT_EQ(Loaded(differing).SkinColor, OptionalColor(Color32(20, 20, 20, 20)));

  EXPECT_THROW(Loaded(Saved(set).substr(0, kBlockSize - 1)), Exception);
}

TEST(CharacterFeatureSet, AnOverrideTakesOnlyWhatItSpecifies) {
  CharacterFeatureSet base;
  base.Age = AgeSetting::Kid;
  base.EyesID = 4, base.NoseID = 6, base.MouthID = 8;
  base.HairColor = Color32(1, 1, 1);
  CharacterFeatureSet over;
  // The three ids cover the three cases: 0 leaves the base's 4, -1 clears the 6 to 0, and 5
  // replaces the 8.
  over.EyesID = 0, over.NoseID = -1, over.MouthID = 5;
  // Writing only the inner Color does not give the hair colour a value, so the base keeps its own.
  over.HairColor.Color = Color32(9, 9, 9);
  over.SkinColor = Color32(2, 2, 2);
  base.OverrideWithFeatureSet(over);
  EXPECT_EQ(base.Age, AgeSetting::Kid);
  EXPECT_EQ(base.EyesID, 4);
  EXPECT_EQ(base.NoseID, 0);
  EXPECT_EQ(base.MouthID, 5);
  EXPECT_EQ(base.HairColor, OptionalColor(Color32(1, 1, 1)));
  EXPECT_EQ(base.SkinColor, OptionalColor(Color32(2, 2, 2)));
  over.Age = AgeSetting::Baby;
  base.OverrideWithFeatureSet(over);
  EXPECT_EQ(base.Age, AgeSetting::Baby);
}

TEST(CharacterFeatureSet, CategoriesReachTheirOwnFieldAndNoneTheTorsoBack) {
  CharacterFeatureSet set;
  int id = 100;
  for (const CharacterFeatureCategoryEnum category : EnumValues<CharacterFeatureCategoryEnum>()) {
    // The ids climb from 101, so a getter that read another category's field would return an older
    // number.
    set.SetFeatureByCategory(category, ++id);
    EXPECT_EQ(set.GetFeatureByCategory(category), id) << EnumName(category);
  }
  EXPECT_EQ(set.FacialHairID, set.GetFeatureByCategory(CharacterFeatureCategoryEnum::Beard));
  EXPECT_EQ(set.ClothingID, set.GetFeatureByCategory(CharacterFeatureCategoryEnum::Clothes));
  EXPECT_EQ(set.TorsoBackID, 0);

  // The expected message is announced before the call that logs it. A number outside the enum
  // yields 0.
  test::ExpectLog("99 hasn't been properly implemented yet!");
  EXPECT_EQ(set.GetFeatureByCategory(static_cast<CharacterFeatureCategoryEnum>(99)), 0);
}

TEST(CharacterFeatureSet, OnlyTheSkinIsAbsentWithoutAValue) {
  CharacterFeatureSet set;
  set.InitAllColors();
  EXPECT_FALSE(set.GetColorByCategory(AvatarColorCategory::Skin));
  ASSERT_TRUE(set.GetColorByCategory(AvatarColorCategory::Eyebrows));
  EXPECT_EQ(*set.GetColorByCategory(AvatarColorCategory::Eyebrows), Color::White());
  EXPECT_FALSE(set.GetColorByCategory(AvatarColorCategory::None));
  set.SkinColor = Color32(0, 255, 0);
  EXPECT_EQ(*set.GetColorByCategory(AvatarColorCategory::Skin), Color(0, 1, 0, 1));
}

}  // namespace
}  // namespace kivo
