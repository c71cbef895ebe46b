/*
 * Holds a spade over plant pots and checks when the pot below is tapped. The fixture builds a
 * garden and the spade, then feeds hold calls step by step, since the waiting time grows with a
 * hold that goes on. A tap shows as a changed on state of a pot's tappable, so the tests compare
 * it with the state before.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "engine/particles/particle_system.h"
#include "interactions/relays/mass_tapper.h"
#include "props/machines/farming/crop_grower.h"
#include "support/fingers.h"

namespace kivo {
namespace {

using test::Step;

/// A spade over two plant pots, the second 3 to the right.
class Spade : public testing::Test {
 protected:
  Spade() {
    test::AddCamera();
    test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
    std::string pots;
    for (const auto& [name, x] : {std::pair{"Near", 0}, {"Far", 3}}) {
      // Doubled braces come out as single ones, so only the name and x are filled in. Each pot
      // ends with a comma, which makes the string ready to be placed in a list.
      pots += fmt::format(
          "{{name: {}, at: [{}, 0], CollisionArea: {{}}, TouchInputParser: {{}}, children: [{{name: Hole, "
          "BoxCollider: {{}}, CollisionArea: {{}}, Container: {{Owner: .., ContainerArea: .}}}}],"
          " CropGrower: {{TouchParser: ., GrowContainer: ./Hole, Tappable: {{Enabled: true, TouchParser: .}}}}}},",
          name, x);
    }
    test::AddObjects(fmt::format(
        "{{name: Garden, CollisionArea: {{}}, ComponentContainer: {{DepthSorting: {{SortingType: Base, SortArea: .}}}},"
        " children: [{}]}}",
        pots));
    // The spade is its own tapper area and needs 1 s. Neither particle system plays on awake, so
    // one that plays was started by the digger.
    spade = test::AddItem(
        {.name = "Spade",
         .item = "DiggerComponent: {Enabled: true, TapTime: 1, TapperArea: ., PreTapParticles: [./Pre],"
                 " OnTapParticles: [./Tap]}",
         .children = "{name: Pre, ParticleSystem: {PlayOnAwake: false}}, {name: Tap, ParticleSystem: {PlayOnAwake: "
                     "false}}"});
    Step();
  }

  // Calls in a row belong to the same hold until `OnOwnerRelease`: 0.9 s and then 0.3 s count as
  // 1.2 s. Rounding keeps a product such as 53.9999 from losing a step.
  void Hold(float seconds) {
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
      spade->DiggerComponent.OnOwnerHold();
      Step();
    }
  }

  static bool IsOn(std::string_view pot) {
    return test::ComponentAt<CropGrower>(fmt::format("Garden/{}", pot))->Tappable.IsOn();
  }
  static Ref<ParticleSystem> Particles(std::string_view name) {
    return test::ComponentAt<ParticleSystem>(fmt::format("Spade/{}", name));
  }

  Ref<Item> spade;
};

TEST_F(Spade, TapsAPotOnceForEachHoldAfterItsTime) {
  const bool before = IsOn("Near");
  Hold(0.9f);
  EXPECT_EQ(IsOn("Near"), before);
  EXPECT_TRUE(Particles("Pre")->IsPlaying()) << "the pot shows that it waits";
  // 54 and 18 steps make 1.2 s, past the tap time of 1 s, so the waiting particles give way to
  // those of the tap.
  Hold(0.3f);
  EXPECT_NE(IsOn("Near"), before);
  EXPECT_TRUE(Particles("Tap")->IsPlaying());
  EXPECT_FALSE(Particles("Pre")->IsPlaying());
  Hold(2);
  EXPECT_NE(IsOn("Near"), before) << "once for each hold";
  EXPECT_EQ(IsOn("Far"), test::ComponentAt<CropGrower>("Garden/Far")->Tappable.IsOn());

  // The release ends the hold and with it the rule of one tap, so the next 1.2 s switch the pot
  // back.
  spade->DiggerComponent.OnOwnerRelease();
  Step();
  Hold(1.2f);
  EXPECT_EQ(IsOn("Near"), before) << "a new hold taps it again";
}

TEST_F(Spade, APotThatLeavesTheAreaInTimeIsNotTapped) {
  const bool before = IsOn("Near");
  Hold(0.6f);
  // The spade moves 3 to the right in the middle of a hold, from one pot to the other. Both get
  // 0.6 s, which together would be enough, but time is not carried over.
  spade->GetObject()->SetPosition({3, 0, 0});
  Hold(0.6f);
  EXPECT_EQ(IsOn("Near"), before);
  // Read after 0.6 s over this pot; the 0.5 s that follow bring it to 1.1 s and past the limit.
  const bool far = IsOn("Far");
  Hold(0.5f);
  EXPECT_NE(IsOn("Far"), far) << "the waiting begins anew over the other pot";
  // Back over the first pot the count starts at zero again, and the 0.6 s from before do not help.
  spade->GetObject()->SetPosition({0, 0, 0});
  Hold(0.6f);
  EXPECT_EQ(IsOn("Near"), before);
}

}  // namespace
}  // namespace kivo
