/*
 * Checks how an item picks what it attaches to: hands, containers, hooks, magnets and, failing
 * those, bins. Most tests build holders and items from YAML, let a step pass, and then call Attach
 * or FindSpecialSurfaces and look at the item's new parent. Attach searches the scene for a
 * target, while FindSpecialSurfaces is given a list of collision hits. Other tests put an item
 * into a holder through its depth sorter, which skips the choice of a target and sets up a state
 * directly.
 */
#include "core/attaching/attachable_component.h"

#include "characters/character/character.h"
#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/attaching/magnet.h"
#include "core/containers/container.h"
#include "core/items/item_animator.h"
#include "core/items/test_items.h"
#include "core/trash/trash.h"
#include "core/util/cs_transform.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/fingers.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddItem, test::Step;

// Returns the container on the child "Inside", not the bowl around it. An item in the bowl
// therefore has a parent named "Inside", and removing the whole bowl means destroying the parent
// of the container's object.
Ref<Container> AddBowl(std::string_view name) {
  return test::AddObjects(
             test::ItemYaml({.name = name,
                             .children = "{name: Inside, BoxCollider: {Size: [2, 1]}, CollisionArea: {BoxTestRect: [0, "
                                         "0, 2, 1]}, Container: {Owner: .., ContainerArea: .}}"}))
      ->Find("Inside")
      ->GetComponent<Container>();
}

/// Holders are parts of things, as in play: a base item that carries them.
Ref<GameObject> AddOnBase(std::string_view name, std::string_view holder) {
  // The base is called "<name>Base" and cannot be dragged, and the returned object is the holder
  // inside it. Doubled braces are literal YAML braces, since the text goes through fmt::format.
  return test::AddObjects(
             test::ItemYaml({.name = fmt::format("{}Base", name),
                             .children = fmt::format("{{name: {}, CollisionArea: {{}}, {}}}", name, holder),
                             .draggable = false}))
      ->Find(name);
}

Ref<Hand> AddHand(std::string_view name) {
  return AddOnBase(name, "Hand: {HandArea: ., Owner: ..}")->GetComponent<Hand>();
}

Ref<Hook> AddHook(std::string_view name) { return AddOnBase(name, "Hook: {HookArea: .}")->GetComponent<Hook>(); }

// A thing without a parent gives an empty name, so comparing names needs no null check first.
std::string ParentName(const Ref<Item>& item) {
  const Ref<GameObject> parent = item->GetObject()->Parent();
  return parent ? parent->Name() : "";
}

class Attaching : public testing::Test {
 protected:
  Attaching() {
    test::AddCamera();
    // This flag is static and outlives a test, so it is set for each one. While it is false, a
    // hand takes an item without moving it or showing it as held.
    ZellSerialization::IsLoaded = true;
  }
};

TEST_F(Attaching, TheFrontMostTargetWinsAndATieGoesToTheLaterKind) {
  // The smaller z is in front. At 1 and 1 the container beats the hand, at 0.5 against 1 the hand
  // wins, and at 1 against 0.5 the container wins again, so kind matters just for a tie.
  const struct {
    float hand_z, bowl_z;
    const char* goes_to;
  } cases[] = {{1, 1, "Inside"}, {0.5f, 1, "Grip"}, {1, 0.5f, "Inside"}};
  for (const auto& row : cases) {
    const Ref<Hand> hand = AddHand("Grip");
    const Ref<Container> bowl = AddBowl("Bowl");
    const Ref<Item> cup = AddItem({.name = "Cup", .attachable = "AttachToHand: true, AttachToContainer: true"});
    Step();
    // The depths are set after the step, so no frame runs between placing the holders and choosing
    // one.
    CSTransform::SetZ(hand->GetObject(), row.hand_z);
    CSTransform::SetZ(bowl->GetObject(), row.bowl_z);
    EXPECT_TRUE(cup->Attachable.Attach()) << row.goes_to;
    EXPECT_EQ(ParentName(cup), row.goes_to) << row.hand_z << " " << row.bowl_z;
    // The holders of one row must be gone before the next, or they would still compete for the
    // cup. The cup goes first because it is now a child of one of them.
    DestroyImmediate(cup->GetObject());
    DestroyImmediate(hand->GetObject()->Parent());
    DestroyImmediate(bowl->GetObject()->Parent());
  }
}

