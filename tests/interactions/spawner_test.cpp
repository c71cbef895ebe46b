#include <gtest/gtest.h>

#include "core/containers/container.h"
#include "core/items/serializable_item.h"
#include "core/items/test_items.h"
#include "core/tags/tag_behaviour.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "interactions/handout/object_spawner.h"
#include "interactions/handout/object_spawner_index_setter.h"
#include "interactions/handout/object_spawner_number_of_objects_sync.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/state_dict.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/expected_log.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

/// A box of things: its templates are plain items named Ball0, Ball1, ...
class Spawners : public testing::Test {
 protected:
  Spawners() {
    test::AddCamera();
    PlaysetScene::CacheScene()->StartEmpty();
    for (int i = 0; i < 4; ++i) {
      test::AddResource(fmt::format("test/ball{}", i), test::ItemYaml({.name = fmt::format("Ball{}", i)}));
    }
  }

  static std::string Templates(int count) {
    List<std::string> paths;
    for (int i = 0; i < count; ++i) paths.Add(fmt::format("test/ball{}", i));
    return "[" + Join(paths, ", ") + "]";
  }

  static std::string BoxYaml(std::string_view name, std::string_view spawner, int templates = 1,
                             std::string_view children = "") {
    return test::ItemYaml(
        {.name = name,
         .item = fmt::format("SpawnerComponent: {{Enabled: true, SpawnObjectPrefabReferences: {}, {}}}",
                             Templates(templates), spawner),
         .children = children});
  }

  static Ref<Item> AddBox(std::string_view spawner, int templates = 1, std::string_view children = "") {
    return test::AddObjects(BoxYaml("Box", spawner, templates, children))->GetComponent<Item>();
  }

  static Ref<Item> BoxAt(std::string_view name) { return test::ComponentAt<Item>(name); }

  static int Made(std::string_view prefix = "Ball") {
    int count = 0;
    for (const Ref<Item>& item : FindAllInScene<Item>()) count += item->Name().starts_with(prefix) ? 1 : 0;
    return count;
  }
};

TEST_F(Spawners, ATapMakesOneItemAfterTheDelayAndTheSecondTapInsideItIsIgnored) {
  const Ref<Item> box = AddBox("NumberOfObjects: 3, delay: 0.5");
  ObjectSpawner& spawner = box->SpawnerComponent;
  Step();
  spawner.OnTap();
  spawner.OnTap();
  StepSeconds(0.4f);
  EXPECT_EQ(Made(), 0);
  StepSeconds(0.2f);
  ASSERT_EQ(Made(), 1);
  EXPECT_EQ(spawner.NumberOfObjects, 2);
  const Ref<Item> ball = spawner.latestSpawnedItem;
  EXPECT_EQ(ball->SpawnedFrom.Get(), &spawner);
  EXPECT_TRUE(ball->FallOnStart);
  EXPECT_EQ(spawner.SpawnedItemIDs, List<IDcomponent>{ball->ID()});

  spawner.OnTap();
  StepSeconds(0.6f);
  EXPECT_EQ(Made(), 2) << "the spawner unlocks when the item appears";
}

TEST_F(Spawners, AnEmptyOrNegativeStockMakesNothingAndShowsTheEmptyState) {
  for (const int stock : {0, -2}) {
    const Ref<Item> box = AddBox(fmt::format("NumberOfObjects: {}, HideWhenEmptyTransform: ./Full,"
                                             " ShowWhenEmptyTransforms: [./Empty]",
                                             stock),
                                 1, "{name: Full}, {name: Empty}");
    Step();
    EXPECT_FALSE(test::ObjectAt("Box/Full")->ActiveSelf()) << stock;
    EXPECT_TRUE(test::ObjectAt("Box/Empty")->ActiveSelf()) << stock;
    box->SpawnerComponent.OnTap();
    StepSeconds(0.2f);
    EXPECT_EQ(Made(), 0) << stock;
    box->SpawnerComponent.SetNumberOfObjects(1);
    box->SpawnerComponent.OnTap();
    StepSeconds(0.2f);
    EXPECT_EQ(Made(), 1) << "an empty request leaves the spawner unlocked; stock " << stock;
    EXPECT_FALSE(test::ObjectAt("Box/Full")->ActiveSelf());
    for (const Ref<Item>& item : FindAllInScene<Item>()) DestroyImmediate(item->GetObject());
  }
}

