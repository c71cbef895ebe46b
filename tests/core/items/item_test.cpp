/*
 * Tests items as a whole: where they may travel, how they turn on surfaces, how touch lifts or
 * taps them, how their look affects what they hold, and how records save and restore them. Items
 * come from short YAML specifications and are mostly stepped once before use. The tests about
 * spawning, saving and throwing away also set IDs by hand, since links between items are stored as
 * IDs and looked up in the cached scene state. Some of them raise static loading flags or events
 * directly in place of a real scene change.
 */
#include <gtest/gtest.h>

#include "core/containers/container.h"
#include "core/items/item_animator.h"
#include "core/items/item_animator_legacy.h"
#include "core/items/serializable_item.h"
#include "core/items/test_items.h"
#include "engine/animation/animator.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/surfaces/surface_collider.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::AddItem, test::FingerDown, test::FingerMove, test::FingerUp, test::Step, test::StepSeconds;

// Supplies a camera, which finger input needs to find objects, and a general resource package.
class Items : public testing::Test {
 protected:
  Items() {
    test::AddCamera();
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  }
};

// Asks the question of an item by itself and, with recurse, of the item that encloses it.
TEST_F(Items, WhatMayTravelBetweenLocations) {
  // Neither pin nor shelf is draggable or attachable, so they can only travel with something else.
  const std::string pin = test::ItemYaml({.name = "Pin", .draggable = false});
  const std::string shelf = test::ItemYaml({.name = "Shelf", .children = pin, .draggable = false});
  const struct {
    test::ItemSpec spec;
    const char* path;
    // For the pin on the tray, recurse alone changes the answer: the tray may travel, the pin by
    // itself may not.
    bool recurse, travels;
  } cases[] = {
      {{.name = "Cup", .attachable = "AttachToHand: true"}, "Cup", false, true},
      {{.name = "Rock", .item = "ForceTransferableBetweenLocations: true"}, "Rock", false, true},
      {{.name = "Rock"}, "Rock", true, false},
      {{.name = "Coat", .object = "TagBehaviour: {}", .attachable = "Hangable: true"}, "Coat", false, true},
      {{.name = "Coat", .object = "TagBehaviour: {StrictHangable: true}", .attachable = "Hangable: true"},
       "Coat",
       false,
       false},
      {{.name = "Tray", .attachable = "AttachToHand: true", .children = pin}, "Tray/Pin", true, true},
      {{.name = "Tray", .attachable = "AttachToHand: true", .children = pin}, "Tray/Pin", false, false},
      // Only the nearest enclosing item decides.
      {{.name = "Box", .attachable = "AttachToHand: true", .children = shelf}, "Box/Shelf/Pin", true, false},
  };
  for (const auto& row : cases) {
    const Ref<Item> root = AddItem(row.spec);
    const Ref<Item> item = test::ComponentAt<Item>(row.path);
    EXPECT_EQ(item->IsTransferableBetweenLocations(row.recurse), row.travels) << row.path << " " << row.recurse;
    // Destroying the root takes nested items along. Names repeat between rows, so a leftover Rock
    // or Tray could be found by the next row's path.
    DestroyImmediate(root->GetObject());
  }
}

// The order of this list is fixed behaviour, so moving a member or inserting one shifts the parts
// behind it.
TEST_F(Items, ItsPartsWakeSaveAndLoadInTheirFixedOrder) {
  const Ref<Item> item = AddItem({});
  const List<Ref<KivoComponent>>& parts = item->MyComponents;
  // Written as a sum to show the groups: indexes 0 to 22, then 23 to 26, then 27 and 28. Drag
  // opens the second group and DepthSorting closes the last.
  ASSERT_EQ(parts.Count(), 23 + 4 + 2);
  // Compares addresses, since the parts are members of the item itself and not separately created
  // objects.
  EXPECT_EQ(parts[0], &item->Attachable);
  EXPECT_EQ(parts[2], &item->DispensedComponent);
  EXPECT_EQ(parts[10], &item->Tappable);
  EXPECT_EQ(parts[19], &item->Trashable);
  EXPECT_EQ(parts[22], &item->Seed);
  EXPECT_EQ(parts[23], &item->Drag);
  EXPECT_EQ(parts[28], &item->DepthSorting);
}