TEST_F(Attaching, OfTwoContainersAtOneDepthTheLaterEnabledWins) {
  const Ref<Container> first = AddBowl("First");
  const Ref<Container> second = AddBowl("Second");
  const Ref<Item> cup = AddItem({.name = "Cup", .attachable = "AttachToContainer: true"});
  Step();
  // Both bowls get the same z, so depth cannot decide and the one added last takes the cup.
  CSTransform::SetZ(first->GetObject(), 1);
  CSTransform::SetZ(second->GetObject(), 1);
  ASSERT_TRUE(cup->Attachable.Attach());
  EXPECT_EQ(cup->GetObject()->Parent(), second->GetObject());
}

TEST_F(Attaching, NothingHangsOnAHookThatItCarriesItself) {
  // The rack can hang and also carries a hook of its own. With no other hook in the scene, that
  // peg is the one candidate, and taking it would make the rack a child of its own child.
  const Ref<Item> rack = AddItem({.name = "Rack",
                                  .attachable = "Hangable: true, HangTransform: ./Scale",
                                  .children = "{name: Peg, CollisionArea: {}, Hook: {HookArea: .}}"});
  Step();
  EXPECT_FALSE(rack->Attachable.Attach());
  EXPECT_EQ(rack->GetObject()->Parent(), nullptr);

  // The peg is still there when the wall hook arrives, so the second attempt shows that the rack's
  // own hook is passed over and does not end the search.
  AddHook("Wall");
  Step();
  EXPECT_TRUE(rack->Attachable.Attach());
  EXPECT_EQ(ParentName(rack), "Wall");
}

TEST_F(Attaching, TagsDecideWhoTakesWhat) {
  // Without StrictHangable a missing list accepts and a present list must name one of the tags.
  // With it, a hook must have a list that names the tag, but another kind of holder just needs to
  // have a list: a container that lists Coffee accepts Paper. A refused tag blocks a thing that
  // the missing list would let in.
  const struct {
    const char* why;
    const char* own_tags;
    const char* target;
    bool allowed;
  } cases[] = {
      {"no list takes anything", "TagBehaviour: {Tags: [Paper]}", "Hook: {}", true},
      {"a list takes what it lists", "TagBehaviour: {Tags: [Paper]}",
       "Hook: {}, AcceptableTagsBehaviour: {AcceptableTags: [Paper]}", true},
      {"a list refuses the rest", "TagBehaviour: {Tags: [Paper]}",
       "Hook: {}, AcceptableTagsBehaviour: {AcceptableTags: [Coffee]}", false},
      {"an untagged thing is not on a list", "", "Hook: {}, AcceptableTagsBehaviour: {AcceptableTags: [Coffee]}",
       false},
      {"refused tags win", "TagBehaviour: {Tags: [Paper]}",
       "Hook: {}, UnAcceptableTagsBehaviour: {UnAcceptableTags: [Paper]}", false},
      {"strict needs a hook that lists it", "TagBehaviour: {Tags: [Paper], StrictHangable: true}", "Hook: {}", false},
      {"strict on a hook that lists it", "TagBehaviour: {Tags: [Paper], StrictHangable: true}",
       "Hook: {}, AcceptableTagsBehaviour: {AcceptableTags: [Paper]}", true},
      {"strict elsewhere needs any list", "TagBehaviour: {Tags: [Paper], StrictHangable: true}",
       "Container: {}, AcceptableTagsBehaviour: {AcceptableTags: [Coffee]}", true},
      {"strict elsewhere without a list", "TagBehaviour: {Tags: [Paper], StrictHangable: true}", "Container: {}",
       false},
  };
  for (const auto& row : cases) {
    const Ref<Item> thing = AddItem({.name = "Thing", .object = row.own_tags});
    const Ref<GameObject> target = test::AddObjects(fmt::format("{{name: Target, {}}}", row.target));
    // The question is put straight to the tag rule, so position and reach play no part. Hooks and
    // containers are both fetched as ComponentContainer, which lets one loop serve the whole
    // table.
    EXPECT_EQ(thing->Attachable.HasAllowingTagSet(target->GetComponent<ComponentContainer>()), row.allowed) << row.why;
    DestroyImmediate(thing->GetObject());
    DestroyImmediate(target);
  }
}

