/*
 * Builds small scenes from text, sets the movers going and checks positions, callbacks and touch
 * locks as simulated time passes. Three fixtures supply a cabinet of sliding drawers, a fridge
 * whose contents shrink and a conveyor belt. A test triggers a move, advances the clock with Step
 * or StepSeconds, and samples close to the moment something is due. Those waits add up from the
 * trigger, so changing one shifts the later checks of the same test.
 */
#include <gtest/gtest.h>

#include "core/items/test_items.h"
#include "interactions/movers/content_mover.h"
#include "interactions/movers/move_to_destination_animator.h"
#include "interactions/movers/object_mover.h"
#include "interactions/movers/object_mover_particle_extention.h"
#include "interactions/tappables/effect_object.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

using test::ObjectAt, test::Step, test::StepSeconds;

class Movers : public testing::Test {
 protected:
  Movers() { test::AddCamera(); }

  /// A cabinet with three drawers that slide 2 to the right.
  static Ref<EffectObject> AddCabinet(std::string_view mover) {
    // Doubled braces come out of fmt as single ones. The lone pair near the end takes the caller's
    // text, which lands as further fields of Mover, so a test sets its own timings there.
    return test::AddObjects(
               fmt::format("{{name: Cabinet, CollisionArea: {{}}, TouchInputParser: {{}},"
                           " children: [{{name: Top}}, {{name: Middle, at: [0, -1]}}, {{name: Bottom, at: [0, -2]}}],"
                           " EffectObject: {{Mover: {{Enabled: true, TouchParsersToLock: [.], ObjectsToMove: ["
                           "{{ObjectTransform: ./Top, MoveToLocalPosition: [2, 0]}},"
                           " {{ObjectTransform: ./Middle, MoveToLocalPosition: [2, -1], MoveForthDelay: 0.25}},"
                           " {{ObjectTransform: ./Bottom, MoveToLocalPosition: [2, -2]}}], {}}}}}}}",
                           mover))
        ->GetComponent<EffectObject>();
  }

  static float X(std::string_view drawer) { return ObjectAt(fmt::format("Cabinet/{}", drawer))->LocalPosition().x; }
};

TEST_F(Movers, PartsWaitForTheirDelaysAndTheLastArrivalFinishesTheMove) {
  const Ref<EffectObject> cabinet = AddCabinet("MoveTime: 1, moveDelay: 0.5");
  ObjectMover& mover = cabinet->Mover;
  Step();
  int starts = 0, finishes = 0, backs = 0;
  mover.OnMoveStart.Add(cabinet.Get(), [&] { ++starts; });
  mover.OnMoveFinished.Add(cabinet.Get(), [&] { ++finishes; });
  mover.OnMoveBackFinished.Add(cabinet.Get(), [&] { ++backs; });
  const Ref<TouchInputParser> parser = cabinet->GetComponent<TouchInputParser>();

  mover.Move();
  // OnMoveStart is raised per part and inside Move itself, before any delay has run: three
  // drawers, three calls. OnMoveFinished comes once for the whole move.
  EXPECT_EQ(starts, 3);
  EXPECT_TRUE(mover.HasMoved);
  EXPECT_TRUE(mover.AreTouchParsersLocked());
  // Counted from Move, Top and Bottom travel from 0.5 to 1.5, and Middle from 0.5 + 0.25 = 0.75 to
  // 1.75. The checks fall at 0.45, 0.70, 0.80, 1.60 and 1.90.
  StepSeconds(0.45f);
  EXPECT_EQ(X("Top"), 0);
  StepSeconds(0.25f);
  EXPECT_GT(X("Top"), 0);
  EXPECT_EQ(X("Middle"), 0) << "its own delay comes on top";
  StepSeconds(0.1f);
  EXPECT_GT(X("Middle"), 0);
  StepSeconds(0.8f);
  EXPECT_FLOAT_EQ(X("Bottom"), 2);
  EXPECT_EQ(finishes, 0) << "the middle one is still on its way";
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(X("Middle"), 2);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(backs, 0);
  EXPECT_FALSE(mover.IsMoving);
  EXPECT_FALSE(parser->TouchBusy);
}

TEST_F(Movers, ATapWhileMovingTurnsThePartsBackFromWhereTheyAre) {
  const Ref<EffectObject> cabinet = AddCabinet("MoveTime: 1");
  ObjectMover& mover = cabinet->Mover;
  Step();
  mover.SwitchState();
  StepSeconds(0.1f);
  const float reached = X("Top");
  EXPECT_GT(reached, 0);
  // HasMoved flips at once. One step later the drawer must lie between 0 and the x it had reached,
  // which rules out a jump to either end as well as finishing the outward trip first.
  mover.SwitchState();
  EXPECT_FALSE(mover.HasMoved);
  Step();
  EXPECT_LT(X("Top"), reached);
  EXPECT_GT(X("Top"), 0);
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(X("Top"), 0);
}