// What lies in a thing that its record brings back hidden, such as the pieces of a sandwich inside a salad, stays in it
// while the world loads, as the hidden thing itself does; shown things drop onto the shelf below.
TEST_F(Items, WhatLiesInAThingBroughtBackHiddenStaysInItWhileTheWorldLoads) {
  // The shelf is centred at -2 and is 1 high, so its top lies at -1.5, below all four items.
  const Ref<GameObject> shelf = test::AddObjects(
      "{name: Shelf, at: [0, -2], BoxCollider: {Size: [6, 1]}, CollisionArea: {BoxTestRect: [0, 0, 6, 1]},"
      " WorldSurface: {SurfaceCollider: {Type: Shelf}, DepthSorting: {SortingType: Base, SortArea: .}}}");
  const Ref<Item> salad = AddItem({.name = "Salad", .item = "FallOnStart: true"});
  const Ref<Item> stack = AddItem({.name = "Stack", .item = "FallOnStart: true"});
  const Ref<Item> piece = AddItem({.name = "Piece", .item = "FallOnStart: true", .object = "at: [0, 0.5]"});
  // The loose item is not marked as loading and lies in nothing, which makes it the comparison: it
  // must drop.
  const Ref<Item> loose = AddItem({.name = "Loose", .item = "FallOnStart: true", .object = "at: [2, 0.5]"});
  // Parented directly, not through the depth sorter, to imitate a hierarchy that already exists
  // when loading starts.
  stack->GetObject()->SetParent(salad->GetObject());
  piece->GetObject()->SetParent(stack->GetObject());
  for (const Ref<Item>& loading : {salad, stack, piece}) {
    // The local pointer is gone after this statement, yet MySICC is used below, so it is Bind that
    // keeps the record alive through the item.
    std::make_shared<Item::SerializableItem>()->Bind(loading);
    loading->LoadedThis = ComponentContainer::LoadType::LOADING;
  }
  // Only the stack is hidden in the salad; the salad and the piece on the stack are shown.
  salad->MySICC->As<SerializableBaseCC>()->IsActive = true;
  piece->MySICC->As<SerializableBaseCC>()->IsActive = true;
  // All four have FallOnStart, so in this one step each would drop to the shelf unless something
  // holds it back.
  Step();
  // The salad, which is shown, lands on the shelf with all that it holds.
  EXPECT_EQ(piece->GetObject()->HierarchyName(), "Shelf/Salad/Stack/Piece");
  EXPECT_EQ(loose->GetObject()->HierarchyName(), "Shelf/Loose");
}

TEST_F(Items, AnItemSetDownNearItsShelfAngleStartsShelved) {
  // 27 is 3 degrees away from the shelf angle and 24 is 6 away, so the tolerance lies somewhere
  // between the two.
  const Ref<Item> near = AddItem({.name = "Near", .item = "OnShelfRotation: 30", .object = "angle: 27"});
  const Ref<Item> far = AddItem({.name = "Far", .item = "OnShelfRotation: 30", .object = "angle: 24"});
  Step();
  // The near item takes the exact angle of 30 and does not keep the 27 it was placed at.
  EXPECT_FLOAT_EQ(near->SurfaceRotation, 30);
  EXPECT_TRUE(near->IsShelfRotated());
  EXPECT_FALSE(far->IsShelfRotated());
}

