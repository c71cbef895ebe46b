/*
 * Takes a crop from seed to harvest, and through saving, loading and collecting by a tool. The
 * fixture keeps one scene text, which Build may alter before adding it; Plant and Water then move
 * the pot on a stage at a time. CurrentGrowthStage runs from -1 for an empty pot to 3 for a ripe
 * one, and the animator's frame shows how far the plant has come. Harvest builds on the same
 * fixture, with a ripe crop and a collector held above it.
 */
#include <gtest/gtest.h>

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "props/machines/farming/crop_cache.h"
#include "props/machines/farming/crop_collector.h"
#include "props/machines/farming/serializable_crop_grower.h"
#include "render/animation/mesh_animator.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using test::ComponentAt, test::Step, test::StepSeconds;

/// 24 frames of 6 for each stage, at 60 a second; two carrots.
std::string Scene() {
  // The list keeps a comma after its last entry, which a YAML flow sequence allows.
  std::string frames;
  for (int i = 0; i < 24; ++i) frames += fmt::format("farm/crop_carrot#{},", i);
  // The crop gives two places for produce while the pot offers three points, so one point is left
  // over. The crop stands at index 0, the only one in the cache.
  return fmt::format(R"(
- {{name: Package, ResourcePackageGeneral: {{}}}}
- name: Liquids
  LiquidManager: {{SmokeParticles: ./Fx, SmokeReaction: ./Fx, FizzParticles: ./Fx, FizzReaction: ./Fx, FoamParticles: ./Fx, FoamReaction: ./Fx}}
  children: [{{name: Fx, ParticleSystem: {{}}}}]
- name: Crops
  CropCache:
    AllCrops:
      - FramesPerStep: 6
        Animation: {{MeshAnimationAsset: {{FPS: 60, frameReferences: [{}]}}}}
        ProducePrefabReference: test/carrot
        ProduceTransforms: [{{LocalPosition: [0.5, 1]}}, {{LocalPosition: [-0.5, 1], LocalRotation: 20}}]
- name: Field
  CollisionArea: {{}}
  ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}}
  children:
    - name: Pot
      TouchInputParser: {{}}
      CollisionArea: {{}}
      CropGrower:
        DepthSorting: {{SortingType: Internal}}
        TouchParser: .
        GrowContainer: ./Hole
        CropAnimator: ./Plant
        ProduceTransforms: [./P0, ./P1, ./P2]
        LiquidHolder: {{Enabled: true, Unfillable: true}}
        Tappable: {{Enabled: true}}
      children:
        - {{name: Hole, BoxCollider: {{Size: [1, 0.2]}}, CollisionArea: {{}}, Container: {{Owner: .., ContainerArea: .}}}}
        - {{name: Plant, active: false, MeshAnimator: {{}}}}
        - {{name: P0, ComponentContainer: {{}}}}
        - {{name: P1, ComponentContainer: {{}}}}
        - {{name: P2, ComponentContainer: {{}}}}
- {{name: Seed, from: items/base/item, art: food/apple, at: [3, 0], Item: {{Seed: {{Enabled: true, CropCacheIndex: 0}}}}}}
)",
                     frames);
}

class Farming : public testing::Test {
 protected:
  Farming() {
    test::AddCamera();
    test::AddResource("test/carrot", "{name: Carrot, from: items/base/item, art: farm/carrot}");
  }

  // Planted holds extra lines for the CropGrower, put in right after its Tappable. They need the
  // same eight spaces of indent and a line end, or the YAML would no longer put them under the
  // CropGrower.
  void Build(bool sorted_internally = true, std::string_view planted = "") {
    std::string scene = Scene();
    if (!planted.empty()) {
      const std::string tappable = "        Tappable: {Enabled: true}\n";
      scene.insert(scene.find(tappable) + tappable.size(), planted);
    }
    // 23 is the length of "{SortingType: Internal}". The search runs after the insertion, so the
    // position is still right.
    if (!sorted_internally) scene.replace(scene.find("{SortingType: Internal}"), 23, "{SortingType: None}");
    test::AddObjects(scene);
    grower = ComponentAt<CropGrower>("Field/Pot");
    animator = ComponentAt<MeshAnimator>("Field/Pot/Plant");
    seed = ComponentAt<Item>("Seed");
    Step(2);
  }

  void Plant() {
    // Attaching the seed to the hole is what plants it; the steps let the pot take it in.
    seed->DepthSorting.AttachToParentDepthSorter(test::ObjectAt("Field/Pot/Hole"));
    Step(2);
  }

  /// Waters, and lets the step grow to its end.
  void Water() {
    // A failed ASSERT only leaves this function, and the test that called it goes on.
    ASSERT_FALSE(grower->LiquidHolder.Unfillable) << "the pot takes no water now";
    // Calls the filled event directly, with no liquid poured. A stage of 6 frames at 60 a second
    // takes 0.1 seconds, so half a second is ample.
    grower->LiquidHolder.OnFilled();
    StepSeconds(0.5f);
  }

