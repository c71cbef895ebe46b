// Every container class is saved in the record that it has always been saved in; a class without its own record
// takes its nearest base's.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/objects/component_container.h"
#include "engine/data/class_info.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {
namespace {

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
    if (!info->create || !info->DerivesFrom(container)) continue;
    const auto object = info->create();
    auto* cc = dynamic_cast<ComponentContainer*>(object.get());
    ASSERT_TRUE(cc) << info->name;
    const auto expected = own.find(info->name);
    found += expected != own.end();
    EXPECT_EQ(cc->ConstructSerializableObject()->GetUniqueID(), expected == own.end() ? 0 : expected->second)
        << info->name;
  }
  EXPECT_EQ(found, static_cast<int>(own.size())) << "a class in the table is no longer registered";
}

}  // namespace
}  // namespace kivo