TEST_F(Items, ASurfacesForcedRotationPicksTheAngle) {
  // Three different angles, so the result shows which setting was used.
  const Ref<Item> item =
      AddItem({.item = "OnShelfRotation: 10", .attachable = "StackedRotationAngle: 20, ContainedRotationAngle: 30"});
  using Rotation = SurfaceCollider::ForceRotationEnum;
  // None and ShelfRotation give the same angle: a surface that forces nothing falls back on the
  // shelf angle.
  const std::pair<Rotation, float> cases[] = {{Rotation::None, 10},
                                              {Rotation::ShelfRotation, 10},
                                              {Rotation::StackRotation, 20},
                                              {Rotation::ContainerRotation, 30}};
  for (const auto& [rotation, angle] : cases) {
    SurfaceCollider surface;
    surface.ForceRotation = rotation;
    EXPECT_EQ(item->GetForcedRotation(surface), angle) << static_cast<int>(rotation);
  }
}

// Tilting a full bowl would spill it, so the shelf angle is used only while the container is
// empty.
TEST_F(Items, OnAShelfAnItemTakesItsShelfAngleUnlessItsContainerHoldsSomething) {
  const Ref<WorldSurface> shelf =
      test::AddObjects(
          "{name: Shelf, at: [0, -2], BoxCollider: {}, CollisionArea: {},"
          " WorldSurface: {SurfaceCollider: {Type: Shelf}, DepthSorting: {SortingType: Base, SortArea: .}}}")
          ->GetComponent<WorldSurface>();
  for (const bool holds_something : {false, true}) {
    const Ref<Item> item =
        AddItem({.item = "OnShelfRotation: 30, OnGroundRotation: 5",
                 .children = "{name: Bowl, CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}"});
    Step();
    // The flag is set by hand; nothing lies in the bowl, so only HasContent can have made the
    // difference.
    item->MyContainers[0]->HasContent = holds_something;
    item->MoveToCollider({0, -1.5f}, &shelf->SurfaceCollider);
    EXPECT_FLOAT_EQ(item->SurfaceRotation, holds_something ? 5 : 30) << holds_something;
    // The two go together: at the shelf angle the container is switched off, and with content the
    // item keeps its ground angle of 5 and stays usable.
    EXPECT_EQ(item->MyContainers[0]->IsEnabled(), holds_something);
    DestroyImmediate(item->GetObject());
  }
}

// Saves a mug with a mix of state, then changes the record and loads it back.
TEST_F(Items, TheRecordTakesWhatIsEnabledAndGivesBackAnUpsideDownItemItsAngle) {
  const Ref<Item> box = AddItem({.name = "Box", .item = "SpawnerComponent: {Enabled: true}"});
  const Ref<Item> mug = AddItem({.item = "GoUpsideDown: true"});
  Step();
  // The box needs an ID because the record keeps the spawner as an ID, not as a pointer.
  box->MySaveState.MyID = IDcomponent("Home", 3);
  mug->MySaveState.MyID = IDcomponent("Home", 8);
  mug->SpawnedFrom = &box->SpawnerComponent;
  mug->SpawnedFromIndex = 4;
  // The light is turned on without being enabled as an ability, so the record must not take it
  // over.
  mug->LightComponent.isTurnedOn = true;
  mug->ScaleComponent.Mirror(true);
  // Construct, bind, save: the record reads from whatever it is bound to, so saving comes last.
  const RecordPtr saved = mug->ConstructSerializableObject();
  saved->Bind(mug);
  saved->Save();
  const auto record = saved->As<Item::SerializableItem>();
  EXPECT_FALSE(record->serializableLightSource.TurnedOn);  // the light is not one of its abilities
  EXPECT_TRUE(record->serializableScale.Mirrored);
  EXPECT_TRUE(record->HasUsedStartWrapping);
  EXPECT_EQ(record->SpawnedFrom, IDcomponent("Home", 3));
  EXPECT_EQ(record->SpawnedFromIndex, 4);
  EXPECT_TRUE(record->GoUpsideDown);

  // Loading must not apply this 30: for an item that goes upside down the result is 180. The index
  // changed from 4 to 6 proves that the record was read at all.
  record->zRot = 30;
  record->SpawnedFromIndex = 6;
  record->Load();
  EXPECT_NEAR(mug->GetObject()->LocalEulerAngles().z, 180, 0.01f);
  EXPECT_EQ(mug->SpawnedFromIndex, 6);
}

