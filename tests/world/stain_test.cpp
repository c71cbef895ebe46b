#include "engine/data/resources.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"
#include "world/stains/stain_maker.h"
#include "world/stains/stain_settings.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::Step;

// A tablecloth with room for three stains, drawn at twice their size, in a world with two stain shapes.
class Stains : public testing::Test {
 protected:
  Stains() {
    static const Ref<StainSettings> settings = [] {
      const Ref<StainSettings> made = MakeAsset<StainSettings>();
      made->DefaultSprites = {Sprite::Create(Texture::White()), Sprite::Create(Texture::White())};
      Resources::Provide("Prefabs/System/Stains/StainSettings", made);
      return made;
    }();
  }

  static Ref<StainMaker> AddCloth(const List<Decals::Decal>& loaded = {}) {
    const Ref<GameObject> cloth = test::AddObjects(
        "{name: Cloth, children: [{name: Top, ComponentContainer: {}}],"
        " StainMaker: {StainSurface: ./Top, StainReceiver: {MaxStains: 3, StainSize: 2}}}");
    const Ref<StainMaker> maker = cloth->GetComponent<StainMaker>();
    maker->StainReceiver.PlacedDecals = loaded;
    Step();
    return maker;
  }

  static Decals::Decal Stain(float x, int sprite = 0) {
    Decals::Decal stain;
    stain.position = {x, 0, 0};
    stain.size = Rect(0, 0, 1, 0.4f);
    stain.color = Color(1, 0, 0, 0.8f);
    stain.spriteIndex = sprite;
    return stain;
  }

  static List<int> Slots(const StainReceiver& receiver) {
    List<int> slots;
    for (const Decals::Decal& stain : receiver.PlacedDecals) slots.Add(stain.index);
    return slots;
  }
};

TEST_F(Stains, ANewStainTakesTheSlotOfTheOldestAndScrubbedOnesStayGone) {
  StainReceiver& receiver = AddCloth()->StainReceiver;
  for (const float x : {0, 10, 20, 30}) receiver.AddStain(Stain(x));
  EXPECT_EQ(Slots(receiver), (List<int>{0, 1, 2}));
  EXPECT_EQ(receiver.PlacedDecals[0].position.x, 30);
  EXPECT_FLOAT_EQ(receiver.PlacedDecals[0].size.width, 2);

  const Ref<CollisionArea> sponge =
      test::AddObjects("{name: Sponge, at: [10, 0], CollisionArea: {}}")->GetComponent<CollisionArea>();
  Step();
  for (int i = 0; i < 20; ++i) receiver.Scrub(sponge);
  EXPECT_EQ(Slots(receiver), (List<int>{0, 2}));

  // The next slot is 1, which no stain on the cloth uses any more: the others keep theirs.
  receiver.AddStain(Stain(40));
  EXPECT_EQ(Slots(receiver), (List<int>{0, 2, 1}));
  EXPECT_EQ(receiver.PlacedDecals[0].position.x, 30);
  EXPECT_EQ(receiver.PlacedDecals[1].position.x, 20);
}

TEST_F(Stains, LoadedStainsKeepTheirSizeAndUnknownShapesAreDropped) {
  Decals::Decal saved = Stain(5);
  saved.size = Rect(0, 0, 2, 0.8f);
  const StainReceiver& receiver = AddCloth({saved, Stain(6, 2), Stain(7, -1), Stain(8, 1)})->StainReceiver;
  ASSERT_EQ(receiver.PlacedDecals.Count(), 2);
  EXPECT_FLOAT_EQ(receiver.PlacedDecals[0].size.width, 2);
  EXPECT_FLOAT_EQ(receiver.PlacedDecals[0].size.height, 0.8f);
  EXPECT_EQ(receiver.PlacedDecals[1].position.x, 8);
}

}  // namespace
}  // namespace kivo