TEST_F(Attaching, AMagnetGivesUpOneThingToANewcomerButNotTwo) {
  const Ref<Magnet> magnet = AddOnBase("Magnet", "Magnet: {MagnetArea: .}")->GetComponent<Magnet>();
  const std::string_view magnetic = "Magnetic: true, MagnetTransform: ./Scale";
  // "Old" and "Rival" have the same settings and "Pusher" adds DetachPreviouslyAttached, so that
  // flag alone explains why one newcomer is refused and the other is taken.
  const Ref<Item> old = AddItem({.name = "Old", .attachable = magnetic});
  const Ref<Item> rival = AddItem({.name = "Rival", .attachable = magnetic});
  const Ref<Item> pusher = AddItem(
      {.name = "Pusher", .attachable = "Magnetic: true, MagnetTransform: ./Scale, DetachPreviouslyAttached: true"});
  Step();
  ASSERT_TRUE(old->Attachable.Attach());
  // Only what has come to rest on it can be pushed off.
  test::StepSeconds(1);
  EXPECT_FALSE(rival->Attachable.Attach());
  ASSERT_TRUE(pusher->Attachable.Attach());
  EXPECT_NE(ParentName(old), "Magnet");
  EXPECT_EQ(ParentName(pusher), "Magnet");
  Step();

  // Going through the depth sorter avoids the check that refused the rival a moment ago. The
  // magnet now carries both the pusher and the rival, a state that Attach would not have produced.
  rival->DepthSorting.AttachToParentDepthSorter(magnet->GetObject());
  test::StepSeconds(1);
  const Ref<Item> another = AddItem(
      {.name = "Another", .attachable = "Magnetic: true, MagnetTransform: ./Scale, DetachPreviouslyAttached: true"});
  Step();
  // The expected message is announced before the call that logs it. With two things on the magnet
  // even a newcomer that may push is refused.
  test::ExpectLog("might break with more than 1 child");
  EXPECT_FALSE(another->Attachable.Attach());
}

TEST_F(Attaching, ContainerHitsComeHighestFirstGoingDownAndLowestFirstGoingUp) {
  const auto order = [](bool going_up) {
    // The direction is stored in each hit, so the comparison needs nothing from outside the list.
    // The heights go in as 1, 3, 2, which is neither of the expected orders.
    List<HitContainer> hits;
    for (const float y : {1.0f, 3.0f, 2.0f}) hits.Add({.Point = {0, y}, .GoingUp = going_up});
    hits.Sort();
    List<float> heights;
    for (const HitContainer& hit : hits) heights.Add(hit.Point.y);
    return heights;
  };
  EXPECT_EQ(order(false), (List<float>{3, 2, 1}));
  EXPECT_EQ(order(true), (List<float>{1, 2, 3}));
}

TEST_F(Attaching, AFallingThingLandsInTheHighestContainerThatTakesItWithinReach) {
  const Ref<Container> upper = AddBowl("Upper");
  const Ref<Container> lower = AddBowl("Lower");
  const Ref<Item> plum = AddItem({.name = "Plum", .object = "at: [0, 3.4]", .attachable = "AttachToContainer: true"});
  Step();
  // The hits are made by hand from a bowl's collider and a height, so the result does not depend
  // on where the physics would have found the bowls.
  const auto hit = [](const Ref<Container>& bowl, float y) {
    return CollisionHit{bowl->GetComponent<Collider>(), {0, y}};
  };
  // The lower bowl is listed first on purpose. If the hits were not sorted before use, the plum
  // would land there instead of in the upper one.
  const List<CollisionHit> hits{hit(lower, 1.8f), hit(upper, 2.5f)};

  ASSERT_TRUE(plum->Attachable.FindSpecialSurfaces(hits, false));
  EXPECT_EQ(plum->GetObject()->Parent(), upper->GetObject());
  plum->DepthSorting.DetachFromParentDepthSorter();

  // A disabled container is passed over although its hit is still in the list, and the search goes
  // on to the next lower one.
  upper->SetEnabled(false);
  ASSERT_TRUE(plum->Attachable.FindSpecialSurfaces(hits, false));
  EXPECT_EQ(plum->GetObject()->Parent(), lower->GetObject());
  plum->DepthSorting.DetachFromParentDepthSorter();

  // Too far below to drop into.
  plum->SetPosition({0, 4, 0});
  EXPECT_FALSE(plum->Attachable.FindSpecialSurfaces(hits, false));
}