/// The edition, by whose name the saved world is kept.
void AddEdition() {
  // The settingsTemplates entries are paths to the children listed after them, so a template's
  // name has to be changed in both places.
  test::AddResource("PlatformSettingsMultiplexer",
                    "{PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./GooglePlay]}, children: ["
                    " {name: None, PlatformSettingsPrefab: {Platform: None}}, {name: GooglePlay,"
                    " PlatformSettingsPrefab: {Platform: GooglePlay}, GooglePlayProductInfo: {ConfigurationId: test,"
                    " Identifier: com.kivovorn.dollhouse}}]}");
}

// A spawned item is returned to the stock it came from when it is destroyed.
TEST_F(Items, AThingTakenFromABoxAndThrownAwayGoesBackIntoTheBox) {
  AddEdition();
  const Ref<Item> box = AddItem({.name = "Box", .item = "SpawnerComponent: {Enabled: true, NumberOfObjects: 3}"});
  const Ref<Item> sweet = AddItem({.name = "Sweet"});
  Step();
  sweet->MySaveState.MyID = IDcomponent("Home", 12);
  sweet->SpawnedFrom = &box->SpawnerComponent;
  DestroyImmediate(sweet->GetObject());
  // The box starts with 3 and has 4 after the sweet returns. Its state entry must be gone too, or
  // the sweet would exist both in the box and in the saved scene.
  EXPECT_EQ(box->SpawnerComponent.GetNumberOfObjects(), 4);
  EXPECT_FALSE(PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict().Contains(IDcomponent("Home", 12)));
}

TEST_F(Items, NothingReturnsWhileTheSceneIsLeftAndALostSeedIsReported) {
  AddEdition();
  const Ref<Item> box = AddItem({.name = "Box", .item = "SpawnerComponent: {Enabled: true, NumberOfObjects: 3}"});
  const Ref<Item> sweet = AddItem({.name = "Sweet"});
  const Ref<Item> carrot = AddItem({.name = "Carrot"});
  Step();
  sweet->SpawnedFrom = &box->SpawnerComponent;
  // Leaving a scene destroys its items as well, and that must not refill the box. The flag is
  // static, so it is lowered again straight after the destruction.
  LoadingManager::IsLoadingScene = true;
  DestroyImmediate(sweet->GetObject());
  LoadingManager::IsLoadingScene = false;
  EXPECT_EQ(box->SpawnerComponent.GetNumberOfObjects(), 3);

  // The ID prints as scene and number run together, "Garden" and 4. The message is announced
  // before the destruction that looks for the seed.
  test::ExpectLog("could not find seed SICC with ID: Garden4");
  carrot->MySaveState.MyID = IDcomponent("Home", 13);
  carrot->GrownFromSeed_ID = IDcomponent("Garden", 4);
  DestroyImmediate(carrot->GetObject());
}

