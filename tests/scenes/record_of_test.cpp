// Every container class is saved in the record that it has always been saved in; a class without its own record
// takes its nearest base's. A record that other code names is that class whenever it is made.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/objects/component_container.h"
#include "engine/data/class_info.h"
#include "interactions/triggers/increase_decrease_tapper.h"
#include "props/machines/clinic/x_ray_dentist.h"
#include "puzzles/bank/bank_vault_puzzle.h"
#include "scenes/records/serializable_base_cc.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

// Goes through the registered classes, makes an object of each one that derives from
// ComponentContainer, and compares the type id of the record it constructs with the table. Classes
// that share a record share its id: AreaDispenser and Dispenser both give 16, Item and SlimeItem
// both give 2. A saved file names a record's class by this id, so a number that changes here means
// existing files would be read as another class.
TEST(RecordOf, EveryContainerClassMakesTheRecordItAlwaysMade) {
  // Every other container class makes the plain record, off the depth order as these are.
  const std::map<std::string, int> own = {
      {"AmusementParkCarousel", 42},
      {"AmusementParkRollercoaster", 41},
      {"AreaDispenser", 16},
      {"BankVaultPuzzle", 30},
      {"CashRegister", 17},
      {"ChameleonPet", 37},
      {"Character", 11},
      {"CometCrater", 38},
      {"Container", 19},
      {"ConveyorBelt", 33},
      {"CountingSwitch", 60},
      {"CreelHaulerBehaviour", 4},
      {"CropGrower", 23},
      {"DanceStudioBackgroundCurtain", 22},
      {"DiscSpot", 15},
      {"Dispenser", 16},
      {"DrawSurface", 5},
      {"DrawSurfacePrintout", 6},
      {"EffectObject", 22},
      {"FerrisWheel", 39},
      {"FishingBehaviour", 4},
      {"FishingBoat", 10},
      {"FishingRodBehaviour", 4},
      {"FoodProductMachine", 24},
      {"GiftShelfManager", 34},
      {"HairSpot", 9},
      {"HaircutMachine", 12},
      {"HoldButton", 10},
      {"IceHole", 19},
      {"IncreaseDecreaseTapper", 31},
      {"Item", 2},
      {"LiquidSource", 21},
      {"NumberCombinationSafe", 45},
      {"Pet", 28},
      {"PlaysetObject", 10},
      {"RobotCafePuzzle", 32},
      {"SceneLamp", 14},
      {"SceneObject", 18},
      {"SewingMachine", 13},
      {"SkiLift", 36},
      {"SlimeItem", 2},
      {"StainMaker", 27},
      {"StopwatchTimer", 35},
      {"Sun", 7},
      {"SynchedMultipleTapper", 29},
      {"TheatricCurtain", 20},
      {"TheatricCurtainTrigger", 18},
      {"ToasterContainer", 19},
      {"ToggleableItemSurface", 25},
      {"UfoRide", 43},
      {"WashingMachine", 3},
      {"WaterShooter", 40},
      {"WaterfallPuzzle", 26},
      {"XRayDentist", 44},
  };
  const ClassInfo& container = ClassInfo::Of(typeid(ComponentContainer));
  int found = 0;
  for (const ClassInfo* info : ClassInfo::All()) {
    // A class without a create function cannot be made, so it is passed over; a table row for one
    // would not be counted in found.
    if (!info->create || !info->DerivesFrom(container)) continue;
    const auto object = info->create();
    auto* cc = dynamic_cast<ComponentContainer*>(object.get());
    // The pointer is dereferenced below, so a failed cast has to end the test here.
    ASSERT_TRUE(cc) << info->name;
    const auto expected = own.find(info->name);
    // The comparison adds 1 for a class that has a row and 0 for one that has none, so found ends
    // as the number of rows that met a class.
    found += expected != own.end();
    // A class without a row must give 0, so a new container class with a record of its own fails
    // here until it gets a row.
    EXPECT_EQ(cc->ConstructSerializableObject()->GetUniqueID(), expected == own.end() ? 0 : expected->second)
        << info->name;
  }
  // The loop starts from the registry, so a row whose class was renamed or dropped is never looked
  // up; only this count shows it.
  EXPECT_EQ(found, static_cast<int>(own.size())) << "a class in the table is no longer registered";
}