TEST_F(Attaching, AFixedThingFallsIntoNoContainerThatGoesWithSomethingCarried) {
  // As a place opens its things settle onto what lies under them; a tray held up against a fixed radio is under it.
  const Ref<Container> tray = AddBowl("Tray");
  // The bin sits on a base that cannot be dragged, while the tray belongs to an item that AddBowl
  // leaves draggable. That difference decides which of them the fixed radio may fall into.
  const Ref<Container> bin = AddOnBase("Bin", "BoxCollider: {Size: [2, 1]}, Container: {Owner: .., ContainerArea: .}")
                                 ->GetComponent<Container>();
  const Ref<Item> radio =
      AddItem({.name = "Radio", .object = "at: [0, 1.4]", .attachable = "AttachToContainer: true", .draggable = false});
  // The plum matches the radio in place and settings except that it can be dragged, so the tray's
  // different answers come from that alone.
  const Ref<Item> plum = AddItem({.name = "Plum", .object = "at: [0, 1.4]", .attachable = "AttachToContainer: true"});
  Step();
  // The hit is at height 1 for either container, 0.4 below the things at 1.4, so reach cannot be
  // what makes the radio fail.
  const auto hits = [](const Ref<Container>& container) {
    return List<CollisionHit>{{container->GetComponent<Collider>(), {0, 1}}};
  };
  // The result is true for a refusal, which reads the other way round from Attach and
  // FindSpecialSurfaces.
  EXPECT_TRUE(radio->Attachable.FailedContainerTest(tray));
  EXPECT_FALSE(radio->Attachable.FindSpecialSurfaces(hits(tray), false));
  EXPECT_EQ(radio->GetObject()->Parent(), nullptr);
  ASSERT_TRUE(plum->Attachable.FindSpecialSurfaces(hits(tray), false)) << "the tray takes what can be carried";
  EXPECT_EQ(plum->GetObject()->Parent(), tray->GetObject());

  ASSERT_TRUE(radio->Attachable.FindSpecialSurfaces(hits(bin), false)) << "a bin fixed in the place takes it";
  EXPECT_EQ(radio->GetObject()->Parent(), bin->GetObject());
}

TEST_F(Attaching, TheHeldLookComesAFrameLateBeforeLoadingEndsAndNeverOverContent) {
  const std::string_view parts =
      "{name: Looks, ItemAnimator: {}}, {name: Pocket, BoxCollider: {}, CollisionArea: {}, Container: {Owner: .., "
      "ContainerArea: .}}";
  const Ref<Item> bag = AddItem({.name = "Bag", .children = parts});
  const Ref<Item> coin = AddItem({.name = "Coin", .attachable = "AttachToContainer: true"});
  Step();
  ASSERT_TRUE(bag->Animator);
  const Ref<Container> pocket = bag->MyContainers.front();
  using State = ItemAnimator::StateEnum;

  // While the item counts as loading, SafeAnimate does not change the look at once but leaves it
  // for the next step. The state is therefore read both before and after a step.
  bag->LoadedThis = ComponentContainer::LoadType::LOADING;
  bag->Attachable.SafeAnimate(State::Held);
  EXPECT_EQ(bag->Animator->State, State::Default);
  Step();
  EXPECT_EQ(bag->Animator->State, State::Held);
  // The held look switches the pocket off. This is why the look must not be shown once something
  // lies in the pocket: the content would be in a disabled container.
  EXPECT_FALSE(pocket->IsEnabled());

  // With something in its pocket, a look without room for it is not shown.
  bag->LoadedThis = ComponentContainer::LoadType::LOADED;
  // The pocket is switched on again by hand and the look is reset before the coin goes in, so the
  // later checks start from a known state.
  pocket->SetEnabled(true);
  bag->Attachable.SafeAnimate(State::Default);
  coin->DepthSorting.AttachToParentDepthSorter(pocket->GetObject());
  Step();
  bag->Attachable.SafeAnimate(State::Held);
  // The request is dropped without an error, and both the look and the pocket stay as they were.
  // Callers cannot assume that the state they asked for is the one they get.
  EXPECT_EQ(bag->Animator->State, State::Default);
  EXPECT_TRUE(pocket->IsEnabled());
}

TEST_F(Attaching, WithNothingElseToTakeItAThingGoesIntoTheFrontMostBinThatMayHaveIt) {
  test::AddObjects("{name: Resources, ResourcePackageGeneral: {}}");
  // The z value sets which bin is in front, and the kind names the component. A PaperShredder is
  // also found as a Trash, so both bins come back with one type.
  const auto bin = [](std::string_view name, std::string_view kind, float z) {
    return test::AddObjects(fmt::format("{{name: {}, at: [0.2, 0, {}], BoxCollider: {{}}, TouchInputParser: {{}}, "
                                        "{}: {{TouchParser: .}}}}",
                                        name, z, kind))
        ->GetComponent<Trash>();
  };
  const Ref<Trash> back = bin("Back", "Trash", 2);
  const Ref<Trash> shredder = bin("Shredder", "PaperShredder", 1);
  // The peel is edible and goes into the shredder, which is in front at z 1. The sock is not
  // edible, so the shredder is passed over and the bin behind it at z 2 takes it. "Keep" has no
  // Trashable setting and finds no taker.
  const Ref<Item> peel = AddItem({.name = "Peel", .item = "Trashable: {Enabled: true, Edible: true}"});
  const Ref<Item> sock = AddItem({.name = "Sock", .item = "Trashable: {Enabled: true}"});
  const Ref<Item> keep = AddItem({.name = "Keep"});
  Step();
  List<std::string> eaten;
  for (const Ref<Trash>& each : {back, shredder}) {
    // The name is copied into the handler because the handler runs later, when the loop variable
    // is gone. The list is captured by reference and has to live until the steps below are done.
    each->OnEatItem.Add(&*each, [&, name = each->Name()](Ref<Item>) { eaten.Add(name); });
  }

  EXPECT_TRUE(peel->Attachable.Attach());
  EXPECT_TRUE(sock->Attachable.Attach());
  EXPECT_FALSE(keep->Attachable.Attach());
  test::StepSeconds(1);
  // A shredder takes food and paper only.
  EXPECT_EQ(eaten, (List<std::string>{"Shredder", "Back"}));
}