  // Counts points that hold an item, not items, so two on one point would count once.
  int Produce() const {
    int count = 0;
    for (const Ref<ComponentContainer>& point : grower->ProduceTransforms) {
      if (point->GetComponentInChildren<Item>()) ++count;
    }
    return count;
  }

  Ref<CropGrower> grower;
  Ref<MeshAnimator> animator;
  Ref<Item> seed;
};

TEST_F(Farming, EveryWateringGrowsOneStageAndTheLastBearsProduce) {
  Build();
  EXPECT_TRUE(grower->CanBeSeeded());
  EXPECT_TRUE(grower->LiquidHolder.Unfillable) << "no water without a seed";
  Plant();
  EXPECT_FALSE(grower->CanBeSeeded());
  // A stage ends on frame 6 * (stage + 1) - 1: 5, 11 and 17 for stages 0, 1 and 2. The fourth
  // watering brings stage 3 and frame 23.
  for (const int frame : {5, 11, 17}) {
    Water();
    EXPECT_EQ(animator->CurrentFrame, frame);
    EXPECT_FALSE(grower->IsFullyGrown());
    EXPECT_EQ(Produce(), 0);
  }
  EXPECT_FALSE(grower->Tappable.MyEnabled) << "the hole stays shut while something grows";
  Water();
  EXPECT_EQ(animator->CurrentFrame, 23);
  EXPECT_EQ(grower->CurrentGrowthStage, 3);
  EXPECT_TRUE(grower->IsFullyGrown());
  EXPECT_EQ(Produce(), 2);
  // The crop has produce for two points only, so the third is switched off.
  EXPECT_FALSE(test::ObjectAt("Field/Pot/P2")->ActiveSelf());
  EXPECT_TRUE(grower->LiquidHolder.Unfillable);
  Step(2);
  // The Ref turns false once the seed is destroyed, which shows that it was not just hidden.
  EXPECT_FALSE(seed) << "the seed is used up";

  for (const char* point : {"Field/Pot/P0", "Field/Pot/P1"}) {
    // Detaching from the depth sorter counts as picking. Only with both pieces gone does the pot
    // empty itself and go back to stage -1.
    test::ObjectAt(point)->GetComponentInChildren<Item>()->DepthSorting.DetachFromParentDepthSorter();
    Step(2);
  }
  EXPECT_EQ(grower->CurrentGrowthStage, -1);
  EXPECT_TRUE(grower->CanBeSeeded());
  EXPECT_TRUE(grower->Tappable.MyEnabled);
  EXPECT_FALSE(animator->GetObject()->ActiveSelf());
}

TEST_F(Farming, TheHoleSwitchesOnAQuickTapButNotWhenTheFingerStoppedLateAndLiftedSoonAfter) {
  Build();
  const bool open = grower->Tappable.IsOn();
  test::FingerDown(0, {0, 0});
  Step();
  test::FingerUp(0);
  EXPECT_NE(grower->Tappable.IsOn(), open) << "a quick tap opens or shuts the hole";
  // Keeps the two touches apart, so that the second is judged by itself.
  StepSeconds(1);

  // The finger wanders for half a second, then rests for one frame: no tap, though the rest was short.
  test::FingerDown(0, {0, 0});
  // The finger moves between x = 0.05 and x = 0.1, so it shifts by 0.05 on every frame after the
  // first, too.
  for (int frame = 0; frame < 30; ++frame) test::FingerMove(0, {0.05f * (frame % 2 + 1), 0});
  Step();
  test::FingerUp(0);
  // Compared with the state before the first tap: had the second touch counted, the hole would
  // have switched back and equal open.
  EXPECT_NE(grower->Tappable.IsOn(), open) << "the hole stays as the first tap left it";
}

TEST_F(Farming, ProduceThatRipensOverABasketStaysOnThePlantUntilPicked) {
  // Produce that settles where it starts would drop into whatever passes below, and the bed would never learn that
  // it was picked.
  test::AddResource("test/carrot", "{name: Carrot, from: items/base/thing, art: farm/carrot}");
  // The carrot made from another base goes in before Build, under the name that the crop refers
  // to.
  Build();
  test::AddObjects(R"(
name: Cart
at: [0, 0.2]
BoxCollider: {Size: [4, 0.2]}
CollisionArea: {BoxTestRect: [0, 0, 4, 1]}
Container: {Owner: ., ContainerArea: .}
ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}
)");
  Plant();
  // With fertiliser a single watering is enough to ripen the crop.
  grower->hasBeenFertilized = true;
  Water();
  Step(3);
  EXPECT_EQ(Produce(), 2);
  EXPECT_TRUE(ComponentAt<Container>("Cart")->ListContents().empty());
}

