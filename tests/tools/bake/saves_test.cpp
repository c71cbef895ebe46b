/*
 * Runs the whole registered bake over small worlds and checks what it leaves for saved games: the
 * ids in the ledger, the default save files, and the scene data and lookups that refer to them. A
 * test writes YAML into the content folder, bakes, then reads the package back or looks for a text
 * in the errors. Shipped goes through the game's own reader. Content, output and cache stay
 * between the bakes of one test, which is how ids are compared before and after a change.
 */
#include <deque>
#include "bake/saves/ledger.h"

#include "core/objects/component_container.h"
#include "engine/base/strings.h"
#include "engine/data/node.h"
#include "engine/data/register.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/registry/playset_scene.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "tools/bake/bake_fixture.h"

namespace kivo {

/// A part that only starts.
class StartingPart : public KivoComponent {
 public:
  // Empty, but the override gives the part a start phase that its owner has to drive.
  void OnOwnerStart() override {}
};

/// Starts one of its two parts and forgets the other.
class HalfStartedBox : public ComponentContainer {
 public:
  // Both parts want to be started, yet the phase order registered below lists only Named.
  // ARefusalNamesItsFileOnce expects the bake to report Forgotten.
  StartingPart Named, Forgotten;
};

/// A part that pulls the switch that it names.
class PullCord : public KivoComponent {
 public:
  // Registered below as a reference that switches its target, not one that merely reads it.
  Ref<GameObject> Pulls;
};

/// A thing that switches another by a part of its own.
class CordBox : public ComponentContainer {
 public:
  PullCord Cord;
};

REGISTER_SUBCOMPONENT(StartingPart, KivoComponent);
REGISTER_COMPONENT(HalfStartedBox, ComponentContainer, Named, Forgotten);
// Forgotten is left out on purpose of the test: a box of this kind in a place must stop the bake.
PHASE_ORDER(HalfStartedBox, Start, Named);
REGISTER_SUBCOMPONENT(PullCord, KivoComponent, Pulls);
// This tells the bake that whatever Pulls names can be switched from here, so a lamp without a
// touch parser is accepted when a CordBox points at it.
REGISTER_SWITCHES(PullCord, Pulls);
REGISTER_COMPONENT(CordBox, ComponentContainer, Cord);

}  // namespace kivo

namespace kivo::bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The ConfigurationId is also the folder under DefaultSaveFiles from which Shipped reads.
constexpr std::string_view kProduct = R"(
PlatformSettingsMultiplexer: {settingsTemplates: [./None, ./GooglePlay]}
children:
  - {name: None, PlatformSettingsPrefab: {Platform: None}}
  - name: GooglePlay
    PlatformSettingsPrefab: {Platform: GooglePlay}
    GooglePlayProductInfo: {ConfigurationId: testworld, DisplayName: Kivo Test, Identifier: com.kivovorn.dollhouse}
)";

/// Something fixed that things can stand on.
constexpr std::string_view kTable = R"(
CollisionArea: {BoxTestRect: [0, 0, 2, 1]}
ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}
children:
  - {name: Top, at: [0, 0.5], BoxCollider: {Size: [2, 0.2]}, WorldSurface: {SurfaceCollider: {Type: Counter}}}
)";

/// A thing that fits in a container, and so can travel with a character.
constexpr std::string_view kCup = R"(
CollisionArea: {BoxTestRect: [0, 0, 1, 1]}
TouchInputParser: {}
Item:
  Drag: {Enabled: true}
  DepthSorting: {SortingType: Base, SortArea: .}
  Attachable: {AttachToContainer: true, AttachDetectionArea: .}
)";

class SavesTest : public BakeFixture {
 protected:
  // Tests that need cups, characters or hats put those templates themselves.
  void SetUp() override {
    Put("resources/PlatformSettingsMultiplexer.yaml", kProduct);
    Put("things/table.yaml", kTable);
  }

  /// A location with what every location needs, and these objects.
  void PutPlace(std::string_view objects) const {
    Put("places/place.yaml", fmt::format("scene: Locations/Place\nchildren:\n"
                                         "  - {{name: Managers, UniqueIDcounter: {{}}, LoadWorldHandler: {{}}}}\n{}",
                                         objects));
  }

  // Each call makes a new Bake over the same folders. It starts without the errors of the last run
  // but finds that run's ledger, outputs and cache.
  bool Bake() { return bake_.emplace(options_).Run(RegisteredSteps()); }

  std::string Errors() const { return Join(bake_->Errors(), "\n"); }

