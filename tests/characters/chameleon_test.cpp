/*
 * Feeds a colour-changing pet through its mouth and checks which colours it heads for and which it
 * shows. The fixture builds one pet per test; eating or drinking sets the target colours at once,
 * while the current colours follow over later steps. A rainbow food replaces that path with
 * cycling hues, and loading a record sets the current colours directly.
 */
#include <gtest/gtest.h>

#include "characters/face/mouth.h"
#include "characters/pets/chameleon_pet.h"
#include "characters/test_wearer.h"
#include "core/util/color_hsv.h"
#include "support/fingers.h"
#include "world/liquids/liquid.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

class Chameleon : public testing::Test {
 protected:
  Chameleon() {
    test::AddCamera();
    test::AddCharacterSurroundings();
    std::string yaml = test::ItemYaml(
        {.name = "Leon",
         .children = "{name: Mouth, CollisionArea: {}, Mouth: {EatParticles: ./Crumbs}, children: [{name: Crumbs, "
                     "ParticleSystem: {Loop: false, PlayOnAwake: false}}]}"});
    // The helper writes a plain Item, so its key is swapped here. The 8 is the length of " Item:
    // {"; if the text were not found, replace would throw.
    yaml.replace(yaml.find(" Item: {"), 8, " ChameleonPet: {");
    pet = test::AddObjects(yaml)->GetComponent<ChameleonPet>();
    Step();
  }

  static Ref<Item> Food(std::string_view name, Color primary, Color secondary) {
    const Ref<Item> food = test::AddItem({.name = name});
    food->Trashable.FoodPrimary = primary;
    food->Trashable.FoodSecondary = secondary;
    return food;
  }

  // Alpha is not compared.
  static void ExpectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 0.01f);
    EXPECT_NEAR(a.g, b.g, 0.01f);
    EXPECT_NEAR(a.b, b.b, 0.01f);
  }

  Ref<ChameleonPet> pet;
};

TEST_F(Chameleon, ShowsItsColoursFromTheStartAndHeadsForWhatItEats) {
  ExpectNear(pet->currentPrimaryColor, pet->targetPrimaryColor);
  const Color pink(1, 0.4f, 0.7f, 1), teal(0, 0.5f, 0.5f, 1);
  pet->MyMouth->ReactToEating(Food("Jelly", pink, teal));
  EXPECT_EQ(pet->targetPrimaryColor, pink);
  EXPECT_EQ(pet->targetSecondaryColor, teal);
  // 0.9 seconds stay inside the one-second wait; the next 37 go well past it.
  StepSeconds(0.9f);
  EXPECT_NE(pet->currentPrimaryColor, pink) << "a second passes before the change begins";
  StepSeconds(37);
  ExpectNear(pet->currentPrimaryColor, pink);
  ExpectNear(pet->currentSecondaryColor, teal);
}

TEST_F(Chameleon, ARainbowFoodCyclesHuesUntilSomethingElseIsEaten) {
  pet->MyMouth->ReactToEating(test::AddItem({.name = "Big RAINBOW cake"}));
  EXPECT_TRUE(pet->isRainbow);
  const float hue = ColorHSV(pet->currentPrimaryColor).Hue;
  StepSeconds(1);
  // Hue wraps at 1, so Repeat folds the difference back: from 0.95 to 0.10 is -0.85, which becomes
  // 0.15.
  EXPECT_NEAR(Repeat(ColorHSV(pet->currentPrimaryColor).Hue - hue, 1), 0.15f, 0.02f);

  // Not food at all: nothing changes.
  test::AddObjects("{name: Pebble, ComponentContainer: {}}");
  pet->MyMouth->ReactToEating(test::ComponentAt<ComponentContainer>("Pebble"));
  EXPECT_TRUE(pet->isRainbow);

  pet->MyMouth->ReactToEating(Food("Kiwi", Color::Green(), Color::Black()));
  EXPECT_FALSE(pet->isRainbow);
  EXPECT_EQ(pet->targetPrimaryColor, Color::Green());
}

TEST_F(Chameleon, AWhiteDrinkMakesAPalePattern) {
  Liquid milk;
  milk.LiquidColor = Color::White();
  pet->MyMouth->ReactToDrinking(milk);
  EXPECT_EQ(pet->targetPrimaryColor, Color::White());
  const ColorHSV pattern(pet->targetSecondaryColor);
  EXPECT_NEAR(pattern.Hue, 0.2f, 1e-3f);
  EXPECT_NEAR(pattern.Sat, 0.2f, 1e-3f);
  EXPECT_NEAR(pattern.Val, 1, 1e-3f);
}

TEST_F(Chameleon, ALoadedPetShowsTheColoursItWasHeadingFor) {
  pet->MyMouth->ReactToEating(Food("Plum", Color(0.5f, 0, 0.5f, 1), Color::White()));
  const auto made = std::make_shared<ChameleonPet::SerializableChameleonPet>();
  ChameleonPet::SerializableChameleonPet& record = *made;
  record.Bind(pet);
  record.Save();
  // No step has passed since the plum, so this is the target and not the shown colour. The record
  // holds Color32, hence the same rounding on the expected side.
  EXPECT_EQ(Color(record.primaryColor), Color32(Color(0.5f, 0, 0.5f, 1)));

  record.primaryColor = Color32(0, 0, 255, 255);
  record.secondaryColor = Color32(255, 255, 0, 255);
  record.Load();
  ExpectNear(pet->currentPrimaryColor, Color::Blue());
  // The shift that was running stops.
  StepSeconds(5);
  ExpectNear(pet->currentPrimaryColor, Color::Blue());
}

}  // namespace
}  // namespace kivo