TEST_F(Attaching, TurningHandsADragDirectionThingToTheOtherHandUnlessThatHoldsOneToo) {
  test::AddObjects("{name: Resources, ResourcePackageGeneral: {}}");
  // L is marked as the left hand and R keeps the default orientation. Both are children of Mum,
  // and the character finds them by the paths ./L and ./R.
  test::AddObjects(
      "{name: Mum, CollisionArea: {}, TouchInputParser: {}, children: [{name: Scale}, {name: L, CollisionArea: {}, "
      "Hand: {HandArea: ., Owner: .., HandOrientation: Left}}, {name: R, CollisionArea: {}, Hand: {HandArea: ., "
      "Owner: ..}}], Character: {DepthSorting: {SortingType: Base, SortArea: .}, WorldCollisionDetector: "
      "{GroundCollisionBox: .}, ScaleComponent: {ScaleTransform: ./Scale}, SitDetectionArea: ., LeftHand: ./L, "
      "RightHand: ./R}}");
  const auto mum = test::ComponentAt<Character>("Mum");
  const std::string_view turns = "AttachToHand: true, MoveToHandInDragDirection: true";
  const Ref<Item> wand = AddItem({.name = "Wand", .attachable = turns});
  const Ref<Item> flag = AddItem({.name = "Flag", .attachable = turns});
  Step();
  wand->DepthSorting.AttachToParentDepthSorter(mum->RightHand->GetObject());
  test::StepSeconds(0.5f);

  using Direction = Draggable::HorizontalDirection;
  // Dragging to the left belongs to hand R, where the wand already is, so nothing moves. Dragging
  // to the right belongs to L and carries it over.
  mum->Drag.OnChangedHorizontalDirection(Direction::Left);
  EXPECT_EQ(ParentName(wand), "R");
  mum->Drag.OnChangedHorizontalDirection(Direction::Right);
  EXPECT_EQ(ParentName(wand), "L");
  test::StepSeconds(0.5f);

  flag->DepthSorting.AttachToParentDepthSorter(mum->RightHand->GetObject());
  test::StepSeconds(0.5f);
  // The wand in L would now go back to R, but R holds the flag, which also follows the drag
  // direction. Neither moves, so no thing is pushed out and the two do not swap.
  mum->Drag.OnChangedHorizontalDirection(Direction::Left);
  EXPECT_EQ(ParentName(wand), "L");
  EXPECT_EQ(ParentName(flag), "R");
}

TEST_F(Attaching, HandOnlyParticlesPlayInHandsAlone) {
  // PlayOnAwake is off, since particles that started by themselves would already be playing when
  // the bowl is checked.
  const Ref<Item> rattle =
      AddItem({.name = "Rattle",
               .attachable = "AttachToHand: true, OnAttachedParticles: ./Sparkle, OnlyPlayInHand: true",
               .children = "{name: Sparkle, ParticleSystem: {PlayOnAwake: false}}"});
  const Ref<Hand> hand = AddHand("Grip");
  const Ref<Container> bowl = AddBowl("Bowl");
  Step();
  // The bowl has to come before the hand: the particles start in the hand, and a check of the bowl
  // after that could not tell who started them. OnAttachTo is called directly, so the item is not
  // really moved.
  rattle->Attachable.OnAttachTo(bowl);
  EXPECT_FALSE(rattle->Attachable.OnAttachedParticles->IsPlaying());
  rattle->Attachable.OnAttachTo(hand);
  EXPECT_TRUE(rattle->Attachable.OnAttachedParticles->IsPlaying());
}

}  // namespace
}  // namespace kivo