TEST_F(Spawners, AStockTakenWhileAnItemWasPendingMakesNothingAndUnlocks) {
  const Ref<Item> box =
      AddBox("NumberOfObjects: 1, delay: 0.5, ShowWhenEmptyTransforms: [./Empty]", 1, "{name: Empty}");
  ObjectSpawner& spawner = box->SpawnerComponent;
  Step();
  spawner.SpawnObject();
  spawner.NumberOfObjects = 0;  // a spawner sharing this stock handed out the last one meanwhile
  StepSeconds(0.6f);
  EXPECT_EQ(Made(), 0);
  EXPECT_EQ(spawner.latestSpawnedItem, nullptr);
  EXPECT_TRUE(test::ObjectAt("Box/Empty")->ActiveSelf());
  spawner.NumberOfObjects = 1;
  spawner.SpawnObject();
  StepSeconds(0.6f);
  EXPECT_EQ(Made(), 1) << "not left locked";
}

TEST_F(Spawners, AForcedIndexPicksItsTemplateAndADamagedOneWrapsRound) {
  const Ref<Item> box = AddBox("NumberOfObjects: 5", 3);
  ObjectSpawner& spawner = box->SpawnerComponent;
  Step();
  for (const auto& [forced, made] : {std::pair{1, "Ball1"}, {2, "Ball2"}, {4, "Ball1"}, {9, "Ball0"}}) {
    spawner.SetForcedSpawnIndex(forced);
    spawner.SpawnObject();
    Step(2);
    ASSERT_TRUE(spawner.latestSpawnedItem) << forced;
    EXPECT_EQ(spawner.latestSpawnedItem->Name(), std::string(made) + "(Clone)") << forced;
  }
}

TEST_F(Spawners, UniqueItemsComeOutOnceUntilTheyAreBroughtBack) {
  const Ref<Item> box = AddBox("UniqueItems: true, OrderedSpawning: true, NumberOfObjects: 7", 3);
  ObjectSpawner& spawner = box->SpawnerComponent;
  Step();
  EXPECT_EQ(spawner.NumberOfObjects, 3) << "the stock is the templates that are not out";
  List<Ref<Item>> made;
  for (int i = 0; i < 4; ++i) {
    spawner.SpawnObject();
    Step(2);
    if (spawner.latestSpawnedItem && !made.Contains(spawner.latestSpawnedItem)) made.Add(spawner.latestSpawnedItem);
  }
  ASSERT_EQ(made.Count(), 3);
  EXPECT_EQ(spawner.SpawnedItemIndices, (List<int>{0, 1, 2}));
  EXPECT_EQ(spawner.GetRemainingSpawnCount(), 0);

  spawner.Restock(made[1], false);
  EXPECT_EQ(spawner.SpawnedItemIndices, (List<int>{0, 2}));
  EXPECT_EQ(spawner.NumberOfObjects, 1);
  spawner.SpawnObject();
  Step(2);
  EXPECT_EQ(spawner.latestSpawnedItem->SpawnedFromIndex, 1);
}

TEST_F(Spawners, TheSubRecordKeepsItsLayoutAndTakesBackWhatWasThrownAway) {
  const Ref<Item> box = AddBox("NumberOfObjects: 5", 2);
  ObjectSpawner& spawner = box->SpawnerComponent;
  Step();
  spawner.forcedSpawnIndex = 1;
  spawner.SpawnedItemIndices = {0, 1};
  const IDcomponent kept("Home", 7), eaten("Instantiated", 9), seed("Instantiated", 11);
  spawner.SpawnedItemIDs = {kept, eaten, seed};

  SerializableObjectSpawner saved;
  saved.Save(spawner);
  const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { saved.Write(writer); });
  SaveDataReader reader(bytes, "test");
  const SerializableObjectSpawner read = SerializableObjectSpawner::Read(reader);
  EXPECT_EQ(read.ForcedSpawnIndex, 1);
  EXPECT_EQ(read.NumberOfObjects, 5);
  EXPECT_EQ(read.SpawnedItemIndices, (List<int>{0, 1}));
  EXPECT_EQ(read.SpawnedItemIDs, (List<IDcomponent>{kept, eaten, seed}));

  // One was eaten while the box's scene was not loaded, and one grew into a plant that still stands somewhere.
  StateDict& cache = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict();
  auto eatenRecord = std::make_shared<Item::SerializableItem>();
  eatenRecord->SpawnedFromIndex = 1;
  cache.Add(eaten, eatenRecord);
  auto otherRecord = std::make_shared<SerializableInternalCC>();
  cache.Add(seed, otherRecord);
  int loaded = 0;
  spawner.OnLoadedObjectSpawner.Add(box.Get(), [&] { ++loaded; });
  read.Load(spawner);
  EXPECT_EQ(spawner.SpawnedItemIDs, List<IDcomponent>{kept});
  EXPECT_EQ(spawner.SpawnedItemIndices, List<int>{0}) << "the eaten one frees its template";
  EXPECT_EQ(spawner.NumberOfObjects, 6) << "a record of another kind adds to the stock";
  EXPECT_FALSE(cache.Contains(eaten));
  EXPECT_FALSE(cache.Contains(seed));
  EXPECT_EQ(loaded, 1);
}

