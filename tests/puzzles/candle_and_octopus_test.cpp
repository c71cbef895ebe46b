#include <gtest/gtest.h>

#include "core/attaching/hook.h"
#include "core/containers/container.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/prop_fixture.h"
#include "interactions/tappables/effect_object.h"
#include "navigation/scrolling/scrolling_background.h"
#include "puzzles/haunted_house/haunted_house_candle_puzzle.h"
#include "puzzles/park/amusement_park_octopus_puzzle.h"

namespace kivo {
namespace {

/// Two pegs and their candles, a prop to open and a lamp that decides how it opens. The candles sound when lit.
class CandleTest : public test::PropFixture {
 protected:
  CandleTest() {
    test::AddObjects(R"(
- {name: PegA, at: [-4, 0], Hook: {}}
- {name: PegB, at: [4, 0], Hook: {}}
- {name: CandleA, at: [-4, 2], EffectObject: {Tappable: {Enabled: true, TurnOnSound: {Enabled: true, AudioClips: [one]}}}}
- {name: CandleB, at: [4, 2], EffectObject: {Tappable: {Enabled: true, TurnOnSound: {Enabled: true, AudioClips: [one]}}}}
- {name: Panel, at: [8, 0], EffectObject: {Tappable: {Enabled: true}}}
- {name: Lamp, EffectObject: {Tappable: {Enabled: true, State: On}}}
- {name: Packages, ResourcePackageGeneral: {}}
- {name: Cat, TagBehaviour: {Tags: [HH_AtticCandlePuzzlePainting_00]}, ComponentContainer: {}}
- {name: Moon, TagBehaviour: {Tags: [HH_AtticCandlePuzzlePainting_01]}, ComponentContainer: {}}
- name: Puzzle
  HauntedHouseCandlePuzzle:
    candleHookPairs:
      - {Hook: ../PegA, Candle: ../CandleA, Tag: HH_AtticCandlePuzzlePainting_00}
      - {Hook: ../PegB, Candle: ../CandleB, Tag: HH_AtticCandlePuzzlePainting_01}
    objectToTapOnSuccess: ../Panel
    activationSwitch: ../Lamp
)");
    puzzle_ = test::ComponentAt<HauntedHouseCandlePuzzle>("Puzzle");
    test::Step();
  }
  static void Hang(std::string_view peg, std::string_view thing) {
    test::ComponentAt<Hook>(peg)->OnHangObject(test::ComponentAt<ComponentContainer>(thing));
  }
  static void Unhang(std::string_view peg, std::string_view thing) {
    test::ComponentAt<Hook>(peg)->OnUnhangObject(test::ComponentAt<ComponentContainer>(thing));
  }
  static TappableObject& Candle(std::string_view name) { return test::ComponentAt<EffectObject>(name)->Tappable; }

  Ref<HauntedHouseCandlePuzzle> puzzle_;
};

TEST_F(CandleTest, ALitCandleIsNotLitAgainWhenItsPaintingIsReported) {
  Hang("PegA", "Cat");
  EXPECT_TRUE(Candle("CandleA").IsOn());
  test::StepSeconds(1.2f);
  ASSERT_FALSE(Candle("CandleA").TurnOnSound.IsPlaying());
  // As a load reports the painting on its peg again: the candle neither flickers nor sounds.
  Hang("PegA", "Cat");
  EXPECT_TRUE(Candle("CandleA").IsOn());
  EXPECT_FALSE(Candle("CandleA").TurnOnSound.IsPlaying());
  // The wrong painting clears the match and leaves the candle; taking it off leaves it too.
  Hang("PegB", "Cat");
  Unhang("PegB", "Cat");
  EXPECT_FALSE(Candle("CandleB").IsOn());
  test::Step();
  EXPECT_FALSE(puzzle_->isPuzzleComplete);
}

TEST_F(CandleTest, ASwitchedOffPuzzleHearsNoPegAndOnAgainHearsEachOnce) {
  puzzle_->SetEnabled(false);
  Hang("PegA", "Cat");
  EXPECT_FALSE(Candle("CandleA").IsOn());
  puzzle_->SetEnabled(true);
  Hang("PegA", "Cat");
  EXPECT_TRUE(Candle("CandleA").IsOn());
  Unhang("PegA", "Cat");
  EXPECT_FALSE(Candle("CandleA").IsOn());
}

TEST_F(CandleTest, APaintingTakenDownWhileTheViewGlidesLeavesThePanelShut) {
  test::ComponentAt<EffectObject>("Lamp")->Tappable.TurnOff();
  Hang("PegA", "Cat");
  Hang("PegB", "Moon");
  test::Step();
  ASSERT_TRUE(puzzle_->isPuzzleComplete);
  Unhang("PegB", "Moon");
  test::Step();
  // The camera's arrival, as the scroller reports it.
  puzzle_->OnCameraMoveFinishedWhenUnlocked();
  EXPECT_FALSE(test::ComponentAt<EffectObject>("Panel")->Tappable.IsOn());
  // Completed with the lamp on, the panel opens at once.
  test::ComponentAt<EffectObject>("Lamp")->Tappable.TurnOn();
  Hang("PegB", "Moon");
  test::Step();
  EXPECT_TRUE(test::ComponentAt<EffectObject>("Panel")->Tappable.IsOn());
}

/// An octopus with one cup that wants the first of two balls, a fountain to switch and a win shake of a second.
class OctopusTest : public test::PropFixture {
 protected:
  OctopusTest() {
    test::AddObjects(R"(
- {name: Cup, CollisionArea: {}, Container: {ContainerArea: .}}
- {name: Fountain, EffectObject: {Tappable: {Enabled: true}}}
- {name: Wiggle, ShakeBehaviour: {duration: 0.3}}
- {name: Joy, ShakeBehaviour: {duration: 1}}
- name: Octopus
  AmusementParkOctopusPuzzle:
    winConditions: [{Container: ../Cup, CorrectItemID: {OriginalScene: Park, SceneID: 7}}]
    tappableToTrigger: ../Fountain
    onProgressShake: ../Wiggle
    onWinShake: ../Joy
)");
    octopus_ = test::ComponentAt<AmusementParkOctopusPuzzle>("Octopus");
    test::Step();
  }
  Ref<AmusementParkOctopusPuzzle> octopus_;
};

TEST_F(OctopusTest, OnlyTheNewestTurnOnRoutineCanSwitchThePropOn) {
  // Two evaluations in the solved state, as an extra thing put in and taken out would make.
  octopus_->winConditions.clear();
  octopus_->UpdateOnOffState();
  test::StepSeconds(0.5f);
  octopus_->UpdateOnOffState();
  const Routine newest = octopus_->turnOnRoutine;
  // Leaving the solved state stops the stored routine; the earlier one must not wake up and switch the prop.
  octopus_->winConditions.Add({test::ComponentAt<Container>("Cup"), {"Park", 7}});
  octopus_->UpdateOnOffState();
  EXPECT_FALSE(newest.IsRunning());
  test::StepSeconds(1.5f);
  EXPECT_FALSE(test::ComponentAt<EffectObject>("Fountain")->Tappable.IsOn());
}

}  // namespace
}  // namespace kivo