TEST_F(Farming, FertiliserGrowsItAllAtOnce) {
  Build();
  Plant();
  grower->hasBeenFertilized = true;
  // The whole growth of 24 frames takes 0.4 seconds, which still fits into the half second that
  // Water waits.
  Water();
  EXPECT_EQ(grower->CurrentGrowthStage, 3);
  EXPECT_EQ(animator->CurrentFrame, 23);
  EXPECT_EQ(Produce(), 2);
}

TEST_F(Farming, ACropSetInTheSceneCatchesUpSilentlyOnItsFirstFrame) {
  // Stage 1 stands for a step already grown, so the plant shows its last frame, 6 * 2 - 1 = 11,
  // without water. Two waterings then lead through stage 2 to 3.
  Build(true, "        CropCacheIndex: 0\n        CurrentGrowthStage: 1\n");
  EXPECT_EQ(animator->CurrentFrame, 11);
  EXPECT_FALSE(grower->Tappable.MyEnabled);
  EXPECT_EQ(Produce(), 0);
  Water();
  Water();
  EXPECT_EQ(Produce(), 2);
}

TEST_F(Farming, ARipeCropSetInTheSceneBearsAtOnce) {
  // Produce comes without watering, since stage 3 is the last.
  Build(true, "        CropCacheIndex: 0\n        CurrentGrowthStage: 3\n");
  EXPECT_EQ(animator->CurrentFrame, 23);
  EXPECT_EQ(Produce(), 2);
}

TEST_F(Farming, ASaveDuringAStepStoresTheStageBeforeAndAResumeGivesItBack) {
  Build();
  Plant();
  Water();
  Water();
  // Fills the pot without waiting, so that the save falls within the step: the stage is already 2,
  // but its frames have hardly begun.
  grower->LiquidHolder.OnFilled();
  Step();
  ASSERT_EQ(grower->CurrentGrowthStage, 2);
  ZellSerialization::GoingToSaveWorld(true);
  // A half-grown step is not stored. The pot goes back to stage 1 and takes water again, so that a
  // loaded game can repeat the step.
  EXPECT_EQ(grower->CurrentGrowthStage, 1);
  EXPECT_FALSE(grower->LiquidHolder.Unfillable);
  // Pausing and resuming stands for a game that goes on after the save: the step taken back is
  // given again, and no second watering is needed.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_EQ(grower->CurrentGrowthStage, 2);
  StepSeconds(0.3f);
  // The step runs to its end as usual: 6 * 3 - 1 = 17.
  EXPECT_EQ(animator->CurrentFrame, 17);
  EXPECT_FALSE(grower->LiquidHolder.Unfillable);
}

TEST_F(Farming, ARecordRoundTripsAndADamagedOneLoadsAsAnEmptyPot) {
  CropGrower::SerializableCropGrower record;
  record.originalState = false;
  record.seedID = IDcomponent("Farm", 12);
  record.cropCacheIndex = 0;
  record.currentGrowthStage = 2;
  record.framesPerStage = 6;
  record.hasBeenFertilized = true;
  record.producePlucked = {true};
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { record.Write(writer); });
  SaveDataReader reader(bytes, "test");
  const auto loaded = std::make_shared<CropGrower::SerializableCropGrower>();
  CropGrower::SerializableCropGrower& read = *loaded;
  read.Read(reader);
  // Read has to use up exactly what Write put out. A field handled by only one of them would leave
  // bytes over or shift those that follow.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(read.seedID, record.seedID);
  EXPECT_EQ(read.currentGrowthStage, 2);
  EXPECT_TRUE(read.hasBeenFertilized);
  EXPECT_EQ(read.producePlucked, List<bool>({true}));

  Build();
  // The record is bound to the pot before it is loaded, and PostLoadAll comes last; the plant is
  // checked only after that.
  read.Bind(grower);
  read.Load();
  read.PostLoadAll();
  EXPECT_EQ(animator->CurrentFrame, 17);
  EXPECT_TRUE(animator->GetObject()->ActiveSelf());

  // The cache has only index 0, so 9 names no crop and the pot ends up empty. The message is
  // announced before the load that causes it.
  test::ExpectLog("knows no crop 9");
  read.cropCacheIndex = 9;
  read.Load();
  read.PostLoadAll();
  EXPECT_EQ(grower->CurrentGrowthStage, -1);
  EXPECT_TRUE(grower->CanBeSeeded());

  // A scene without its crops says so and keeps the crop for the next save.
  DestroyImmediate(test::ObjectAt("Crops"));
  test::ExpectLog("found no crop cache");
  read.cropCacheIndex = 0;
  read.Load();
  read.PostLoadAll();
  EXPECT_EQ(grower->CropCacheIndex, 0);
  EXPECT_EQ(grower->CurrentGrowthStage, 2);
}