TEST_F(Spawners, ASpawnerOfInstancesSavesTheirCountAndLoadsNeitherCountNorIndices) {
  const Ref<Item> box = AddBox("NumberOfObjects: 5");
  ObjectSpawner& spawner = box->SpawnerComponent;
  Step();
  spawner.UseInstances = true;
  spawner.SpawnObjectInstances = {box, box, box};
  spawner.SpawnedItemIndices = {0};
  SerializableObjectSpawner record;
  record.SpawnedItemIndices = {2};
  record.Save(spawner);
  EXPECT_EQ(record.NumberOfObjects, 3);
  EXPECT_EQ(record.SpawnedItemIndices, List<int>{2}) << "the instances say which are out";
  record.NumberOfObjects = 9;
  record.SpawnedItemIndices = {1};
  record.Load(spawner);
  EXPECT_EQ(spawner.NumberOfObjects, 5);
  EXPECT_EQ(spawner.SpawnedItemIndices, List<int>{0});
}

TEST_F(Spawners, AnIndexSetterStepsThroughTheTemplatesAndWrapsAnyStep) {
  const struct {
    const char* applyBy;
    int index;
    List<int> taps;
  } cases[] = {
      {"Increment", 1, {1, 2, 3, 0, 1}}, {"Decrement", 1, {3, 2, 1, 0, 3}}, {"Replace", -1, {3, 3}},
      {"Increment", 3, {3, 2, 1, 0}},    {"Increment", 9, {1, 2}},
  };
  for (const auto& row : cases) {
    test::AddObjects(
        fmt::format("[{}, {}, {{name: Knob, ObjectSpawnerIndexSetter: {{objectSpawners: [/First, /Box], applyBy: {}, "
                    "index: {}}}}}]",
                    BoxYaml("First", "", 4), BoxYaml("Box", "", 4), row.applyBy, row.index));
    const Ref<Item> first = BoxAt("First");
    const Ref<Item> second = BoxAt("Box");
    const Ref<ObjectSpawnerIndexSetter> setter = test::ComponentAt<ObjectSpawnerIndexSetter>("Knob");
    Step();
    EXPECT_EQ(first->SpawnerComponent.forcedSpawnIndex, 0) << "an unset index starts at the first template";
    for (const int expected : row.taps) {
      setter->OnTapped();
      EXPECT_EQ(first->SpawnerComponent.forcedSpawnIndex, expected) << row.applyBy << " " << row.index;
      EXPECT_EQ(second->SpawnerComponent.forcedSpawnIndex, expected);
    }
    for (const auto& name : {"First", "Box", "Knob"}) DestroyImmediate(test::ObjectAt(name));
  }
}

TEST_F(Spawners, AnIndexSetterOverUnequalSpawnersSaysSoOncePerPair) {
  test::ExpectLog("ObjectSpawners with different amounts of prefabs");
  int errors = 0;
  const int listener = Log::Listen([&](const LogEntry& entry) { errors += entry.IsFailure() ? 1 : 0; });
  test::AddObjects(
      fmt::format("[{}, {}, {}, {{name: Knob, ObjectSpawnerIndexSetter: {{objectSpawners: [/A, /B, /C]}}}}]",
                  BoxYaml("A", "", 3), BoxYaml("B", "", 3), BoxYaml("C", "", 4)));
  Log::StopListening(listener);
  EXPECT_EQ(errors, 1);
}

