/*
 * Tests that the copier works only with its lid up and picks the sheet by what lies on its glass.
 * The fixture registers the papers as resources and builds the machine with its lid, glass and
 * display beside a tray, whose spawner puts out the copies. A test opens the lid, may lay a paper
 * on the glass, calls OnRelease and steps a frame, then finds the sheets by the names of the
 * clones in the scene.
 */
#include <gtest/gtest.h>

#include "core/assets/kivo_prefab_reference.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/items/test_items.h"
#include "engine/scene/scenes.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "props/machines/office/copying_machine.h"
#include "scenes/registry/playset_scene.h"
#include "world/surfaces/world_surface.h"

namespace kivo {
namespace {

using test::ComponentAt, test::ObjectAt, test::Step;

/// A copier with its glass, lid and display, beside a paper tray; its fixed papers are plain items named for what
/// they show, and a drawing is a copyable paper.
class CopierTest : public test::PropFixture {
 protected:
  // The order matters: the resources for the papers and for both lookups are added first, then the
  // drawing's template is entered in the guid lookup, and only then is the copier built, which
  // names its papers by those paths.
  CopierTest() {
    PlaysetScene::CacheScene()->StartEmpty();
    for (const char* paper : {"Blank", "Scribble", "Stars", "Person", "Pet"}) {
      test::AddResource(fmt::format("test/{}", paper), test::ItemYaml({.name = paper}));
    }
    // The template is switched on, so that only the copier can have switched a copy off.
    test::AddResource("test/Drawing", Drawing("Drawing", "On"));
    test::AddResource("Data/PrefabPathLookups/_guid", "GUIDPrefabPathLookup: {}");
    test::AddResource("Data/PrefabPathLookup", "PrefabPathLookup: {guidLookup: Data/PrefabPathLookups/_guid}");
    PrefabPathLookup::GetSharedInstance()->guidLookup->AddTemplate("test/Drawing");
    test::AddObjects(R"(
- name: Copier
  CollisionArea: {BoxTestRect: [0, 0, 4, 2]}
  TouchInputParser: {}
  CopyingMachine:
    DepthSorting: {SortingType: Base, SortArea: .}
    Tappable: {Enabled: true, State: Off}
    Surface: ./Glass
    Lid: ./Lid
    PaperSpawner: ../Tray
    PaperPrefabs: [test/Blank, test/Scribble, test/Stars, test/Person, test/Pet]
    Display: ./Display
  children:
    - {name: Glass, from: world/base/surface, with: {area: [0, 1, 3, 0.2]}}
    - name: Lid
      at: [0, 3]
      CollisionArea: {BoxTestRect: [0, 0, 3, 1]}
      TouchInputParser: {}
      MeshAnimator: {}
      EffectObject: {Tappable: {Enabled: true, State: Off}}
    - {name: Display, active: false}
- name: Tray
  at: [8, 0]
  from: items/base/item
  art: food/apple
  Item:
    SpawnerComponent: {Enabled: true, SpawnOnTap: false, NumberOfObjects: 10, SpawnObjectPrefabReferences: [test/Blank],
                       SpawnTransform: ./Out}
  children: [{name: Out, at: [3, 0]}]
)");
    copier = ComponentAt<CopyingMachine>("Copier");
    lid = ComponentAt<EffectObject>("Copier/Lid");
    Step(2);
  }

  // Builds the YAML of a paper with both tags, Paper and CopyablePaper. Its state is Off unless
  // told otherwise, as the copier takes only a drawing that is off.
  static std::string Drawing(std::string_view name, std::string_view state = "Off") {
    const std::string tappable = fmt::format("Tappable: {{Enabled: true, State: {}}}", state);
    return test::ItemYaml({.name = name, .item = tappable, .object = "TagBehaviour: {Tags: [Paper, CopyablePaper]}"});
  }

  // The lid is up when its tappable is on. The false passed here is not the state wanted: TurnOn
  // switches it on either way. The step lets the copier react, by showing the display and enabling
  // the glass.
  void OpenLid() {
    lid->Tappable.TurnOn(false);
    Step(1);
  }