  /// The records of a scene's shipped file, as the game reads them, whichever state they are filed in.
  StateDict& Shipped(const std::string& title) {
    // The fixture keeps the scene because the reader is handed a pointer to it. Held by
    // unique_ptr, it stays where it is when the list grows.
    scenes_.emplace_back(std::make_unique<PlaysetScene>(title, nullptr));
    const std::string file = fmt::format("DefaultSaveFiles/testworld/{}.default.sav", title);
    SaveDataReader reader(ReadBytes(options_.out / file), title);
    // The records are returned by reference, so they too are kept in the fixture and not in a
    // local.
    StateDict& records = states_.emplace_back();
    for (const RecordPtr& record : ZellSerialization::ReadAllObjects(reader, scenes_.back().get(), true))
      records.Add(record->ID(), record);
    return records;
  }

  Node Package(const std::string& file) const { return Node::Unpack(ReadBytes(options_.out / file)); }

  // Declared before the states and so destroyed after them: the records go before the scenes they
  // were read with.
  List<std::unique_ptr<PlaysetScene>> scenes_;
  // Adding to the end of a deque leaves references to its elements valid, so a test may hold the
  // result of one Shipped call while it makes another.
  std::deque<StateDict> states_;
};

TEST_F(SavesTest, IdsStayWithTheirObjectsAndAreNeverGivenTwice) {
  PutPlace("  - {name: Table, from: things/table}\n  - {name: Stool, from: things/table, at: [4, 0]}\n");
  ASSERT_TRUE(Bake()) << Errors();
  // The bake writes the ids into the content folder beside the place, so a ledger opened after it
  // shows what was given.
  Ledger first(options_.content / "places/place.yaml", 1);
  const uint32_t table = first.IdOf("Table"), top = first.IdOf("Table/Top"), stool = first.IdOf("Stool");
  // The set drops duplicates and has four entries only if all four ids differ.
  EXPECT_EQ(std::set({table, top, stool, first.IdOf("Stool/Top")}).size(), 4u);

  // Renamed with its old path, moved away, and one new.
  PutPlace("  - {name: Desk, was: Table, from: things/table}\n  - {name: Bench, from: things/table, at: [8, 0]}\n");
  ASSERT_TRUE(Bake()) << Errors();
  Ledger second(options_.content / "places/place.yaml", 1);
  EXPECT_EQ(second.IdOf("Desk"), table);
  EXPECT_EQ(second.IdOf("Desk/Top"), top) << "a part moves with its renamed object";
  // Being above the old ids, the removed stool's among them, shows that a freed number is not
  // handed to a new object.
  EXPECT_GT(second.IdOf("Bench"), std::max({table, top, stool}));
  EXPECT_EQ(second.IdOf("Stool"), stool) << "a removed object keeps its line";

  const StateDict& state = Shipped("Place");
  // The desk's record is found under the id that it had as Table. The stool has its line in the
  // ledger but no object any more, and so no record.
  EXPECT_TRUE(state.Contains(IDcomponent("Place", table)));
  EXPECT_FALSE(state.Contains(IDcomponent("Place", stool)));
}

TEST_F(SavesTest, ADamagedLedgerStopsTheBakeRatherThanRenumber) {
  // In turn: a line without an id, the id 0, the largest number that 32 bits hold, one path with
  // two ids, and one id for two paths.
  for (const char* ledger :
       {"1 Table\nTable/Top\n", "0 Table\n", "4294967295 Table\n", "1 Table\n2 Table\n", "1 Table\n1 Stool\n"}) {
    Put("places/place.ids", ledger);
    // The ledger of place.yaml is place.ids in the same folder, and a bad one already throws when
    // it is opened.
    EXPECT_THROW(Ledger(options_.content / "places/place.yaml", 1), BakeError) << ledger;
  }
  // Notes and blank lines are skipped, and the ids need not be in order. A path that is not listed
  // gets the highest id plus one: after 7 and 3 the stool gets 8.
  Put("places/place.ids", "# a note\n\n7 Table\n3 Table/Top\n");
  Ledger ledger(options_.content / "places/place.yaml", 1);
  EXPECT_EQ(ledger.IdOf("Table/Top"), 3u);
  EXPECT_EQ(ledger.IdOf("Stool"), 8u);
}