/// The owner's record as its container makes it, saved from it, cloned, and written with its type id and read back
/// by that id, bound to the owner: each is a `Named`.
template <class Named>
RecordPtr SavedAndReadBack(const Ref<ComponentContainer>& owner, int id) {
  static_assert(std::is_base_of_v<SerializableBaseCC, Named>);
  const RecordPtr record = owner->ConstructSerializableObject();
  EXPECT_TRUE(record->As<Named>()) << "made";
  // Save takes the values from the bound container, so Bind has to come first.
  record->Bind(owner);
  record->Save();
  EXPECT_TRUE(record->As<Named>()) << "saved";
  EXPECT_TRUE(record->Clone()->As<Named>()) << "cloned";
  // The type id goes ahead of the record's own fields, and 21 is the format version that the
  // reader finds in the header.
  const std::string bytes =
      EncodeSaveData(21, [&](SaveDataWriter& writer) { records::TypedRecordCodec::Write(writer, record); });
  SaveDataReader reader(bytes, "Place");
  RecordPtr back;
  // The pointer starts null and Read makes the record from the id alone; Named has no say in which
  // class comes back.
  records::TypedRecordCodec::Read(reader, back);
  // Read must take exactly what Write produced; a field that is written but not read would leave
  // bytes over.
  EXPECT_EQ(reader.BytesLeft(), 0u);
  EXPECT_EQ(back->GetUniqueID(), id);
  EXPECT_TRUE(back->As<Named>()) << "read by its type id";
  back->Bind(owner);
  return back;
}

/// A base object of its own, switched off so that it needs none of its parts.
template <class Owner>
Ref<Owner> Added(std::string_view name, int id) {
  // Doubled braces come out as single ones, and the three placeholders take the name, the name
  // again and the id. For XRayDentist and 3 the object and its component are both called
  // XRayDentist, and the SceneID is 3.
  return test::AddObjects(fmt::format("{{name: {}, CollisionArea: {{}}, {}: {{enabled: false, DepthSorting: "
                                      "{{SortingType: Base, SortArea: .}}, MySaveState: {{MyID: {{SceneID: {}}}}}}}}}",
                                      name, name, id))
      ->template GetComponent<Owner>();
}

TEST(RecordOf, TheRecordsOfTheContainersOwnFieldsAreFoundByTheirNames) {
  const auto counter = Added<IncreaseDecreaseTapper>("IncreaseDecreaseTapper", 1);
  counter->singularDigit = 7;
  counter->tenDigit = 4;
  const RecordPtr counterRecord =
      SavedAndReadBack<IncreaseDecreaseTapper::SerializableIncreaseDecreaseTapper>(counter, 31);
  // With the fields cleared, the 7 and 4 checked below can only come from the record that was read
  // back from bytes.
  counter->singularDigit = counter->tenDigit = 0;
  counterRecord->Load();
  EXPECT_EQ(counter->singularDigit, 7);
  EXPECT_EQ(counter->tenDigit, 4);

  using Knob = BankVaultPuzzle::KnobState;
  // The two knobs get different states, and neither is the Up they are reset to, so swapped or
  // skipped knobs would both show.
  const auto vault = Added<BankVaultPuzzle>("BankVaultPuzzle", 2);
  vault->knobState0 = Knob::Right;
  vault->knobState2 = Knob::Left;
  const RecordPtr vaultRecord = SavedAndReadBack<BankVaultPuzzle::SerializableBankVaultPuzzle>(vault, 30);
  vault->knobState0 = vault->knobState2 = Knob::Up;
  vaultRecord->Load();
  EXPECT_EQ(vault->knobState0, Knob::Right);
  EXPECT_EQ(vault->knobState2, Knob::Left);

  const auto xray = Added<XRayDentist>("XRayDentist", 3);
  xray->animation = 2;
  xray->animationIndex = 3;
  const RecordPtr xrayRecord = SavedAndReadBack<XRayDentist::SerializableXRayDentist>(xray, 44);
  xray->animation = xray->animationIndex = 0;
  xrayRecord->Load();
  EXPECT_EQ(xray->animation, 2);
  EXPECT_EQ(xray->animationIndex, 3);
}

}  // namespace
}  // namespace kivo
