/*
 * Tests how food browns, how stoves start and stop what lies on them, and how a stove sounds.
 * Cookable is first driven alone through Update, then through a scene with two stoves, where
 * moving an item makes it look for a lit CookingArea beneath it. The areas share static state: a
 * register of what is cooking and FoundTouchedArea, the last heat found. Several tests therefore
 * check that one stove or item leaves nothing wrong behind for another.
 */
#include <gtest/gtest.h>

#include "core/audio/sound_fixture.h"
#include "core/items/item.h"
#include "engine/scene/scenes.h"
#include "props/machines/cooking/cooking_area.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using CookStates = Cookable::CookStates;
using test::ComponentAt, test::StepSeconds;

// A stage is left only once more than its time has passed: after exactly 2 seconds the steak is
// still RAW, at 2.25 it is BLOODY.
TEST(Cookable, BrownsStageByStageAndResumesAtTheStartOfItsStage) {
  Cookable steak;
  steak.Enabled = true;
  steak.IsCooking = true;
  // Quarter seconds add up exactly.
  const auto cook = [&](float seconds) {
    // Quarters are exact in binary, so the sum has no rounding error that could tip a check at a
    // stage's limit.
    for (float t = 0; t < seconds; t += 0.25f) steak.Update(0.25f);
  };
  cook(2);
  EXPECT_EQ(steak.CurCookState, CookStates::RAW);
  cook(0.25f);
  EXPECT_EQ(steak.CurCookState, CookStates::BLOODY);
  cook(2);
  EXPECT_EQ(steak.CurCookState, CookStates::RARE);
  cook(1.5f);
  steak.IsCooking = false;
  // The pause takes effect through this update with IsCooking false. Had the earlier 1.5 seconds
  // been kept, the next 1.5 would make 3, past the 2.25 that are seen to be enough for MEDIUM.
  steak.Update(0.25f);
  steak.IsCooking = true;
  // The second and a half towards MEDIUM are lost.
  cook(1.5f);
  EXPECT_EQ(steak.CurCookState, CookStates::RARE);
  cook(0.75f);
  EXPECT_EQ(steak.CurCookState, CookStates::MEDIUM);
  // Far more time than the stages need: WELLCOOKED is the last and holds.
  cook(30);
  EXPECT_EQ(steak.CurCookState, CookStates::WELLCOOKED);
}

TEST(Cookable, ADamagedStageIsReadAsWellCooked) {
  // 4 is the last valid stage; 7 lies beyond it and is read as that last one instead of as an
  // unknown value.
  for (const auto& [stored, read] : List<std::pair<int, CookStates>>{
           {3, CookStates::MEDIUM}, {4, CookStates::WELLCOOKED}, {7, CookStates::WELLCOOKED}}) {
    const std::string bytes = EncodeSaveData(21, [&](SaveDataWriter& writer) { writer.WriteInt(stored); });
    SaveDataReader reader(bytes, "test");
    EXPECT_EQ(Cookable::SerializableCookable::Read(reader).CurCookState, read) << stored;
  }
}

// Two lit stoves, 2 units wide, around x = 0 and x = 4. The steak and the three pots lie over the
// left one, the egg over the right one, so switching one stove off can be told apart from
// switching off both. EmptyPot has a holder but no liquid.
class Stove : public testing::Test {
 protected:
  Stove() {
    test::AddCamera();
    test::AddObjects(R"(
- name: Liquids
  LiquidManager: {SmokeParticles: ./Fx, SmokeReaction: ./Fx, FizzParticles: ./Fx, FizzReaction: ./Fx, FoamParticles: ./Fx, FoamReaction: ./Fx}
  children: [{name: Fx, ParticleSystem: {}}]
- {name: Left, at: [0, 0], CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, CookingArea: {FoodDetectionArea: .}}
- {name: Right, at: [4, 0], CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, CookingArea: {FoodDetectionArea: .}}
- {name: Steak, from: items/base/item, art: food/apple, at: [0, 0], Item: {CookableComponent: {Enabled: true}}}
- {name: Egg, from: items/base/item, art: food/apple, at: [4, 0], Item: {CookableComponent: {Enabled: true}}}
- {name: Pot, from: items/base/item, art: food/apple, at: [0.2, 0], Item: {LiquidHolder: {Enabled: true, LiquidComponent: {ClearAmount: 1, BoilTime: 99}}}}
- {name: Kettle, from: items/base/item, art: food/apple, at: [-0.2, 0], Item: {LiquidHolder: {Enabled: true, LiquidComponent: {ClearAmount: 1, BoilTime: 99}}}}
- {name: EmptyPot, from: items/base/item, art: food/apple, at: [0.4, 0], Item: {LiquidHolder: {Enabled: true}}}
)");
    left = ComponentAt<CookingArea>("Left");
    right = ComponentAt<CookingArea>("Right");
    steak = ComponentAt<Item>("Steak");
    egg = ComponentAt<Item>("Egg");
    pot = ComponentAt<Item>("Pot");
    kettle = ComponentAt<Item>("Kettle");
    test::Step(2);
    left->TurnOn(true);
    right->TurnOn(true);
  }

  // Plays the part of a drag without changing the position: it only sends the news that the item
  // moved. Things with an enabled liquid holder go through CookingArea, others through their own
  // cookable part.
  static void Move(const Ref<Item>& item) {
    if (item->LiquidHolder.Enabled) {
      CookingArea::OnItemMoved(item);
    } else {
      item->CookableComponent.OnOwnerMove();
    }
  }

  Ref<CookingArea> left, right;
  Ref<Item> steak, egg, pot, kettle;
};