TEST_F(SavesTest, ShipsTheStateOfEveryScene) {
  PutPlace("  - {name: Table, from: things/table}\n");
  // The hall has nothing that is saved, but its file must be shipped all the same.
  Put("places/hall.yaml", "scene: Hall\nchildren:\n  - {name: Camera, Camera: {}}\n");
  ASSERT_TRUE(Bake()) << Errors();
  Ledger ledger(options_.content / "places/place.yaml", 1);

  const StateDict& place = Shipped("Place");
  // The table and its top, the part that can be stood on. The managers leave no record.
  ASSERT_EQ(place.Count(), 2);
  const auto table = place.Get<SerializableBaseCC>(IDcomponent("Place", ledger.IdOf("Table")));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->serializableSaveState.CurrentScene, "Place");
  EXPECT_FALSE(table->serializableSaveState.Instantiated);
  EXPECT_TRUE(table->IsActive);
  // The hierarchy lists the ids of the parts below the table, here the top alone.
  EXPECT_EQ(table->Hierarchy, List<IDcomponent>{IDcomponent("Place", ledger.IdOf("Table/Top"))});
  // The last scene in the list belongs to the latest Shipped call, so this has to come before the
  // hall is read.
  EXPECT_EQ(scenes_.back()->HighestID, ledger.Highest()) << "the highest id is the scene's counter";

  EXPECT_TRUE(Shipped("Hall").empty());
  // No place file here names the sidewalk or the cache scene, yet both get a save file.
  EXPECT_TRUE(Shipped("SideWalk").empty());
  EXPECT_EQ(ReadBytes(options_.out / "DefaultSaveFiles/testworld/CacheScene.default.sav").size(), 16u);

  // The game's scene carries the ids, and its counter the highest.
  const std::string scene = Package("scenes/Locations/Place.data").ToJson();
  // The id of a part is written into the scene's data as well, so that the loaded object and its
  // record agree.
  EXPECT_THAT(scene, HasSubstr(fmt::format(R"("SceneID": {})", ledger.IdOf("Table/Top"))));
  EXPECT_THAT(scene, HasSubstr(fmt::format(R"("currentUniqueID": {})", ledger.Highest())));
  EXPECT_THAT(Package("resources/Data/Scenes/scene_metadata_hub.data").ToJson(), HasSubstr(R"("Title": "Place")"));
}

TEST_F(SavesTest, TheElevatorStandsOnEveryFloorAndInItsOwnScene) {
  // The template fixes its own id, with the elevator's scene as the origin. The elevators on all
  // floors therefore share one id instead of each taking one from the ledger of its place.
  Put("things/elevator.yaml", R"(
CollisionArea: {BoxTestRect: [0, 0, 2, 3]}
ComponentContainer:
  DepthSorting: {SortingType: Base, SortArea: .}
  MySaveState: {MyID: {SceneID: 1, OriginalScene: MallElevatorScene}}
)");
  for (const char* floor : {"Ground", "Upstairs"}) {
    Put(fmt::format("places/{}.yaml", floor),
        fmt::format("scene: Locations/{}\nelevator: MallElevatorScene\nchildren:\n"
                    "  - {{name: Managers, UniqueIDcounter: {{}}, LoadWorldHandler: {{}}}}\n"
                    "  - {{name: Elevator, from: things/elevator}}\n  - {{name: Table, from: things/table}}\n",
                    floor));
  }
  // The shaft's file does not place the elevator, but the record is expected in its save file too.
  Put("places/shaft.yaml",
      "scene: Locations/MallElevatorScene\nchildren:\n"
      "  - {name: Managers, UniqueIDcounter: {}, LoadWorldHandler: {}}\n"
      "  - {name: Table, from: things/table}\n");
  ASSERT_TRUE(Bake()) << Errors();

  const IDcomponent elevator("MallElevatorScene", ZellSerialization::ELEVATOR_FLOOR_ID);
  for (const char* scene : {"Ground", "Upstairs", "MallElevatorScene"}) {
    EXPECT_TRUE(Shipped(scene).Contains(elevator)) << scene;
  }
  // The second argument is the lowest id that this ledger gives, 3 here where other places start
  // from 1.
  EXPECT_GE(Ledger(options_.content / "places/shaft.yaml", 3).IdOf("Table"), 3u) << "1 and 2 stay the elevator's";
  EXPECT_THAT(Package("resources/Data/Scenes/scene_metadata_hub.data").ToJson(),
              HasSubstr(R"({"Title": "Ground", "ElevatorScenes": [{"Title": "MallElevatorScene")"));
}