TEST_F(Movers, ASilentMoveArrivesAtOnceAndAKeptLockOutlastsIt) {
  const Ref<EffectObject> cabinet = AddCabinet("MoveTime: 1");
  ObjectMover& mover = cabinet->Mover;
  Step();
  // The first argument makes the move silent, the second keeps the lock. MoveTime is 1, yet three
  // steps are enough to arrive.
  mover.Move(true, true);
  Step(3);
  EXPECT_FLOAT_EQ(X("Top"), 2);
  EXPECT_FLOAT_EQ(X("Bottom"), 2);
  StepSeconds(0.3f);
  EXPECT_FALSE(mover.IsMoving);
  EXPECT_TRUE(mover.AreTouchParsersLocked()) << "moves that keep the lock leave the parsers busy";
  mover.LockAllTouchParsersInvolved(false);
  mover.ResetPositions();
  EXPECT_EQ(X("Middle"), 0);
}

TEST_F(Movers, OnlyAnEffectObjectCanOwnAMover) {
  test::ExpectLog("ObjectMover only supports EffectObject for now!");
  const Ref<ComponentContainer> box =
      test::AddObjects("{name: Box, ComponentContainer: {}}")->GetComponent<ComponentContainer>();
  ObjectMover mover;
  mover.Enabled = true;
  mover.Awake(box);
}

TEST_F(Movers, ParticlesComeOutAfterTheirDelayButNotRightAfterALoad) {
  const Ref<EffectObject> cabinet = AddCabinet("MoveTime: 0.5");
  test::AddResource("test/puff", "{ParticleSystem: {PlayOnAwake: false}}");
  const Ref<ObjectMoverParticleExtention> dust =
      test::AddObjects(
          "{name: Dust, ObjectMoverParticleExtention: {particlesMove: [{Particle: test/puff, Delay: 0.2}]}}")
          ->GetComponent<ObjectMoverParticleExtention>();
  dust->effectObject = cabinet;
  dust->particlesMove[0].PositionTransform = ObjectAt("Cabinet/Top");
  // The references are filled in after the object was built, so the component is switched off and
  // on to start again with them in place. The next Move is then the first since enabling, which
  // brings out no particles.
  dust->SetEnabled(false);
  dust->SetEnabled(true);
  cabinet->Mover.Move();
  StepSeconds(0.4f);
  EXPECT_EQ(ObjectAt("Cabinet/Top")->ChildCount(), 0) << "the saved state being put in place";
  cabinet->Mover.MoveBack();
  StepSeconds(1);
  cabinet->Mover.Move();
  // The delay of 0.2 counts from this second Move: nothing at 0.1, one puff under Top at 0.25, and
  // still one at 0.75, when the move of 0.5 is over.
  StepSeconds(0.1f);
  EXPECT_EQ(ObjectAt("Cabinet/Top")->ChildCount(), 0);
  StepSeconds(0.15f);
  EXPECT_EQ(ObjectAt("Cabinet/Top")->ChildCount(), 1);
  StepSeconds(0.5f);
  EXPECT_EQ(ObjectAt("Cabinet/Top")->ChildCount(), 1) << "each entry once per move";
}

// The open pose is scale 1 at y 1, the closed one scale 0.5 at y 1 - 1 = 0. Tests go between them
// by switching the fridge's Tappable, which the mover follows.
class Contents : public testing::Test {
 protected:
  /// A fridge whose shelves close to half their size, 1 down.
  Contents() {
    test::AddCamera();
    test::AddObjects(
        "{name: Fridge, CollisionArea: {}, TouchInputParser: {}, children: [{name: Shelves, at: [1, 1]}],"
        " EffectObject: {Tappable: {Enabled: true, State: On}, DepthSorting: {SortingType: Base, SortArea: .}},"
        " ContentMover: {Contents: ./Shelves, closeOffsetY: -1, closeScale: 0.5, closeTime: 0.5, openTime: 0.5}}");
    fridge = test::ComponentAt<EffectObject>("Fridge");
    mover = test::ComponentAt<ContentMover>("Fridge");
    shelves = ObjectAt("Fridge/Shelves");
    Step();
  }

  Ref<EffectObject> fridge;
  Ref<ContentMover> mover;
  Ref<GameObject> shelves;
};

