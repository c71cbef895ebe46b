/*
 * Puts stains on surfaces, by direct calls and by dropping things, and checks which ones stay,
 * which slot each takes and how they are scrubbed off. The fixture supplies the shared settings
 * with their two shapes, and a cloth that can start with stains already on it. The first tests
 * work on the receiver's list alone; the later ones drag items with a finger, so landing,
 * staining, spawning and scrubbing run together. The last one feeds a broken record to the reader.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/base/error.h"
#include "engine/data/resources.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/scene/application.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"
#include "world/collision/collision_area.h"
#include "world/stains/serializable_stain_maker.h"
#include "world/stains/stain_maker.h"
#include "world/stains/stain_settings.h"

namespace kivo {
namespace {

using test::FingerDown, test::FingerMove, test::FingerUp, test::Step;

// A tablecloth with room for three stains, drawn at twice their size, in a world with two stain shapes.
class Stains : public testing::Test {
 protected:
  Stains() {
    // A local static, so the settings are made once, by the first test to run, and shared by those
    // after it. The splash has to be added before it is loaded, and the settings are provided
    // before any cloth exists.
    static const Ref<StainSettings> settings = [] {
      const Ref<StainSettings> made = MakeAsset<StainSettings>();
      made->DefaultSprites = {Sprite::Create(Texture::White()), Sprite::Create(Texture::White())};
      test::AddResource("effects/splash", "{name: Splash, ParticleSystem: {}}");
      made->Particles = Resources::Load<GameObject>("effects/splash");
      Resources::Provide("Prefabs/System/Stains/StainSettings", made);
      return made;
    }();
  }

  static Ref<StainMaker> AddCloth(const List<Decals::Decal>& loaded = {}) {
    const Ref<GameObject> cloth = test::AddObjects(
        "{name: Cloth, children: [{name: Top, ComponentContainer: {}}],"
        " StainMaker: {StainSurface: ./Top, StainReceiver: {MaxStains: 3, StainSize: 2}}}");
    const Ref<StainMaker> maker = cloth->GetComponent<StainMaker>();
    // The loaded stains go in before the first step, so the maker meets them on its first frame as
    // stains that were already there, not as new ones.
    maker->StainReceiver.PlacedDecals = loaded;
    Step();
    return maker;
  }

  // The slot index is left alone here, as the receiver gives it out when the stain is added. Only
  // sprites 0 and 1 exist in the settings; other numbers stand for unknown shapes.
  static Decals::Decal Stain(float x, int sprite = 0) {
    Decals::Decal stain;
    stain.position = {x, 0, 0};
    stain.size = Rect(0, 0, 1, 0.4f);
    stain.color = Color(1, 0, 0, 0.8f);
    stain.spriteIndex = sprite;
    return stain;
  }

  // Lists the slots in list order, which can differ from slot order once a stain has been scrubbed
  // off.
  static List<int> Slots(const StainReceiver& receiver) {
    List<int> slots;
    for (const Decals::Decal& stain : receiver.PlacedDecals) slots.Add(stain.index);
    return slots;
  }
};

TEST_F(Stains, ANewStainTakesTheSlotOfTheOldestAndScrubbedOnesStayGone) {
  StainReceiver& receiver = AddCloth()->StainReceiver;
  // One stain more than the cloth holds. Those at 0, 10 and 20 take slots 0, 1 and 2, then the one
  // at 30 replaces the oldest, in slot 0 and at the same place in the list.
  for (const float x : {0, 10, 20, 30}) receiver.AddStain(Stain(x));
  EXPECT_EQ(Slots(receiver), (List<int>{0, 1, 2}));
  EXPECT_EQ(receiver.PlacedDecals[0].position.x, 30);
  // A new stain is scaled by StainSize: a width of 1 becomes 2.
  EXPECT_FLOAT_EQ(receiver.PlacedDecals[0].size.width, 2);

  const Ref<CollisionArea> sponge =
      test::AddObjects("{name: Sponge, at: [10, 0], CollisionArea: {}}")->GetComponent<CollisionArea>();
  Step();
  // More passes than should be needed, as the test doesn't depend on how much one pass takes off.
  // Only the stain at x 10, in slot 1, lies under the sponge.
  for (int i = 0; i < 20; ++i) receiver.Scrub(sponge);
  EXPECT_EQ(Slots(receiver), (List<int>{0, 2}));

  // The next slot is 1, which no stain on the cloth uses any more: the others keep theirs.
  receiver.AddStain(Stain(40));
  // The new stain goes to the end of the list but takes the free slot 1, so list order and slot
  // order part here. The stains at 30 and 20 must not be replaced while a slot is free.
  EXPECT_EQ(Slots(receiver), (List<int>{0, 2, 1}));
  EXPECT_EQ(receiver.PlacedDecals[0].position.x, 30);
  EXPECT_EQ(receiver.PlacedDecals[1].position.x, 20);
}

TEST_F(Stains, LoadedStainsKeepTheirSizeAndUnknownShapesAreDropped) {
  Decals::Decal saved = Stain(5);
  // Already at twice the usual size, as a saved stain would be. Scaling it again on loading would
  // make it 4 wide, and it would grow with every load.
  saved.size = Rect(0, 0, 2, 0.8f);
  // With two shapes the valid sprites are 0 and 1, so 2 and -1 fall just outside on either side.
  // Only the stains at x 5 and x 8 remain, in their old order.
  const StainReceiver& receiver = AddCloth({saved, Stain(6, 2), Stain(7, -1), Stain(8, 1)})->StainReceiver;
  ASSERT_EQ(receiver.PlacedDecals.Count(), 2);
  EXPECT_FLOAT_EQ(receiver.PlacedDecals[0].size.width, 2);
  EXPECT_FLOAT_EQ(receiver.PlacedDecals[0].size.height, 0.8f);
  EXPECT_EQ(receiver.PlacedDecals[1].position.x, 8);
}

TEST_F(Stains, FoodThatLandsStainsAndASpongeScrubsItAway) {
  test::AddCamera();
  test::AddObjects(
      "[{name: Sounds, ResourcePackageGeneral: {}},"
      " {name: Table, StainMaker: {StainSurface: ./Top, StainReceiver: {MaxStains: 3}},"
      "  children: [{name: Top, from: world/base/surface, with: {area: [0, -1, 16, 2], kind: Counter}}]}]");
  const Ref<Item> jam = test::AddItem({.name = "Jam",
                                       .item = "StainProducer: {Enabled: true}, Trashable: {FoodPrimary: ff0000}",
                                       .object = "at: [-3, 2]"});
  test::AddItem({.name = "Sponge", .item = "StainRemover: {Enabled: true, DetectionArea: .}", .object = "at: [5, 2]"});
  Step(2);
  const StainReceiver& cloth = test::ComponentAt<StainMaker>("Table")->StainReceiver;

  FingerDown(0, {-3, 2});
  // A small lift, so that letting go makes the jam fall and land on the table.
  FingerMove(0, {-3, 2.5f});
  test::StepSeconds(0.3f);
  FingerUp(0);
  test::StepSeconds(1);
  ASSERT_EQ(cloth.PlacedDecals.Count(), 1);
  // Stains are stored relative to the table, while fingers and items move in world space, so the
  // position is converted before it is compared or scrubbed.
  const Vector3 stain = test::ObjectAt("Table")->TransformPoint(cloth.PlacedDecals[0].position);
  EXPECT_NEAR(stain.x, -3, 0.1f);
  EXPECT_FLOAT_EQ(cloth.PlacedDecals[0].color.r, 1);

  // Back and forth over it; a held thing is lifted a unit above the finger.
  FingerDown(0, {5, 2});
  for (int i = 0; i < 12; ++i) {
    // With the lift of one unit the sponge passes 0.1 above the stain, swinging 0.3 to either side
    // of it.
    FingerMove(0, {stain.x + 0.3f, stain.y - 0.9f});
    FingerMove(0, {stain.x - 0.3f, stain.y - 0.9f});
  }
  FingerUp(0);
  EXPECT_TRUE(cloth.PlacedDecals.empty());
}

TEST_F(Stains, APatchWithItsOwnStainsStainsAndSpawnsInTurnButNotWhileThePlaceOpens) {
  test::AddCamera();
  test::AddResource("test/worm", test::ItemYaml({.name = "Worm"}));
  // The bubble doesn't spawn on a tap and stands at x 20, beyond the patch's edge at 15, so it
  // neither spawns by itself nor gets in the way of the drops.
  const std::string bubble = test::ItemYaml(
      {.name = "Bubble",
       .item = "SpawnerComponent: {Enabled: true, SpawnOnTap: false, SpawnObjectPrefabReferences: [test/worm]}",
       .object = "at: [20, 8]",
       .draggable = false});
  // Both colours are the same green, so the check on the colour holds whichever one is picked.
  // Room for five stains means that none of the three expected is replaced.
  test::AddObjects("[{name: Sounds, ResourcePackageGeneral: {}}, " + bubble +
                   ", {name: Patch, StainMaker: {StainSurface: ./Top, UseTheseStains: true, Colors: [00ff00, 00ff00],"
                   "  ItemSpawner: /Bubble, StainReceiver: {MaxStains: 5}},"
                   "  children: [{name: Top, from: world/base/surface, with: {area: [0, -1, 30, 2], kind: Normal}}]}]");
  for (const int x : {-9, -6, -3, 0}) {
    test::AddItem({.name = fmt::format("Stone{}", x + 9), .object = fmt::format("at: [{}, 2]", x)});
  }
  Step(2);
  const Ref<StainMaker> patch = test::ComponentAt<StainMaker>("Patch");
  int spawned = 0;
  test::ComponentAt<Item>("Bubble")->SpawnerComponent.OnSpawnedItem.Add(&*patch, [&](Ref<Item>) { ++spawned; });
  const auto drop = [](float x) {
    FingerDown(0, {x, 2});
    FingerMove(0, {x, 2.5f});
    test::StepSeconds(0.3f);
    FingerUp(0);
    test::StepSeconds(1);
  };

  // The flag is static and outlives the test, so it has to be true again before the end, as it is
  // from the second drop on.
  LoadingManager::HasCompletelyLoadedScene = false;
  drop(-9);
  EXPECT_TRUE(patch->StainReceiver.PlacedDecals.empty());

  LoadingManager::HasCompletelyLoadedScene = true;
  // Turns alternate, starting with a stain: the stone at -6 stains, the one at -3 spawns a worm
  // whose landing stains, and the one at 0 spawns another whose landing stains. That makes two
  // worms and three stains.
  drop(-6);
  drop(-3);
  drop(0);
  // Stone, worm, worm landing, stone, worm, worm landing: each worm lands where it turned up.
  EXPECT_EQ(spawned, 2);
  ASSERT_EQ(patch->StainReceiver.PlacedDecals.Count(), 3);
  EXPECT_FLOAT_EQ(patch->StainReceiver.PlacedDecals[0].color.g, 1);
  EXPECT_FLOAT_EQ(patch->StainReceiver.PlacedDecals[0].color.a, 0.8f);
}

TEST_F(Stains, ACountTheFileCannotHoldFailsTheReadOfTheCloth) {
  SaveDataReader reader(EncodeSaveData(21,
                                       [](SaveDataWriter& writer) {
                                         // The first number claims 1048576 stains, but only eleven
                                         // zeros follow. The read has to fail on that count and
                                         // leave the record's list empty.
                                         writer.WriteInt(1 << 20);
                                         for (int i = 0; i < 11; ++i) writer.WriteInt(0);
                                       }),
                        "test");
  StainMaker::SerializableStainMaker record;
  EXPECT_THROW(record.Read(reader), Exception);
  EXPECT_TRUE(record.PlacedDecals.empty());
}

}  // namespace
}  // namespace kivo