TEST_F(SavesTest, ASavedIdNamedByItsPathBecomesTheIdInTheLedger) {
  const auto place = [&](const std::string& target) {
    PutPlace(
        fmt::format("  - {{name: Table, from: things/table}}\n  - name: Bell\n    children:\n"
                    "      - {{name: Rope, RemoteStatelessTapper: {{target: {}, delay: 0.5}}}}\n",
                    target));
  };
  // The same object from the root and from the rope: the first step up leads to Bell, the second
  // to the scene's roots, and from there Table/Top goes down again.
  for (const char* target : {"/Table/Top", "../../Table/Top"}) {
    place(target);
    ASSERT_TRUE(Bake()) << target << "\n" << Errors();
    // Both spellings have to end in this id, with the scene named by its title Place and not by
    // its path Locations/Place.
    const uint32_t top = Ledger(options_.content / "places/place.yaml", 1).IdOf("Table/Top");
    EXPECT_THAT(Package("scenes/Locations/Place.data").ToJson(),
                HasSubstr(fmt::format(
                    R"("RemoteStatelessTapper": {{"target": {{"SceneID": {}, "OriginalScene": "Place"}})", top)))
        << target;
  }

  // In turn: a misspelt part, a misspelt root, one step up too many from the rope, an object
  // without a container, and a word that is no path because it starts with neither a slash nor
  // dots.
  const struct {
    const char* target;
    const char* error;
  } faults[] = {
      {"/Table/Tpo", "place.yaml:7: '/Table/Tpo' from 'Bell/Rope': there is no 'Tpo' (did you mean 'Top'?)"},
      {"/Tabel", "there is no 'Tabel' (did you mean 'Table'?)"},
      {"../../..", "'../../..' leads out of the scene"},
      {"/Bell", "'/Bell' is Bell, which is not saved and so has no id"},
      {"Table", "a saved id is {OriginalScene: ..., SceneID: ...} or the path of its object"},
  };
  for (const auto& [target, error] : faults) {
    // Only the target changes from round to round, so the error belongs to it.
    place(target);
    EXPECT_FALSE(Bake()) << target;
    EXPECT_THAT(Errors(), HasSubstr(error)) << target;
  }
}

TEST_F(SavesTest, ThingsThatTravelExistOnlyAsRecords) {
  Put("things/cup.yaml", kCup);
  PutPlace("  - {name: Table, from: things/table}\n  - {name: Cup, from: things/cup, at: [0, 0.6]}\n");
  ASSERT_TRUE(Bake()) << Errors();
  // The cup has its line in the ledger like the table, although it is left out of the scene's
  // data.
  const uint32_t cup = Ledger(options_.content / "places/place.yaml", 1).IdOf("Cup");

  EXPECT_THAT(Package("scenes/Locations/Place.data").ToJson(), testing::Not(HasSubstr(R"("name": "Cup")")));
  const auto record = Shipped("Place").Get<SerializableBaseCC>(IDcomponent("Place", cup));
  ASSERT_TRUE(record) << "the record brings it back";
  // The height is the one from the place's text, so the record alone is enough to put the cup back
  // on the table.
  EXPECT_FLOAT_EQ(record->yLocalPos, 0.6f);
  const std::string lookup = Package("resources/Data/PrefabPathLookup.data").ToJson();
  EXPECT_THAT(lookup, HasSubstr("things/cup")) << "and the lookup names its template";
  // The lookup is keyed by the saved id, which leads from the record to the template to build.
  EXPECT_THAT(lookup, HasSubstr(fmt::format(R"("SceneID": {})", cup)));
}

TEST_F(SavesTest, CharactersLiveOnTheSidewalkWhereverTheyStand) {
  Put("things/kid.yaml", R"(
CollisionArea: {BoxTestRect: [0, 1.5, 1.4, 3]}
TouchInputParser: {}
Character:
  DepthSorting: {SortingType: Base, SortArea: .}
  MySaveState: {SideWalkCategory: Kids}
)");
  PutPlace("  - {name: Table, from: things/table}\n  - {name: Kid, from: things/kid, at: [3, 0]}\n");
  ASSERT_TRUE(Bake()) << Errors();
  // The id keeps the place as its origin even though the record is filed with the sidewalk.
  const IDcomponent kid("Place", Ledger(options_.content / "places/place.yaml", 1).IdOf("Kid"));

  EXPECT_FALSE(Shipped("Place").Contains(kid)) << "one such record in a location hides the whole cast";
  const auto record = Shipped("SideWalk").Get(kid);
  ASSERT_TRUE(record);
  // The file that holds the record and the scene where she stands are two things: filed under
  // SideWalk, standing in Place.
  EXPECT_EQ(record->serializableSaveState.CurrentScene, "Place");
  EXPECT_EQ(record->serializableSaveState.SideWalkCategory, CategoryID::Kids);
  EXPECT_THAT(Package("scenes/Locations/Place.data").ToJson(), testing::Not(HasSubstr(R"("name": "Kid")")));

  // Two objects from the same character template, both in the same place.
  PutPlace("  - {name: Kid, from: things/kid}\n  - {name: Twin, from: things/kid, at: [3, 0]}\n");
  EXPECT_FALSE(Bake()) << "a second copy of her would walk the street too";
  EXPECT_THAT(Errors(), HasSubstr("things/kid lives in Place already"));
  // Back to a single kid, so that the next refusal can come only from the category missing in her
  // template.
  PutPlace("  - {name: Kid, from: things/kid}\n");

  Put("things/kid.yaml", R"(
CollisionArea: {BoxTestRect: [0, 1.5, 1.4, 3]}
TouchInputParser: {}
Character: {DepthSorting: {SortingType: Base, SortArea: .}}
)");
  EXPECT_FALSE(Bake());
  EXPECT_THAT(Errors(), HasSubstr("needs a SideWalkCategory"));
}

