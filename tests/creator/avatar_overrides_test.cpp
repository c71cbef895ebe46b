#include <gtest/gtest.h>

#include "creator/avatars/avatar_feature_set.h"
#include "scenes/streams/binary_stream.h"

namespace kivo {
namespace {

// Each of the play's overrides alone: it stands over its own field of the look and no other, the file keeps it, and
// applying puts it into the look and resetting drops it, except the facial hair's, which both leave alone.
TEST(AvatarFeatureSet, EachOverrideStandsOverItsOwnFieldOfTheLook) {
  using A = AvatarFeatureSet;
  const struct {
    const char* name;
    void (A::*set)(int);
    int (A::*get)() const;
    int CharacterFeatureSet::* look;
    bool applied;
  } overrides[] = {
      {"hair", &A::SetCurrentHairID, &A::GetCurrentHairID, &A::HairID, true},
      {"facial hair", &A::SetCurrentFacialHairID, &A::GetCurrentFacialHairID, &A::FacialHairID, false},
      {"clothes", &A::SetCurrentClothesID, &A::GetCurrentClothesID, &A::ClothingID, true},
      {"hat", &A::SetCurrentHatID, &A::GetCurrentHatID, &A::HatID, true},
      {"mask", &A::SetCurrentMaskID, &A::GetCurrentMaskID, &A::MaskID, true},
  };
  constexpr int kChosen = 3;
  constexpr int kWorn = 7;
  for (const auto& override : overrides) {
    SCOPED_TRACE(override.name);
    A set;
    for (const auto& each : overrides) set.*each.look = kChosen;
    (set.*override.set)(kWorn);
    const auto expectWorn = [&](const A& avatar, int worn, int look) {
      for (const auto& each : overrides) {
        EXPECT_EQ((avatar.*each.get)(), &each == &override ? worn : kChosen) << each.name;
        EXPECT_EQ(avatar.*each.look, &each == &override ? look : kChosen) << each.name;
      }
    };
    expectWorn(set, kWorn, kChosen);

    BinaryWriter writer;
    set.Write(writer);
    A read;
    BinaryReader reader(writer.Written());
    read.Read(reader);
    expectWorn(read, kWorn, kChosen);

    A reset = set;
    reset.ResetCurrentOverrides();
    expectWorn(reset, override.applied ? kChosen : kWorn, kChosen);

    A applied = set;
    applied.ApplyCurrentOverrides();
    expectWorn(applied, kWorn, override.applied ? kWorn : kChosen);
    (applied.*override.set)(0);
    expectWorn(applied, override.applied ? kWorn : kChosen, override.applied ? kWorn : kChosen);
  }
}

// Each of the things made for the character alone: only its own question answers yes, the file keeps it, and
// forgetting them forgets it.
TEST(AvatarFeatureSet, EachThingMadeForTheCharacterIsItsOwn) {
  using A = AvatarFeatureSet;
  const struct {
    const char* name;
    IDcomponent A::* id;
    bool (A::*made)() const;
  } things[] = {
      {"clothes", &A::InstantiatedClothesID, &A::HasInstantiatedClothes},
      {"hat", &A::InstantiatedHatID, &A::HasInstantiatedHat},
      {"mask", &A::InstantiatedMaskID, &A::HasInstantiatedMask},
  };
  for (const auto& thing : things) {
    SCOPED_TRACE(thing.name);
    A set;
    set.*thing.id = {"Instantiated", 5};
    BinaryWriter writer;
    set.Write(writer);
    A read;
    BinaryReader reader(writer.Written());
    read.Read(reader);
    for (const auto& each : things) {
      EXPECT_EQ((set.*each.made)(), &each == &thing) << each.name;
      EXPECT_EQ(read.*each.id, set.*each.id) << each.name;
    }
    read.ResetInstantiatedIDs();
    for (const auto& each : things) EXPECT_FALSE((read.*each.made)()) << each.name;
  }
}

}  // namespace
}  // namespace kivo
