/*
 * Pours liquids into a holder and checks how they mix, boil, are saved and drive particle effects.
 * The fixture's tests call the holder directly and read the result from the liquid inside it,
 * stepping time only where a boil or reaction has to run. A basin keeps its contents from one pour
 * to the next, so tests that go through several cases empty it between them. The later tests need
 * no basin: they build cups or bare particle systems from scene text and compare the resulting
 * effects with the settings they came from.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/audio/sound_fixture.h"
#include "core/items/item.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"
#include "world/liquids/liquid_holder_simple.h"
#include "world/liquids/liquid_manager.h"

namespace kivo {
namespace {

using test::Step, test::StepSeconds;

// A basin without particles, in a scene with a liquid manager; pouring sounds "one".
class Liquids : public test::SoundFixture {
 protected:
  Liquids() {
    test::AddObjects("{name: Manager, LiquidManager: {}}");
    test::AddObjects("{name: Sounds, ResourcePackageGeneral: {Sfx_PourLiquid: one}}");
    basin = test::AddObjects("{name: Basin, LiquidHolderSimple: {LiquidHolder: {ShowParticles: false}}}")
                ->GetComponent<LiquidHolderSimple>();
    Step();
  }

  // Both accessors return references into the basin, so a check made after a pour or a step reads
  // the current state and not an earlier copy.
  LiquidContainer& Holder() { return basin->LiquidHolder; }
  Liquid& Contents() { return basin->LiquidHolder.LiquidComponent; }

  // The default is one part clear and no smoke. A test that wants another kind alone has to pass 0
  // for clear, or the total is one too high.
  static Liquid Pour(Color color, int clear = 1, int smoke = 0) {
    Liquid liquid;
    liquid.LiquidColor = color;
    liquid.ClearAmount = clear;
    liquid.SmokeAmount = smoke;
    return liquid;
  }

  Ref<LiquidHolderSimple> basin;
};

TEST_F(Liquids, PoursMixByTheMeanOfEveryPour) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  Liquid first = Pour(blue);
  Holder().AddLiquid(first);
  Liquid again = Pour(blue);
  Holder().AddLiquid(again);
  // The same liquid poured into itself changes nothing.
  EXPECT_EQ(Contents().ClearAmount, 1);
  EXPECT_EQ(Contents().LiquidColor, blue);

  // Starts the mean afresh. If even one of the blue pours above still counted, red would come to
  // 1/4 or less instead of 1/3.
  Holder().Empty(false);
  // Each pour has to weigh the same however many came before. Red then blue gives r 1/2, and the
  // next blue gives 1/3; averaging the mix with each new pour would give 1/4.
  for (const Color color : {red, blue, blue}) {
    Liquid pour = Pour(color);
    Holder().AddLiquid(pour);
  }
  EXPECT_EQ(Contents().ClearAmount, 3);
  EXPECT_NEAR(Contents().LiquidColor.r, 1.0f / 3, 1e-5f);
  EXPECT_NEAR(Contents().LiquidColor.b, 2.0f / 3, 1e-5f);
  EXPECT_EQ(Contents().LiquidColor.a, 1);
}

TEST_F(Liquids, AShowerThatNeverStopsKeepsItsMeanAndItsAmountsInRange) {
  const Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
  // Half the integer range per pour: the second pour comes to one below the maximum and the third
  // would overflow, so the amount has to stop at the maximum. The single part of smoke makes the
  // total of the kinds overflow too unless that sum is also held.
  Liquid tap = Pour(green, std::numeric_limits<int>::max() / 2, 1);
  Holder().AddLiquid(tap);
  tap.LiquidColor = white;
  for (int i = 0; i < 10000; ++i) Holder().AddLiquid(tap);
  EXPECT_EQ(Contents().ClearAmount, std::numeric_limits<int>::max());
  EXPECT_EQ(Contents().AllAmount(), std::numeric_limits<int>::max());
  // One green pour and 10000 white ones: the mean still counts pours after the amounts have
  // stopped growing. Green and white both have g 1, so that channel must stay exactly 1.
  EXPECT_NEAR(Contents().LiquidColor.r, 10000.0f / 10001, 1e-5f);
  EXPECT_EQ(Contents().LiquidColor.g, 1);
}

TEST_F(Liquids, EachKindIsPouredInCountedComparedAndEmptied) {
  // A pointer to member picks the amount, so the four kinds run through the same checks and a kind
  // left out of adding, totalling, comparing or emptying fails its own round.
  for (int Liquid::* kind : {&Liquid::ClearAmount, &Liquid::SmokeAmount, &Liquid::FizzAmount, &Liquid::FoamAmount}) {
    Liquid pour = Pour({0, 0, 1, 1}, 0);
    pour.*kind = 2;
    Holder().AddLiquid(pour);
    EXPECT_EQ(Contents().*kind, 2);
    EXPECT_EQ(Contents().AllAmount(), 2);
    EXPECT_TRUE(Contents().IsEqualTo(pour));
    // A second pour of 2 would equal the contents and change nothing. With 3 the liquids differ,
    // so the amounts add up to 2 + 3 = 5.
    pour.*kind = 3;
    EXPECT_FALSE(Contents().IsEqualTo(pour));
    Holder().AddLiquid(pour);
    EXPECT_EQ(Contents().*kind, 5);
    Holder().Empty(false);
    EXPECT_EQ(Contents().*kind, 0);
  }
}

TEST_F(Liquids, BoilTimeShrinksWithSmoke) {
  // The rows fit three seconds times the share that is not smoke, but no less than one second.
  // Three clear to one smoke gives 3 * 3/4 = 2.25, while smoke alone would give 0 and is held at
  // 1.
  const struct {
    int clear, smoke;
    float seconds;
  } cases[] = {{1, 0, 3}, {1, 1, 1.5f}, {0, 3, 1}, {3, 1, 2.25f}};
  for (const auto& row : cases) {
    Holder().Empty(false);
    Liquid pour = Pour({0, 0, 1, 1}, row.clear, row.smoke);
    Holder().AddLiquid(pour);
    EXPECT_FLOAT_EQ(Contents().BoilTime, row.seconds) << row.clear << " " << row.smoke;
  }
}

TEST_F(Liquids, ABoilFadesTheLiquidAwayUnlessItIsTakenOffTheHeatFirst) {
  Liquid water = Pour({0, 0, 1, 1});
  Holder().AddLiquid(water);
  Holder().Boil();
  // One part of clear boils for 3 seconds, so this stops 0.25 seconds into the reaction, with the
  // colour fading but the liquid still there. Half a second more must see it gone.
  StepSeconds(Contents().BoilTime + 0.25f);
  EXPECT_TRUE(Contents().isReacting);
  EXPECT_LT(Contents().LiquidColor.a, 1);
  StepSeconds(0.5f);
  EXPECT_FALSE(Holder().Filled());
  EXPECT_FALSE(Contents().isReacting);

  // Filled again on the heat, then taken off: the first boil must not react later.
  Holder().AddLiquid(water);
  Holder().Boil();
  StepSeconds(1);
  // Boiling again while a boil is under way leaves two starts for one StopBoil to cancel. The
  // first would be due in two seconds, well within the five waited below.
  Holder().Boil();
  Holder().StopBoil();
  StepSeconds(5);
  EXPECT_TRUE(Holder().Filled());
  EXPECT_FALSE(Contents().isReacting);
}

TEST_F(Liquids, APourIntoAReactingLiquidStopsTheReaction) {
  Liquid water = Pour({0, 0, 1, 1});
  Holder().AddLiquid(water);
  Holder().Boil();
  StepSeconds(Contents().BoilTime + 0.1f);
  ASSERT_TRUE(Contents().isReacting);
  // Two parts, so that the outcomes differ: replacing the reacting water leaves 2, while mixing
  // with it would leave 3 and a colour between blue and red.
  Liquid red = Pour({1, 0, 0, 1}, 2);
  Holder().AddLiquid(red);
  EXPECT_FALSE(Contents().isReacting);
  // Long enough for the old reaction to have finished, had it gone on, and to have emptied the new
  // liquid.
  StepSeconds(1);
  EXPECT_EQ(Contents().ClearAmount, 2);
  EXPECT_EQ(Contents().LiquidColor, (Color{1, 0, 0, 1}));
}

TEST_F(Liquids, TheRecordKeepsTruncatedColourBytes) {
  // 0.999 * 255 is 254.745, which truncates to 254 where rounding would give 255. A full channel
  // still has to come out as 255.
  Liquid pour = Pour({0.999f, 0, 1, 1}, 2, 1);
  Holder().AddLiquid(pour);
  Liquid::SerializableLiquid record;
  record.Save(Contents());
  EXPECT_EQ(record.ColorR, 254);
  EXPECT_EQ(record.ColorB, 255);
  // Emptied so that the amounts and colour checked below can only have come from the record.
  Holder().Empty(false);
  record.Load(Contents());
  EXPECT_EQ(Contents().ClearAmount, 2);
  EXPECT_EQ(Contents().SmokeAmount, 1);
  EXPECT_FLOAT_EQ(Contents().LiquidColor.r, 254.0f / 255);
}

// Hiding a cup stops its effects; showing it again plays those of what it holds, and an empty cup shows none.
TEST(LiquidEffects, ACupShownAgainPlaysOnlyWhatItHolds) {
  test::AddObjects(R"(
- name: Liquids
  LiquidManager: {SmokeParticles: ./Fx, SmokeReaction: ./Fx, FizzParticles: ./Fx, FizzReaction: ./Fx, FoamParticles: ./Fx, FoamReaction: ./Fx}
  children: [{name: Fx, ParticleSystem: {RateOverTime: 20}}]
- {name: Empty, from: items/base/item, art: food/apple, Item: {LiquidHolder: {Enabled: true}}}
- {name: Soda, from: items/base/item, art: food/apple, Item: {LiquidHolder: {Enabled: true, LiquidComponent: {FizzAmount: 1}}}}
)");
  const Ref<Item> empty = test::ComponentAt<Item>("Empty");
  const Ref<Item> soda = test::ComponentAt<Item>("Soda");
  // The effects that show particles.
  const auto shown = [](const Ref<Item>& cup) {
    const Liquid& liquid = cup->LiquidHolder.LiquidComponent;
    std::string kinds;
    for (const auto& [kind, particles] :
         {std::pair("smoke", liquid.SmokeParticles), {"fizz", liquid.FizzParticles}, {"foam", liquid.FoamParticles}}) {
      // Tells a missing effect from a quiet one: an empty result means that all three effects
      // exist and none of them shows a particle.
      if (!particles) return std::string("none made");
      if (particles->ParticleCount() > 0) kinds += kinds.empty() ? kind : std::string(" ") + kind;
    }
    return kinds;
  };
  StepSeconds(0.5f);
  EXPECT_EQ(shown(empty), "");
  EXPECT_EQ(shown(soda), "fizz");
  for (const Ref<Item>& cup : {empty, soda}) cup->GetObject()->SetActive(false);
  // The cups stay hidden for a frame, so that hiding takes effect before they are shown again.
  Step();
  for (const Ref<Item>& cup : {empty, soda}) cup->GetObject()->SetActive(true);
  StepSeconds(0.5f);
  EXPECT_EQ(shown(empty), "");
  EXPECT_EQ(shown(soda), "fizz");
}

// Each kind's effect is a copy of the manager's effect of that kind, scaled by its share of the liquid, and each
// setting stays within the manager's bounds for it.
TEST(LiquidEffects, EachKindCopiesItsOwnEffectWithinTheManagersBounds) {
  test::AddObjects(R"(
- name: Liquids
  LiquidManager: {SmokeParticles: ./Smoke, FizzParticles: ./Fizz, FoamParticles: ./Foam}
  children:
    - {name: Smoke, ParticleSystem: {RateOverTime: 10}}
    - {name: Fizz, ParticleSystem: {RateOverTime: 20}}
    - {name: Foam, ParticleSystem: {RateOverTime: 1000, GravityModifier: 50, StartSize: 50, StartLifetime: 50}}
- name: Cup
  from: items/base/item
  art: food/apple
  Item: {LiquidHolder: {Enabled: true, LiquidComponent: {SmokeAmount: 1, FizzAmount: 1, FoamAmount: 1}}}
)");
  Step();
  const Liquid& liquid = test::ComponentAt<Item>("Cup")->LiquidHolder.LiquidComponent;
  ASSERT_TRUE(liquid.SmokeParticles && liquid.FizzParticles && liquid.FoamParticles);
  // A third of the liquid each: its own kind doubles by a fifth, the other two thirds take two thirds away.
  EXPECT_NEAR(liquid.SmokeParticles->RateOverTime.Constant(), 4, 1e-4f);
  // Smoke and fizz start from different rates, 10 and 20, and both are scaled by 0.4. An effect
  // copied from the wrong kind would show here as 4 in place of 8.
  EXPECT_NEAR(liquid.FizzParticles->RateOverTime.Constant(), 8, 1e-4f);
  // Foam is set far too high on purpose: 0.4 of 1000 is 400 and 0.4 of 50 is 20, so all four
  // settings end at their upper bounds.
  const ParticleSystem& foam = *liquid.FoamParticles;
  EXPECT_EQ(std::tuple(foam.RateOverTime.Constant(), foam.GravityModifier.Constant(), foam.StartSize.Constant(),
                       foam.StartLifetime.Constant()),
            std::tuple(100.0f, 1.0f, 2.0f, 3.0f));
}

// An effect takes every setting of the untouched one, and what the liquid holds scales each.
TEST(LiquidEffects, AnEffectTakesEachSettingOfTheUntouchedOneAndScalesThemAll) {
  test::AddObjects(R"(
- {name: Untouched, ParticleSystem: {RateOverTime: [10, 20], GravityModifier: 0.5, StartSize: 0.75, StartLifetime: 3}}
- {name: Placed, ParticleSystem: {}}
)");
  const Ref<ParticleSystem> untouched = test::ComponentAt<ParticleSystem>("Untouched");
  const Ref<ParticleSystem> placed = test::ComponentAt<ParticleSystem>("Placed");
  Liquid::TransferSettings(*placed, *untouched);
  // The copy keeps the range whole; it becomes a single value only when scaled below, as 20 * 2 =
  // 40.
  EXPECT_EQ(placed->RateOverTime, ParticleValue(10, 20));
  EXPECT_EQ(placed->GravityModifier, 0.5f);
  EXPECT_EQ(placed->StartSize, 0.75f);
  EXPECT_EQ(placed->StartLifetime, 3);
  Liquid::ChangeSettings(*placed, 2);
  EXPECT_EQ(placed->RateOverTime, 40) << "a range scales by its upper end";
  EXPECT_EQ(placed->GravityModifier, 1);
  EXPECT_EQ(placed->StartSize, 1.5f);
  EXPECT_EQ(placed->StartLifetime, 6);
}

}  // namespace
}  // namespace kivo