TEST_F(Spawners, SyncedSpawnersShareOneStock) {
  test::AddObjects(fmt::format(
      "[{}, {}, {}, {{name: Sync,"
      " ObjectSpawnerNumberOfObjectsSync: {{Spawners: [{{Owner: /A}}, {{Owner: /B}}, {{Owner: /C}}]}}}}]",
      BoxYaml("A", "NumberOfObjects: 5"), BoxYaml("B", "NumberOfObjects: 5"), BoxYaml("C", "NumberOfObjects: 5")));
  const List<Ref<Item>> boxes = {BoxAt("A"), BoxAt("B"), BoxAt("C")};
  Step();
  boxes[0]->SpawnerComponent.SpawnObject();
  Step(2);
  for (const Ref<Item>& box : boxes) EXPECT_EQ(box->SpawnerComponent.NumberOfObjects, 4) << box->Name();

  boxes[1]->SpawnerComponent.SpawnObject();
  boxes[2]->SpawnerComponent.SpawnObject();
  Step(2);
  for (const Ref<Item>& box : boxes) EXPECT_EQ(box->SpawnerComponent.NumberOfObjects, 2) << box->Name();

  DestroyImmediate(boxes[2]->GetObject());
  boxes[0]->SpawnerComponent.SetNumberOfObjects(5);
  Step();
  EXPECT_EQ(boxes[1]->SpawnerComponent.NumberOfObjects, 5) << "a destroyed entry is skipped";
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST_F(Spawners, HeldTiltedOverATrayItPoursOneItemAtATime) {
  // Landings make sounds.
  test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
  test::AddObjects(
      "{name: Tray, at: [5, 0], BoxCollider: {Size: [3, 1]}, CollisionArea: {BoxTestRect: [0, 0, 3, 1]},"
      " Container: {Owner: ., ContainerArea: .}}");
  const Ref<Item> box =
      AddBox("NumberOfObjects: 3, ContainerDetectionArea: ./Spout", 1, "{name: Spout, at: [5, 0], CollisionArea: {}}");
  ObjectSpawner& spawner = box->SpawnerComponent;
  const Ref<GameObject> scale = test::ObjectAt("Box/Scale");
  Step();
  const auto hold = [&](float seconds) {
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
      spawner.OnOwnerHold();
      Step();
    }
  };
  hold(0.08f);
  EXPECT_EQ(scale->EulerAngles().z, 0) << "pouring waits a moment after the pick";
  hold(0.1f);
  EXPECT_GT(scale->EulerAngles().z, 0) << "it tilts over the tray";
  hold(0.25f);
  EXPECT_EQ(Made(), 0);
  hold(0.2f);
  EXPECT_EQ(Made(), 1);
  EXPECT_EQ(spawner.NumberOfObjects, 2);
  EXPECT_TRUE(spawner.latestSpawnedItem->GetObject()->IsAtOrBelow(test::ObjectAt("Tray")));
  hold(1);
  EXPECT_EQ(Made(), 3) << "held over it, the box keeps filling the tray";

  spawner.OnOwnerRelease();
  StepSeconds(0.4f);
  EXPECT_NEAR(scale->LocalEulerAngles().z, 0, 0.01f) << "let go, it turns back to rest";
}

TEST_F(Spawners, TappingThroughTheIdleFramesSpawnsOnTheLast) {
  const Ref<Item> box =
      AddBox("NumberOfObjects: 3, IdleAnimationType: SingleFrame", 1, "{name: Lid, MeshAnimator: {}}");
  box->TagBehaviour = box->GetObject()->AddComponent<TagBehaviour>();
  box->TagBehaviour->Tags = {Tag::SpawnObjectAfterTappedThroughAnimation};
  ObjectSpawner& spawner = box->SpawnerComponent;
  spawner.Animator = box->GetObject()->Find("Lid")->GetComponent<MeshAnimator>();
  spawner.IdleAnimation = MakeAsset<MeshAnimationAsset>();
  for (int i = 0; i < 4; ++i) spawner.IdleAnimation->frameReferences.Add(SVGMeshResource::Reference{});
  Step();
  for (int tap = 1; tap <= 3; ++tap) {
    spawner.OnTap();
    Step();
    EXPECT_EQ(spawner.Animator->CurrentIndex(), tap);
    EXPECT_EQ(Made(), 0);
  }
  spawner.OnTap();
  EXPECT_EQ(spawner.Animator->CurrentIndex(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(Made(), 1);
}

}  // namespace
}  // namespace kivo