TEST_F(SavesTest, TheStreetsOwnCastWaitsThereAndTheStudioHoldsTheCreatorsSlots) {
  // The text goes through fmt::format, which turns each doubled brace into a single one and puts
  // the category in place of the last pair.
  constexpr std::string_view kPerson = R"(
CollisionArea: {{BoxTestRect: [0, 1.5, 1.4, 3]}}
TouchInputParser: {{}}
Character:
  DepthSorting: {{SortingType: Base, SortArea: .}}
  MySaveState: {{SideWalkCategory: {}}}
)";
  // Three people for three cases: the kid is placed nowhere, the resident stands in a place, and
  // the third serves as the template of the studio's slots.
  Put("people/kid.yaml", fmt::format(kPerson, "Kids"));
  Put("people/resident.yaml", fmt::format(kPerson, "Adults"));
  Put("people/own.yaml", fmt::format(kPerson, "UserCreated"));
  PutPlace("  - {name: Resident, from: people/resident}\n");
  // The street lists nobody by name. It takes from the folder people those whom no place has
  // claimed.
  Put("places/street.yaml", "scene: Street/SideWalk\neveryone_else: people\n");
  Put("places/studio.yaml",
      "scene: Locations/CharacterCreatorLocation\nchildren:\n"
      "  - {name: Managers, UniqueIDcounter: {}, LoadWorldHandler: {}}\n"
      "  - {name: Slot, for: 2, from: people/own}\n");
  ASSERT_TRUE(Bake()) << Errors();

  Ledger street(options_.content / "places/street.yaml", 1);
  // A character whom the street takes in by itself is entered under the name of her template's
  // file.
  const IDcomponent kid("SideWalk", street.IdOf("kid"));
  StateDict& sidewalk = Shipped("SideWalk");
  const auto record = sidewalk.Get(kid);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->serializableSaveState.CurrentScene, "SideWalk");
  EXPECT_FALSE(sidewalk.Get(IDcomponent("SideWalk", street.IdOf("resident")))) << "she lives in a place";
  EXPECT_FALSE(sidewalk.Get(IDcomponent("SideWalk", street.IdOf("own")))) << "the studio's are no one's yet";
  EXPECT_FALSE(fs::exists(options_.out / "scenes/Street/SideWalk.data")) << "the street is no place to go to";
  EXPECT_THAT(ReadBytes(options_.out / "scenes/build_list.txt"), testing::Not(HasSubstr("Street")));

  Ledger studio(options_.content / "places/studio.yaml", 1);
  // The references tell the game which saved characters are the creator's slots, so they must
  // carry the ids from the studio's ledger.
  const Node slots = Package("resources/Data/Character/UserCreatedCharacterReferences.data")
                         .At("UserCreatedCharacterReferences")
                         .At("References");
  ASSERT_EQ(slots.Items().Count(), 2);
  for (int slot = 0; slot < 2; ++slot) {
    // The entry for: 2 in the place makes two objects and adds a number to the name: Slot becomes
    // Slot0 and Slot1. The references keep that order.
    EXPECT_EQ(slots.Items()[slot].At("SceneID").Integer(), studio.IdOf(fmt::format("Slot{}", slot)));
    EXPECT_EQ(slots.Items()[slot].At("OriginalScene").Text(), "CharacterCreatorLocation");
  }

  // A table is no character, and the street has no scene of its own in the package to hold it.
  Put("places/street.yaml", "scene: Street/SideWalk\nchildren:\n  - {name: Table, from: things/table}\n");
  EXPECT_FALSE(Bake());
  EXPECT_THAT(Errors(), HasSubstr("the street holds only characters"));
}