// Characters' belongings that were thrown away are collected during loading and handed over to the
// recycle container when everything has loaded.
TEST_F(Items, ThrownAwayBelongingsComeBackInTheRecycleContainer) {
  AddEdition();
  const Ref<GameObject> recycle = test::AddObjects(
      "{name: Recycle, at: [89.5, -1.5], CollisionArea: {}, RecycleContainerSurface: {},"
      " ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}}");
  // Held by reference, so entries removed by Load are seen in the same dictionary.
  StateDict& cache = PlaysetScene::CacheScene()->GetOrPopulateActiveStateDict();
  List<Ref<Item>> returned;
  // A handler of one of them on the same event is its own, and stays.
  int heard = 0;
  for (uint32_t id = 1; id <= 3; ++id) {
    const Ref<Item> item = AddItem({.name = fmt::format("Toy{}", id)});
    Step();
    const auto record = std::make_shared<Item::SerializableItem>();
    record->Bind(item);
    record->serializableSaveState.IDComponent = IDcomponent("Home", id);
    // Owned by a character while its scene is the storage: this pair is what makes Load treat the
    // item as a trashed belonging.
    record->serializableSaveState.OwnedByCharacter = true;
    record->serializableSaveState.CurrentScene = PlaysetPlugin::STORAGE;
    // Entered before Load, because the check that loading removes it would otherwise pass for
    // nothing.
    cache[record->ID()] = record;
    record->Load();
    EXPECT_TRUE(record->isTrashedCharacterItem);
    EXPECT_FALSE(cache.Contains(record->ID()));
    returned.Add(item);
    // Uses the item itself as key, the case in which removing handlers by key could take too many.
    if (id == 1) ZellSerialization::Instance()->OnLoadedAll.Add(&*item, [&heard] { ++heard; });
  }
  ZellSerialization::Instance()->OnLoadedAll();
  Step();
  // Raised a second time to see who is still listening. A count of 2 means that the item's own
  // handler survived the first round; had it been dropped there, the count would stop at 1.
  ZellSerialization::Instance()->OnLoadedAll();
  EXPECT_EQ(heard, 2);
  for (const Ref<Item>& item : returned) {
    // The bounds below are the container's position with 3 to either side in x and 0.55 up and
    // down in y, for example 89.5 - 3 = 86.5.
    EXPECT_EQ(item->GetObject()->Parent(), recycle) << item->Name();
    EXPECT_GE(item->Position().x, 86.5f);
    EXPECT_LE(item->Position().x, 92.5f);
    EXPECT_GE(item->Position().y, -2.05f);
    EXPECT_LE(item->Position().y, -0.95f);
  }
  // They must not be laid on one spot, where the upper would cover the lower.
  EXPECT_NE(returned[0]->Position().x, returned[1]->Position().x);
}

// There are two ways to lift an item, by waiting and by moving, and the release ends both.
TEST_F(Items, ARestingFingerLiftsOnlyAfterTheHoldDelayButAMoveLiftsAtOnce) {
  const Ref<Item> item = AddItem({});
  Step();
  FingerDown(0, {0, 0});
  // Not lifted at 0.25 s but lifted at 0.35 s, so the delay lies between these.
  StepSeconds(0.25f);
  EXPECT_FALSE(item->HoldStart);
  StepSeconds(0.1f);
  EXPECT_TRUE(item->HoldStart);
  FingerUp(0);
  EXPECT_FALSE(item->HoldStart);

  FingerDown(0, {0, 0});
  // A move of 0.1 is enough, with no time passing between touch and move.
  FingerMove(0, {0.1f, 0});
  EXPECT_TRUE(item->HoldStart);
  FingerUp(0);
}

TEST_F(Items, AFixedItemIgnoresMoves) {
  const Ref<Item> item = AddItem({.draggable = false});
  Step();
  FingerDown(0, {0, 0});
  // Twice the distance that lifts a draggable item, and still neither held nor shifted.
  FingerMove(0, {0.2f, 0});
  EXPECT_FALSE(item->HoldStart);
  EXPECT_FLOAT_EQ(item->Position().x, 0);
  FingerUp(0);
}