// Starts with a crop already ripe through fertiliser and one watering. The collector's area is
// centred on y = 1, where the produce hangs, and its basket is a container of its own. It has one
// particle system for the wait and one for the harvest.
class Harvest : public Farming {
 protected:
  Harvest() {
    Build();
    Plant();
    grower->hasBeenFertilized = true;
    Water();
    test::AddObjects(R"(
name: Harvester
at: [0, 1]
CollisionArea: {BoxTestRect: [0, 0, 4, 2]}
CropCollector: {CollectArea: ., CollectContainer: ./Basket, PreCollectParticles: [./Sparkle], OnCollectParticles: [./Burst]}
children:
  - {name: Basket, BoxCollider: {Size: [1, 0.2]}, CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}
  - {name: Sparkle, active: false, ParticleSystem: {}}
  - {name: Burst, active: false, ParticleSystem: {}}
)");
    collector = ComponentAt<CropCollector>("Harvester");
    Step();
  }

  Ref<CropCollector> collector;
};

TEST_F(Harvest, HeldOverARipeCropForASecondItTakesAllTheProduce) {
  // Holding only starts the timing. Nothing is taken after 0.5 seconds; after 1.2 the second is
  // over and both pieces are in the basket.
  collector->OnHold();
  EXPECT_TRUE(ComponentAt<ParticleSystem>("Harvester/Sparkle")->IsPlaying());
  StepSeconds(0.5f);
  EXPECT_EQ(Produce(), 2);
  StepSeconds(0.7f);
  EXPECT_EQ(Produce(), 0);
  EXPECT_EQ(test::ObjectAt("Harvester/Basket")->GetComponentsInChildren<Item>().Count(), 2);
  EXPECT_TRUE(ComponentAt<ParticleSystem>("Harvester/Burst")->IsPlaying());
  EXPECT_FALSE(ComponentAt<ParticleSystem>("Harvester/Sparkle")->IsPlaying());
  // Produce taken by the tool counts as picked, so the pot empties itself as it does by hand.
  Step(2);
  EXPECT_EQ(grower->CurrentGrowthStage, -1);
}

TEST_F(Harvest, ACropThatTheToolLeftIsDroppedEvenWhenEveryParticleIsLent) {
  collector->OnHold();
  // The only Sparkle is lent to the crop at this point. Holding again far away, at x = 20, must
  // still let go of the crop and take the particles back.
  collector->SetPosition({20, 1, 0});
  collector->OnHold();
  EXPECT_FALSE(ComponentAt<ParticleSystem>("Harvester/Sparkle")->IsPlaying());
  StepSeconds(1.5f);
  EXPECT_EQ(Produce(), 2) << "nothing is harvested from afar";
}

TEST_F(Harvest, ACropRefusedForWantOfRoomGivesItsParticlesBack) {
  collector->OnHold();
  ASSERT_TRUE(ComponentAt<ParticleSystem>("Harvester/Sparkle")->IsPlaying());
  // The basket fills up meanwhile.
  const Ref<Container> basket = ComponentAt<Container>("Harvester/Basket");
  // These steps count towards the second as well: 20 apples at two frames each make 40 frames, two
  // thirds of a second, so the basket is full before the harvest is due. The ASSERT also ends the
  // loop should the basket never fill.
  for (int i = 0; basket->HasRoomFor(nullptr, true); ++i) {
    test::AddObjects(fmt::format("{{name: Apple{}, from: items/base/item, art: food/apple}}", i));
    // Each apple has its own number in its name, as ComponentAt finds it by that name.
    ComponentAt<Item>(fmt::format("Apple{}", i))->DepthSorting.AttachToParentDepthSorter(basket->GetObject());
    Step(2);
    ASSERT_LT(i, 20);
  }
  StepSeconds(1.2f);
  // The time ran out with no room left, so the produce stays on the plant and the waiting
  // particles stop.
  EXPECT_EQ(Produce(), 2);
  EXPECT_FALSE(ComponentAt<ParticleSystem>("Harvester/Sparkle")->IsPlaying());
}

TEST_F(Harvest, LettingGoStopsTheTiming) {
  collector->OnHold();
  StepSeconds(0.6f);
  // Both holds last 0.6 seconds. Added up they would pass the second, so the timing must start
  // from zero after the release.
  collector->OnRelease();
  collector->OnHold();
  StepSeconds(0.6f);
  EXPECT_EQ(Produce(), 2);
}

TEST_F(Farming, AGrowerMustBeSortedInternally) {
  // Announced before Build, because the pot complains while the scene is being set up.
  test::ExpectLog("Pot must be set to sorting type Internal!");
  Build(false);
}

}  // namespace
}  // namespace kivo