TEST_F(Stove, CooksWhatIsDraggedOverItUntilItIsSwitchedOff) {
  Move(steak);
  Move(egg);
  EXPECT_TRUE(steak->CookableComponent.IsCooking);
  // Just past the 2 seconds of the first stage.
  StepSeconds(2.1f);
  EXPECT_EQ(steak->CookableComponent.CurCookState, CookStates::BLOODY);

  left->TurnOn(false);
  EXPECT_FALSE(steak->CookableComponent.IsCooking);
  EXPECT_TRUE(egg->CookableComponent.IsCooking) << "the other stove is still on";
  // The switch-off found the egg over heat; that must not start the steak.
  Move(steak);
  EXPECT_FALSE(steak->CookableComponent.IsCooking);

  // A test that finds no heat forgets where it found heat before.
  steak->SetPosition({4, 0, 0});
  // At x = 4 the steak is over the right stove, which is still lit, so nothing is stopped and that
  // stove is remembered.
  EXPECT_FALSE(CookingArea::TryStopCookItem(steak));
  EXPECT_EQ(CookingArea::FoundTouchedArea, right);
  // x = 10 is beyond both stoves. FoundTouchedArea is static and outlives the call, so it has to
  // be emptied when no heat is found.
  steak->SetPosition({10, 0, 0});
  CookingArea::TryStopCookItem(steak);
  EXPECT_FALSE(CookingArea::FoundTouchedArea);
}

TEST_F(Stove, StartedFoodHearsEachEventOnce) {
  // Others may listen to these events as well, so the test compares counts before and after
  // instead of expecting a fixed number.
  const int attached = steak->OnAttachedTo.Count();
  const int picked = steak->TouchParser->OnPick.Count();
  // Clearing Subscribed takes the food's own handlers off; a drop of exactly 1 for each event
  // shows that it was listening once.
  steak->CookableComponent.Subscribed.Clear();
  EXPECT_EQ(attached - steak->OnAttachedTo.Count(), 1);
  EXPECT_EQ(picked - steak->TouchParser->OnPick.Count(), 1);
  // Off and on again, it listens once more, not twice.
  steak->GetObject()->SetActive(false);
  steak->GetObject()->SetActive(true);
  EXPECT_EQ(steak->OnAttachedTo.Count(), attached);
  EXPECT_EQ(steak->TouchParser->OnPick.Count(), picked);
}

TEST_F(Stove, FoodSwitchedOffHearsNoPickUntilItIsOnAgain) {
  Move(steak);
  ASSERT_TRUE(steak->CookableComponent.IsCooking);
  steak->GetObject()->SetActive(false);
  // The event is raised directly. Food that is inactive has let go of its handlers, so the pick
  // passes it by and IsCooking stays true.
  steak->TouchParser->OnPick(VTouch(), true);
  EXPECT_TRUE(steak->CookableComponent.IsCooking);
  steak->GetObject()->SetActive(true);
  steak->TouchParser->OnPick(VTouch(), true);
  EXPECT_FALSE(steak->CookableComponent.IsCooking);
}

TEST_F(Stove, BoilsFilledPotsAndSwitchingOffStopsEveryOne) {
  // Two filled pots on one stove, so that the switch-off has to go on past the first one it stops.
  Move(pot);
  Move(kettle);
  Move(ComponentAt<Item>("EmptyPot"));
  EXPECT_TRUE(pot->LiquidHolder.IsBoiling);
  EXPECT_TRUE(kettle->LiquidHolder.IsBoiling);
  EXPECT_FALSE(ComponentAt<Item>("EmptyPot")->LiquidHolder.IsBoiling);
  left->TurnOn(false);
  EXPECT_FALSE(pot->LiquidHolder.IsBoiling);
  EXPECT_FALSE(kettle->LiquidHolder.IsBoiling);
}

TEST_F(Stove, ForgetsFoodThatIsGoneWhileItCooked) {
  Move(steak);
  Move(egg);
  // Eaten off the hob, and the hob switched off before the frame ends.
  DestroyImmediate(steak->GetObject());
  left->TurnOn(false);
  right->TurnOn(false);
  EXPECT_FALSE(egg->CookableComponent.IsCooking);
  EXPECT_FALSE(CookingArea::TryStopCookItem(egg)) << "nothing is left in the register";
  // Two more frames let the scene run on without the steak.
  test::Step(2);
}

class StoveSound : public test::SoundFixture {};

TEST_F(StoveSound, SizzlesWhileSomethingCooksOnIt) {
  test::AddObjects(R"(
- {name: Hob, CollisionArea: {BoxTestRect: [0, 0, 2, 2]}, BehaviourUpdater: {},
   CookingArea: {FoodDetectionArea: ., CookSound: {Enabled: true, AudioClip: eight}}}
- {name: Steak, from: items/base/item, art: food/apple, Item: {CookableComponent: {Enabled: true}}}
)");
  const Ref<CookingArea> hob = ComponentAt<CookingArea>("Hob");
  const Ref<Item> steak = ComponentAt<Item>("Steak");
  test::Step(2);
  hob->TurnOn(true);
  // The steak lies at the origin, over the hob, so news of a move is enough to start it.
  steak->CookableComponent.OnOwnerMove();
  test::Step();
  EXPECT_TRUE(hob->CookSound.IsPlaying) << "its sound is woken, so it has its clip";
  hob->TurnOn(false);
  // The sound follows what is cooking at the next step, not inside TurnOn.
  test::Step();
  EXPECT_FALSE(hob->CookSound.IsPlaying);
}

}  // namespace
}  // namespace kivo