TEST_F(Items, AReleaseWithinATenthOfASecondIsATap) {
  // An item that bursts when tapped shows whether the release was a tap.
  test::AddObjects("{name: Resources, ResourcePackageGeneral: {}}");
  // The two durations lie on either side of the limit of 0.1 s.
  for (const auto& [held, tap] : {std::pair{0.05f, true}, std::pair{0.12f, false}}) {
    const Ref<Item> item = AddItem({.item = "Trashable: {Enabled: true, TrashOnTap: true}"});
    Step();
    FingerDown(0, {0, 0});
    StepSeconds(held);
    FingerUp(0);
    Step();
    // A Ref to a destroyed object tests false, so the missing item is the proof of a tap.
    EXPECT_EQ(!item, tap) << held;
    // After a tap the item is already gone and must not be destroyed again.
    if (item) DestroyImmediate(item->GetObject());
  }
}

// Both the question and the switch on the item pass through to the containers among its children.
TEST_F(Items, TheItemKnowsItsContainersAndWhetherTheyHoldSomething) {
  const Ref<Item> item =
      AddItem({.children = "{name: Bowl, CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}"});
  ASSERT_EQ(item->MyContainers.Count(), 1);
  EXPECT_FALSE(item->HasContent());
  item->MyContainers[0]->HasContent = true;
  EXPECT_TRUE(item->HasContent());
  item->SetContainerEnabled(false);
  EXPECT_FALSE(item->MyContainers[0]->IsEnabled());
}

// Runs the same look with content allowed and forbidden, to separate what hanging does from what
// being held does.
TEST_F(Items, AHangingLookPutsAwayWhatTheItemOffersAndPickingItUpBringsItBack) {
  for (const bool allowed : {false, true}) {
    // Two children in one string: a bowl, and a look with a surface on it. Only the
    // ContentAllowedWhileHanging value varies; fmt writes the bool as true or false.
    const std::string look = fmt::format(
        "{{name: Bowl, CollisionArea: {{}}, Container: {{Owner: .., ContainerArea: .}}}},"
        " {{name: Look, ItemAnimator: {{ContentAllowedWhileHanging: {}}},"
        " children: [{{name: Top, BoxCollider: {{}}, WorldSurface: {{}}}}]}}",
        allowed);
    const Ref<Item> item = AddItem({.children = look});
    Step();
    ASSERT_TRUE(item->Animator);
    ASSERT_EQ(item->MyContainers.Count(), 1);
    const Ref<GameObject> top = item->GetObject()->Find("Look/Top");
    item->Animator->Animate(ItemAnimator::StateEnum::Hanging);
    EXPECT_EQ(item->Animator->State, ItemAnimator::StateEnum::Hanging);
    // Surface and container follow the same setting, so nothing can be put on or into an item that
    // hangs without permission.
    EXPECT_EQ(top->ActiveSelf(), allowed);
    EXPECT_EQ(item->MyContainers[0]->IsEnabled(), allowed);
    item->Animator->Animate(ItemAnimator::StateEnum::Held);
    // While held, the container is off in both rows, whatever the setting for hanging says.
    EXPECT_FALSE(item->MyContainers[0]->IsEnabled());
    item->Animator->Animate(ItemAnimator::StateEnum::Default);
    // Returning to Default has to undo both states before it, or an item hung up once would stay
    // unusable.
    EXPECT_TRUE(top->ActiveSelf());
    EXPECT_TRUE(item->MyContainers[0]->IsEnabled());
    DestroyImmediate(item->GetObject());
  }
}

// The touch is mirrored into the animator's bool named by ParameterName, and it changes with the
// finger at once, without a step in between.
TEST_F(Items, AnOldStyleAnimatorIsTouchedWhileItsObjectIsHeld) {
  test::AddObjects(
      "{name: Lever, CollisionArea: {}, TouchInputParser: {}, Animator: {},"
      " ItemAnimatorLegacy: {ParameterName: Pulled}}");
  Step();
  const Ref<Animator> animator = test::ComponentAt<Animator>("Lever");
  FingerDown(0, {0, 0});
  EXPECT_TRUE(animator->GetBool("Pulled"));
  FingerUp(0);
  EXPECT_FALSE(animator->GetBool("Pulled"));
}

}  // namespace
}  // namespace kivo