  /// Lays a thing on the glass.
  Ref<Item> OnGlass(const Ref<Item>& item) {
    // The glass becomes the item's depth-sorting parent, which is how the copier gets to know of
    // it; the step gives it a frame to notice.
    item->DepthSorting.AttachToParentDepthSorter(ObjectAt("Copier/Glass"), false, -1);
    Step(1);
    return item;
  }

  // Sheets are told from the rest of the scene by the "(Clone)" at the end of their names. A clone
  // of the tray would end the same way, so it is left out by name.
  static List<std::string> Made() {
    List<std::string> names;
    for (const Ref<Item>& item : FindAllInScene<Item>()) {
      if (item->Name().ends_with("(Clone)") && item->Name() != "Tray(Clone)") names.Add(item->Name());
    }
    return names;
  }

  Ref<CopyingMachine> copier;
  Ref<EffectObject> lid;
};

TEST_F(CopierTest, WithTheLidDownNothingWorksAndWithItUpAnEmptyGlassGivesABlankSheet) {
  EXPECT_FALSE(ObjectAt("Copier/Display")->ActiveSelf());
  EXPECT_FALSE(ComponentAt<WorldSurface>("Copier/Glass")->IsEnabled());
  // With the lid down the release has no effect; the same call below, with the lid up, yields one
  // sheet.
  copier->OnRelease({}, true);
  Step(1);
  EXPECT_TRUE(Made().empty());
  OpenLid();
  EXPECT_TRUE(ObjectAt("Copier/Display")->ActiveSelf());
  EXPECT_TRUE(ComponentAt<WorldSurface>("Copier/Glass")->IsEnabled());
  copier->OnRelease({}, true);
  Step(1);
  EXPECT_EQ(Made(), List<std::string>{"Blank(Clone)"});
}

TEST_F(CopierTest, ADrawingOnTheGlassComesOutAgainAsAFreshCopyThatCanBeCopiedInTurn) {
  OpenLid();
  const Ref<GameObject> drawing = test::AddObjects(Drawing("OnGlass"));
  const Ref<Item> paper = OnGlass(drawing->GetComponent<Item>());
  // This drawing was built from YAML and not spawned, so the test fills in the save state that
  // tells which prefab it came from. The copier needs the GUID to find the template.
  paper->MySaveState.Instantiated = true;
  paper->MySaveState.PrefabGUID = PrefabPathLookup::GuidOfPath("test/Drawing");
  // Nothing lifts the lid off what lies on the glass.
  EXPECT_FALSE(lid->Tappable.MyEnabled);
  copier->OnRelease({}, true);
  Step(1);
  // The copy bears the template's name, Drawing, and not that of the paper on the glass, OnGlass.
  ASSERT_EQ(Made(), List<std::string>{"Drawing(Clone)"});
  Ref<Item> copy;
  for (const Ref<Item>& item : FindAllInScene<Item>()) {
    if (item->Name() == "Drawing(Clone)") copy = item;
  }
  // The template is On, so the copier itself has switched the copy off. Being off, the copy could
  // be laid on the glass and copied again.
  EXPECT_FALSE(copy->Tappable.IsOn());
  // The copier listens to the tray's spawner only for the one sheet. A handler left behind would
  // also act on later ones.
  EXPECT_TRUE(ComponentAt<Item>("Tray")->SpawnerComponent.OnSpawnedItem.IsEmpty());
  // A drawing that is switched on is no copyable paper: it gives one of the two scribbles.
  paper->Tappable.State = TappableObject::StateEnum::On;
  copier->OnRelease({}, true);
  Step(1);
  // The drawing's copy from before plus one new sheet. Which of the two scribbles comes out is not
  // fixed, so either is accepted.
  EXPECT_EQ(Made().Count(), 2);
  EXPECT_TRUE(Made().Contains("Scribble(Clone)") || Made().Contains("Stars(Clone)"));
  // Taking the paper off both its depth sorter and its parent clears the glass, after which the
  // lid can be used again.
  paper->DepthSorting.DetachFromParentDepthSorter();
  paper->GetObject()->SetParent(nullptr);
  Step(1);
  EXPECT_TRUE(lid->Tappable.MyEnabled);
}

}  // namespace
}  // namespace kivo