TEST_F(SavesTest, AHatThatTheFeaturesNameIsWornFromTheStartAsAThingOfItsOwn) {
  Put("things/hat.yaml", R"(
CollisionArea: {BoxTestRect: [0, 0, 1, 0.5]}
TouchInputParser: {}
Item: {Drag: {Enabled: true}, DepthSorting: {SortingType: Base, SortArea: .}}
children:
  - {name: Brim, ComponentContainer: {}}
)");
  // The chain that dresses her: the chef's HatID 27001 finds this item, and its PrefabReference
  // finds the hat's template.
  Put("resources/Data/Character/features/Cap.yaml",
      "CharacterFeatureItemAsset: {ID: 27001, Category: Hat, PrefabReference: things/hat}");
  // The item is found through the hub, which has to list it by resource path.
  Put("resources/Data/Character/CharacterFeatureHub.yaml",
      "CharacterFeatureHub: {items: [Data/Character/features/Cap]}");
  // The chef names no hat object, only the feature's number and a spot under the head where a hat
  // can go.
  Put("things/chef.yaml", R"(
CollisionArea: {BoxTestRect: [0, 1.5, 1.4, 3]}
TouchInputParser: {}
Character:
  FeatureSet: {Age: Adult, HatID: 27001}
  DepthSorting: {SortingType: Base, SortArea: .}
  MySaveState: {SideWalkCategory: Adults}
children:
  - name: Head
    ComponentContainer: {}
    children:
      - {name: HatSpot, CollisionArea: {BoxTestRect: [0, 0, 1, 0.5]}, HatSpot: {HatArea: .}}
)");
  PutPlace("  - {name: Chef, from: things/chef}\n");
  ASSERT_TRUE(Bake()) << Errors();

  Ledger ledger(options_.content / "places/place.yaml", 1);
  const IDcomponent chef("Place", ledger.IdOf("Chef"));
  // The bake hangs the hat below the spot under the name Hat, so it gets a path, and with it an id
  // of its own, though no YAML spells that path out.
  const IDcomponent hat("Place", ledger.IdOf("Chef/Head/HatSpot/Hat"));
  const IDcomponent brim("Place", ledger.IdOf("Chef/Head/HatSpot/Hat/Brim"));
  StateDict& sidewalk = Shipped("SideWalk");
  ASSERT_TRUE(sidewalk.Get(hat));
  EXPECT_TRUE(sidewalk.Get(brim)) << "the hat's parts are saved with it";
  // The hat's template has no category, so this one comes from the wearer.
  EXPECT_EQ(sidewalk.Get(hat)->serializableSaveState.SideWalkCategory, CategoryID::Adults);
  const auto worn = sidewalk.Get<SerializableBaseCC>(hat);
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->GetParentID(), IDcomponent("Place", ledger.IdOf("Chef/Head/HatSpot"))) << "she comes with her hat";
  EXPECT_TRUE(sidewalk.Get(chef));
  EXPECT_THAT(Package("resources/Data/PrefabPathLookup.data").ToJson(), HasSubstr("things/hat"));

  // The same chef, but with a number that no item in the hub has. The bake must stop and not leave
  // her bareheaded in silence.
  Put("things/chef.yaml", R"(
CollisionArea: {BoxTestRect: [0, 1.5, 1.4, 3]}
TouchInputParser: {}
Character:
  FeatureSet: {Age: Adult, HatID: 27999}
  DepthSorting: {SortingType: Base, SortArea: .}
  MySaveState: {SideWalkCategory: Adults}
children:
  - {name: HatSpot, CollisionArea: {BoxTestRect: [0, 0, 1, 0.5]}, HatSpot: {HatArea: .}}
)");
  EXPECT_FALSE(Bake());
  EXPECT_THAT(Errors(), HasSubstr("names no hat or mask to wear"));
}