TEST_F(Contents, ClosingShrinksTheContentsAndASilentSwitchAnimatesToo) {
  fridge->Tappable.TurnOff(true);
  Step();
  EXPECT_GT(shelves->LocalScale().x, 0.5f);
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(shelves->LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(shelves->LocalPosition().y, 0);
  fridge->Tappable.TurnOn();
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(shelves->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(shelves->LocalPosition().y, 1);
}

TEST_F(Contents, EnablingAClosedPropAgainKeepsItsPose) {
  fridge->Tappable.TurnOff(true);
  StepSeconds(0.6f);
  // Repeating makes an error add up: if enabling took the closed pose for the open one and closed
  // from there, the scale would run 0.5, 0.25, 0.125 and y 0, -1, -2.
  for (int i = 0; i < 3; ++i) {
    mover->SetEnabled(false);
    mover->SetEnabled(true);
  }
  EXPECT_FLOAT_EQ(shelves->LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(shelves->LocalPosition().y, 0);
  fridge->Tappable.TurnOn();
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(shelves->LocalScale().x, 1) << "it opens to the pose it had at first";
  EXPECT_FLOAT_EQ(shelves->LocalPosition().y, 1);
}

TEST_F(Contents, AMoveOfNoTimeJumps) {
  mover->closeTime = 0;
  fridge->Tappable.TurnOff();
  // No step runs between the switch and this check, so the pose has to be set inside TurnOff.
  EXPECT_FLOAT_EQ(shelves->LocalScale().x, 0.5f);
}

// Box stands at x 0, so 3 units at speed 2 take 1.5 seconds. With the delay of 0.5 it arrives 2
// seconds after OnAttachPost.
class Conveyor : public testing::Test {
 protected:
  /// A belt that carries things right at 2 a second, to x 3.
  Conveyor() {
    test::AddCamera();
    test::AddObjects(
        "[{name: End, at: [3, 0]}, {name: Start, at: [-3, 0]}, {name: Belt, WorldSurface: {},"
        " MoveToDestinationAnimator: {Surface: ., Velocity: 2, Delay: 0.5, DestinationTransform: /End}},"
        " {name: Box, ComponentContainer: {}}]");
    belt = test::ComponentAt<MoveToDestinationAnimator>("Belt");
    box = test::ComponentAt<ComponentContainer>("Box");
    Step();
  }

  Ref<MoveToDestinationAnimator> belt;
  Ref<ComponentContainer> box;
};

TEST_F(Conveyor, AThingWaitsThenTravelsToTheEnd) {
  int arrivals = 0;
  belt->OnObjectReachedDestination.Add(belt.Get(), [&] { ++arrivals; });
  belt->OnAttachPost(box);
  StepSeconds(0.45f);
  EXPECT_EQ(box->Position().x, 0);
  StepSeconds(1.5f);
  EXPECT_EQ(arrivals, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_GE(box->Position().x, 3);
  EXPECT_TRUE(belt->Moving().empty());
  const float at = box->Position().x;
  Step();
  EXPECT_EQ(box->Position().x, at) << "without a loop start it stays";
}

TEST_F(Conveyor, WithALoopStartItGoesRoundAgain) {
  belt->LoopStartTransform = ObjectAt("Start");
  int arrivals = 0;
  belt->OnObjectReachedDestination.Add(belt.Get(), [&] { ++arrivals; });
  belt->OnAttachPost(box);
  // The first arrival at 2.0 puts the box back at -3, so by 2.1 it is near -2.8. A lap of 6 units
  // takes 3 seconds, which makes the second arrival 5.0, inside the 5.1 stepped. Waiting out the
  // delay again would make it 5.5.
  StepSeconds(2.1f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(box->Position().x, -2.5f);
  StepSeconds(3);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(Conveyor, AThingTakenOffDuringItsDelayNeverTravels) {
  test::ExpectLog("Object to start moving is not in list any more");
  belt->OnAttachPost(box);
  Step();
  // After one step the delay is still running. When it ends, the belt finds the box gone, logs the
  // expected line and leaves it at 0.
  belt->OnDetachPost(box);
  StepSeconds(1);
  EXPECT_EQ(box->Position().x, 0);
}

TEST_F(Conveyor, WithAQueueGapThingsLineUpAndRideOnWhenTheOneAheadIsTaken) {
  belt->QueueGap = 0.2f;
  const Ref<WorldSurface> surface = belt->GetComponent<WorldSurface>();
  const Ref<Item> first = test::AddItem({.name = "First", .object = "at: [0, 0]"});
  const Ref<Item> second = test::AddItem({.name = "Second", .object = "at: [-1.5, 0]"});
  Step();
  for (const Ref<Item>& item : {first, second}) {
    surface->AttachThing(item);
    belt->OnAttachPost(item);
  }
  // Second has 4.5 units to go and would arrive at 0.5 + 2.25 = 2.75 with nothing ahead, so after
  // 4 seconds it is held, not late. It waits near 3 - 1.2 = 1.8 and still counts as moving.
  StepSeconds(4);
  EXPECT_NEAR(first->Position().x, 3, 0.05f);
  EXPECT_NEAR(second->Position().x, first->Position().x - 1.2f, 0.01f)
      << "it waits a gap behind the first, not on top of it";
  EXPECT_EQ(belt->Moving().Count(), 1);
  surface->DetachThing(first);
  belt->OnDetachPost(first);
  StepSeconds(1);
  EXPECT_NEAR(second->Position().x, 3, 0.05f) << "with the first taken off it rides on to the end";
  EXPECT_TRUE(belt->Moving().empty());
}

}  // namespace
}  // namespace kivo
