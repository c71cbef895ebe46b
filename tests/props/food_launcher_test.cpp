#include "props/machines/cafe/food_launcher.h"

#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/audio/audio.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "interactions/prop_fixture.h"
#include "scenes/registry/playset_scene.h"

namespace kivo {
namespace {

using test::Step;

/// A food fight over a floor: doughnuts two units wide and one high, thrown from one small area onto another.
class FoodLauncherTest : public test::PropFixture {
 protected:
  FoodLauncherTest() {
    PlaysetScene::CacheScene()->StartEmpty();
    std::string doughnut = test::ItemYaml({.name = "Doughnut", .item = "Trashable: {FoodPrimary: ff9f45}"});
    doughnut.replace(doughnut.find("CollisionArea: {}"), 17, "CollisionArea: {BoxTestRect: [0, 0, 2, 1]}");
    test::AddResource("test/doughnut", doughnut);
    test::AddObjects(R"(
- {name: Sounds, ResourcePackageGeneral: {Sfx_Stain: one}}
- name: Launcher
  MeshRenderer: {}
  Decals: {}
  FoodLauncher:
    throwingVelocity: 0.4
    throwingHeightMin: 1
    throwingHeightMax: 2
    FoodToThrowStrings: [test/doughnut]
    leftThrowingArea: ./From
    rightThrowingArea: ./From
    landingAreaInFront: ./Land
    landingAreaBehind: ./Land
    InFrontTransform: ./Land
    BehindTransform: ./Land
  children:
    - {name: From, at: [-6, 2], CollisionArea: {BoxTestRect: [0, 0, 0.2, 0.2]}}
    - {name: Land, at: [4, -2], z: -3, CollisionArea: {BoxTestRect: [0, 0, 0.2, 0.2]}}
)");
  }

  static List<Ref<Item>> InTheAir() {
    List<Ref<Item>> flying;
    for (const Ref<Item>& item : FindAllInScene<Item>()) {
      if (item->Name().starts_with("Doughnut")) flying.Add(item);
    }
    return flying;
  }

  static const Mesh& Stains() { return *test::ObjectAt("Launcher")->GetComponent<MeshFilter>()->SharedMesh; }
};

TEST_F(FoodLauncherTest, ItThrowsOnlyOnceMoreThanHalfASecondHasPassedAndWhatItThrowsIsNeverSaved) {
  // At 60 frames a second half a second is 30 frames: the throw comes in the 31st.
  Step(30);
  EXPECT_TRUE(InTheAir().empty());
  Step(1);
  ASSERT_EQ(InTheAir().Count(), 1);
  const Ref<Item> doughnut = InTheAir()[0];
  EXPECT_TRUE(doughnut->MySaveState.ignoreSerialize);
  EXPECT_FLOAT_EQ(doughnut->GetObject()->Position().z, -3);
  Step(31);
  EXPECT_EQ(InTheAir().Count(), 2);
}

TEST_F(FoodLauncherTest, WhereTheFoodLandsItLeavesAStainOfItsColourAndFootprintAndIsGone) {
  Step(31);
  const Ref<Item> first = InTheAir()[0];
  for (int frame = 0; frame < 300 && first; ++frame) Step(1);
  ASSERT_FALSE(first);
  EXPECT_TRUE(Audio::PlayedClips().Contains("one"));
  const List<Vector3>& corners = Stains().Vertices();
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, corners[i].x), right = std::max(right, corners[i].x);
    bottom = std::min(bottom, corners[i].y), top = std::max(top, corners[i].y);
  }
  // Whatever its quarter turn, the stain is 1.2 times the food's width across (the doughnut spins as it flies, so
  // that is between its height and its diagonal) and at most 0.4 high.
  EXPECT_GE(right - left, 1.2f - 1e-3f);
  EXPECT_LE(right - left, 1.2f * std::sqrt(5.0f) + 1e-3f);
  EXPECT_NEAR(top - bottom, 0.4f, 1e-3f);
  EXPECT_NEAR((left + right) / 2, 4.1f, 0.2f);
  EXPECT_EQ(Stains().Colors()[0], Color32(*Color::FromHex("ff9f45") * Color(1, 1, 1, 0.8f)));
}

TEST_F(FoodLauncherTest, SwitchedOffInMidThrowItLeavesNoFoodInTheAir) {
  Step(31);
  ASSERT_EQ(InTheAir().Count(), 1);
  test::ObjectAt("Launcher")->SetActive(false);
  Step(1);
  EXPECT_TRUE(InTheAir().empty());
}

// A thrown copy can go before it lands (switched off by its tap, or carried to the bin): its flight ends with it.
TEST_F(FoodLauncherTest, AThrownCopyThatIsGoneBeforeItLandsEndsItsFlight) {
  for (const bool switchedOff : {false, true}) {
    SCOPED_TRACE(switchedOff ? "launcher switched off" : "copy destroyed");
    Step(31);
    ASSERT_FALSE(InTheAir().empty());
    if (switchedOff) {
      test::ObjectAt("Launcher")->GetComponent<FoodLauncher>()->SetEnabled(false);
    } else {
      for (const Ref<Item>& doughnut : InTheAir()) Destroy(doughnut->GetObject());
    }
    // Well before the next throw, and long enough for the flight to have landed.
    Step(25);
    EXPECT_TRUE(InTheAir().empty());
    test::ObjectAt("Launcher")->GetComponent<FoodLauncher>()->SetEnabled(true);
  }
}

}  // namespace
}  // namespace kivo