TEST_F(SavesTest, RefusesWhatCannotBeSavedOrLoaded) {
  // The message comes up during the bakes below, so it has to be announced before them.
  test::ExpectLog("missing it's sorting area");
  const struct {
    const char* objects;
    const char* error;
  } cases[] = {
      {"  - {name: Loose, ComponentContainer: {}}\n", "needs a base object above it"},
      {"  - name: Box\n    from: things/table\n    children:\n"
       "      - {name: Plain, children: [{name: Lid, ComponentContainer: {}}]}\n",
       "Box/Plain has no container"},
      {"  - {name: Table, from: things/table, active: false}\n", "must be active"},
      {"  - {name: Crate, ComponentContainer: {DepthSorting: {SortingType: Base}}}\n", "needs a SortArea"},
      {"  - {name: Exit, LoadSceneButtonListener: {sceneName: Place}}\n", "leaves a location without saving"},
      {"  - name: Table\n    from: things/table\n    children: [{name: Drawer, ComponentContainer: {}}]\n",
       "saved parts differ from those of things/table"},
      // A switch that hears no tap: its line and the fix, and nothing else.
      {"  - {name: Mute, CollisionArea: {}, CountingSwitch: {DepthSorting: {SortingType: Base, SortArea: .}, Switch: "
       "{Enabled: true}}}\n",
       "place.yaml:4: Mute: CountingSwitch's sub-component Switch: this switch hears no tap, since Mute has no touch "
       "parser: add a TouchInputParser beside it"},
      {"  - {name: Lamp, CollisionArea: {}, EffectObject: {DepthSorting: {SortingType: Base, SortArea: .}, Tappable: "
       "{Enabled: true}}}\n",
       "place.yaml:4: Lamp: EffectObject's sub-component Tappable: this switch hears no tap, since Lamp has no touch "
       "parser: add a TouchInputParser beside it"},
      {"  - {name: Dial, CollisionArea: {}, EffectObject: {DepthSorting: {SortingType: Base, SortArea: .}, "
       "StepTappable: {Enabled: true}}}\n",
       "place.yaml:4: Dial: EffectObject's sub-component StepTappable: this switch hears no tap, since Dial has no "
       "touch parser: add a TouchInputParser beside it"},
      // What only reads the switch or belongs to it switches nothing: the inside of a box, which asks its owner
      // whether it is open, and the settings of a stepper, kept beside it.
      {"  - {name: Chest, CollisionArea: {}, EffectObject: {DepthSorting: {SortingType: Base, SortArea: .}, Tappable: "
       "{Enabled: true}}, children: [{name: Inside, CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}]}\n",
       "place.yaml:4: Chest: EffectObject's sub-component Tappable: this switch hears no tap, since Chest has no touch "
       "parser: add a TouchInputParser beside it"},
      {"  - {name: Dial, CollisionArea: {}, StepTappableExtender: {EffectObjectWithTappable: .}, EffectObject: "
       "{DepthSorting: {SortingType: Base, SortArea: .}, StepTappable: {Enabled: true}}}\n",
       "place.yaml:4: Dial: EffectObject's sub-component StepTappable: this switch hears no tap"},
      // A text that spells the switch's name is no reference to it.
      {"  - {name: Lamp, CollisionArea: {}, EffectObject: {DepthSorting: {SortingType: Base, SortArea: .}, Tappable: "
       "{Enabled: true}}, children: [{name: Glow, SetSortingLayer: {sortingLayerName: Lamp}}]}\n",
       "place.yaml:4: Lamp: EffectObject's sub-component Tappable: this switch hears no tap, since Lamp has no touch "
       "parser: add a TouchInputParser beside it"},
  };
  for (const auto& [objects, error] : cases) {
    // The place is overwritten in each round, and Errors reads the newest bake, so no case sees
    // the message of the one before.
    PutPlace(objects);
    EXPECT_FALSE(Bake()) << objects;
    EXPECT_THAT(Errors(), HasSubstr(error)) << objects;
  }
}

// A switch without a touch parser of its own is taken where another thing of its tree can switch it, also beside an
// inside that only reads it.
TEST_F(SavesTest, ASwitchThatAnotherThingSwitchesNeedsNoTouchParser) {
  // Six ways to switch the lamp from elsewhere in its tree. In each of them the dots name the
  // lamp, which is the parent of these children.
  for (const char* children :
       {"[{name: Switch, CollisionArea: {}, TouchInputParser: {}, RemoteTapper: {effectObjects: [{target: ..}]}}]",
        "[{name: Inside, CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}, {name: Switch, CollisionArea: "
        "{}, TouchInputParser: {}, RemoteTapper: {setRequiredTappablesToTrue: true, TappablesRequiredToBeStateOn: "
        "[..]}}]",
        // A part of another thing may switch it too.
        "[{name: Pull, CordBox: {Cord: {Pulls: ..}}}]",
        // So do a puzzle that turns its prize on, a thing that turns it on as the player comes back, and another switch
        // that turns it on and off with itself.
        "[{name: Puzzle, TreePuzzle: {TappableToTrigger: ..}}]",
        "[{name: Exit, OnExitCharacterCreatorBehaviour: {tappablesToTurnOn: [..]}}]",
        "[{name: Button, CollisionArea: {}, TouchInputParser: {}, EffectObject: {DepthSorting: {SortingType: Base, "
        "SortArea: .}, Tappable: {Enabled: true, RemoteActivate: [..]}}}]"}) {
    // The lamp itself is the one refused in the test above for want of a touch parser, so the
    // children alone make the difference. Their braces are single because fmt::format does not
    // read an argument as a pattern.
    PutPlace(
        fmt::format("  - {{name: Lamp, CollisionArea: {{}}, EffectObject: {{DepthSorting: {{SortingType: Base, "
                    "SortArea: .}}, Tappable: {{Enabled: true}}}}, children: {}}}\n",
                    children));
    EXPECT_TRUE(Bake()) << children << Errors();
  }
}

// The refusal of a place names the place's file once, whichever step of the bake meets it first: the switch that
// hears no tap stops the data check, the part that nothing drives already the default saves.
TEST_F(SavesTest, ARefusalNamesItsFileOnce) {
  // The two faults are found by different steps, and either step could add the file's name to a
  // message that has it already.
  const struct {
    const char* objects;
    const char* error;
  } cases[] = {
      {"  - {name: Mute, CollisionArea: {}, CountingSwitch: {DepthSorting: {SortingType: Base, SortArea: .}, "
       "Switch: {Enabled: true}}}\n",
       "places/place.yaml:4: Mute: CountingSwitch's sub-component Switch: this switch hears no tap"},
      {"  - {name: Box, CollisionArea: {}, HalfStartedBox: {DepthSorting: {SortingType: Base, SortArea: .}}}\n",
       "places/place.yaml:4: Box: HalfStartedBox's sub-component Forgotten is driven in none of its phases"},
  };
  for (const auto& [objects, error] : cases) {
    PutPlace(objects);
    EXPECT_FALSE(Bake()) << objects;
    const std::string errors = Errors();
    EXPECT_THAT(errors, HasSubstr(error));
    int named = 0;
    // The search goes on one character after the last hit, so each mention is counted once, and it
    // ends when find returns npos.
    for (std::size_t at = errors.find("places/place"); at != std::string::npos;
         at = errors.find("places/place", at + 1))
      ++named;
    EXPECT_EQ(named, 1) << errors;
  }
}

TEST_F(SavesTest, RefusesWhatATravellerWouldLoseOnTheWay) {
  Put("things/cup.yaml", kCup);
  // The cup's text ends with a line break, so the added children become a key of the root. The
  // tray can travel like the cup, but its stand is a table, which cannot.
  Put("things/tray.yaml", fmt::format("{}children: [{{name: Stand, from: things/table}}]\n", kCup));
  // In turn: a setting changed in the place, which the cup's record has no room for; a fixed
  // object that refers to the cup, which is not in the scene's data; and a traveller with a fixed
  // thing inside.
  const struct {
    const char* objects;
    const char* error;
  } cases[] = {
      {"  - {name: Cup, from: things/cup, TouchInputParser: {IsTapOnly: true}}\n", "no record keeps it"},
      {"  - {name: Cup, from: things/cup}\n  - {name: Pointer, ComponentContainer: "
       "{DepthSorting: {SortingType: Base, SortArea: /Cup}}}\n",
       "which only records bring in"},
      {"  - {name: Tray, from: things/tray}\n", "one that can: it would be lost"},
  };
  for (const auto& [objects, error] : cases) {
    PutPlace(objects);
    // All three must be refused by the bake, since the loss would otherwise show only in the
    // running game.
    EXPECT_FALSE(Bake()) << objects;
    EXPECT_THAT(Errors(), HasSubstr(error)) << objects;
  }
}

TEST_F(SavesTest, TheVersionCodeFollowsTheBakedData) {
  // Cuts the number out of the product's JSON. The key with its colon and blank takes 15 of the 26
  // characters, which leaves 11 for the number and what follows it. Without the key the result is
  // empty.
  const auto version_code = [&] {
    const std::string product = Package("resources/PlatformSettingsMultiplexer.data").ToJson();
    const size_t at = product.find(R"("VersionCode": )");
    return at == product.npos ? std::string() : product.substr(at, 26);
  };
  PutPlace("  - {name: Table, from: things/table}\n");
  ASSERT_TRUE(Bake()) << Errors();
  const std::string first = version_code();
  // Rules out the empty result, with which the comparison after the second bake would pass for no
  // reason.
  EXPECT_THAT(first, HasSubstr("VersionCode"));
  // Nothing has changed since the first bake, so the code must stay the same.
  ASSERT_TRUE(Bake()) << Errors();
  EXPECT_EQ(version_code(), first);
  // The table moves by one unit. So small a change in a scene is enough for a new code.
  PutPlace("  - {name: Table, from: things/table, at: [1, 0]}\n");
  ASSERT_TRUE(Bake()) << Errors();
  EXPECT_NE(version_code(), first);
}

}  // namespace
}  // namespace kivo::bake
