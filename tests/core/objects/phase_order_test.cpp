#include <gtest/gtest.h>

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/items/item.h"
#include "core/items/test_items.h"
#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "scenes/loading/loading_manager.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "support/scene_fixture.h"

namespace kivo {

/// Notes its start.
class NotingPart : public KivoComponent {
 public:
  static inline List<std::string> Heard;
  std::string Label;

  void OnOwnerStart() override { Heard.Add(Label); }
};

/// Takes only the touch phase of a move.
class MovedPart : public KivoComponent {
 public:
  void OnOwnerMove() override {}
};

/// Never runs the touch phases.
class UntouchedBox : public ComponentContainer {
 public:
  MovedPart Mover;
};

/// Has no phases of its own.
class QuietPart : public KivoComponent {};

/// Starts its parts among steps of its own; while it is shut, those between its two guards are left out.
class GuardedBox : public ComponentContainer {
 public:
  NotingPart First, Second, Third;
  bool Shut = false;

 protected:
  bool IsOpen() {
    NotingPart::Heard.Add("open?");
    return !Shut;
  }
  bool Always() { return true; }
  void Middle() { NotingPart::Heard.Add("middle"); }
  void Start() override { NotingPart::Heard.Add("own"); }
};

/// Starts a part before its base's list and one after it, and its own start last.
class LongerBox : public GuardedBox {
 public:
  NotingPart Fourth, Fifth;
};

/// While it is locked, starts nothing of its base's list, whose guards stay unasked; its last part in any case.
class LockedBox : public GuardedBox {
 public:
  NotingPart Fourth;
  bool Locked = false;

 protected:
  bool Unlocked() { return !Locked; }
  bool Anyway() { return true; }
};

/// Has a middle step of its own, named like its base's.
class ShadowingBox : public GuardedBox {
 protected:
  void Middle() { NotingPart::Heard.Add("its own middle"); }
};

/// Names its base's list, but no base states one.
class BaselessBox : public ComponentContainer {
 public:
  NotingPart Only;
};

/// Adds a part and states no order of its own.
class BiggerBox : public GuardedBox {
 public:
  QuietPart Extra;
};

/// Starts its own parts among steps of its own, and nothing while it is off.
class NestingPart : public KivoComponent {
 public:
  NotingPart Inner, Last;

  void OnOwnerStart() override;

 private:
  void Before() { NotingPart::Heard.Add("before"); }
};

class NestingBox : public ComponentContainer {
 public:
  NestingPart Nest;
};

/// An item whose own start notes when it runs.
class NotingItem : public Item {
 protected:
  void Start() override { NotingPart::Heard.Add("derived start"); }
};

/// Notes its waking.
class WakingPart : public KivoComponent {
 public:
  std::string Label;

  void Awake(const Ref<ComponentContainer>& owner) override {
    NotingPart::Heard.Add(Label);
    KivoComponent::Awake(owner);
  }
};

/// Wakes its last part first, then those of its list, then its first.
class WakingOrderPart : public KivoComponent {
 public:
  WakingPart First;
  List<WakingPart> Middle;
  WakingPart Last;
};

class WakingBox : public ComponentContainer {
 public:
  WakingOrderPart Parts;
};

/// Names one of its two parts in its start and forgets the other.
class ForgetfulBox : public ComponentContainer {
 public:
  NotingPart Named, Forgotten;
};

/// Holds a part that starts, and names it in no order of its own.
class KeepingPart : public KivoComponent {
 public:
  NotingPart Kept;
};

class KeepingBox : public ComponentContainer {
 public:
  KeepingPart Keeper;
};

/// Notes its validation and its end.
class EndingPart : public KivoComponent {
 public:
  std::string Label;

  void OnOwnerValidate() override { NotingPart::Heard.Add("check " + Label); }
  void OnOwnerDestroy() override { NotingPart::Heard.Add("end " + Label); }
};

/// Checks and ends itself, then its parts in the order of their declaration.
class EndingBox : public ComponentContainer {
 public:
  EndingPart First, Second;

 protected:
  void OnValidate() override { NotingPart::Heard.Add("check own"); }
  void OnDestroy() override {
    ComponentContainer::OnDestroy();
    NotingPart::Heard.Add("end own");
  }
};

/// Ends its second part, then itself, then its first part only while it is not shut.
class ReversedEndingBox : public EndingBox {
 public:
  bool Shut = false;

 protected:
  bool IsOpen() { return !Shut; }
};

/// Checks and ends one of its two parts and forgets the other, which does nothing else.
class ForgetfulEndingBox : public ComponentContainer {
 public:
  EndingPart Named, Forgotten;
};

/// Notes, as it starts, how many bases its owner's depth sorter has gathered, and as it ends, whether the owner is
/// still in the scene's depth order.
class DepthNotingPart : public KivoComponent {
 public:
  std::string Label;

  static void Note(const ComponentContainer& owner, std::string_view label, PartPhase phase) {
    const DepthSort& sorter = owner.DepthSorting;
    NotingPart::Heard.Add(fmt::format("{} {}", label,
                                      phase == PartPhase::Start        ? std::to_string(sorter.AttachedBases.Count())
                                      : sorter.IsInBaseDepthHandlers() ? "in order"
                                                                       : "out"));
  }
  void OnOwnerStart() override { Note(*MyTransform->GetComponent<ComponentContainer>(), Label, PartPhase::Start); }
  void OnOwnerDestroy() override { Note(*MyTransform->GetComponent<ComponentContainer>(), Label, PartPhase::Destroy); }
};

/// Calls its base's start first and its base's end last.
class SortedBox : public ComponentContainer {
 public:
  DepthNotingPart Before, After;

 protected:
  void Start() override {
    ComponentContainer::Start();
    DepthNotingPart::Note(*this, "own", PartPhase::Start);
  }
  void OnDestroy() override {
    DepthNotingPart::Note(*this, "own", PartPhase::Destroy);
    ComponentContainer::OnDestroy();
  }
};

/// States where its depth sorter starts and ends, between its parts.
class ListedSortedBox : public ComponentContainer {
 public:
  DepthNotingPart Before, After;

 protected:
  void Start() override { DepthNotingPart::Note(*this, "own", PartPhase::Start); }
  void OnDestroy() override { DepthNotingPart::Note(*this, "own", PartPhase::Destroy); }
};

/// Notes its start and its two updates, which it leaves out while it is off.
class IdlePart : public KivoComponent {
 public:
  static constexpr bool kIdleWhileOff = true;

  void OnOwnerStart() override { NotingPart::Heard.Add("start"); }
  void OnOwnerUpdate() override { NotingPart::Heard.Add("update"); }
  void OnOwnerLateUpdate() override { NotingPart::Heard.Add("late update"); }
};

class IdleBox : public ComponentContainer {
 public:
  IdlePart Idle;
};

/// Names its part in lists of its own: the hooks are called directly.
class ListedIdleBox : public ComponentContainer {
 public:
  IdlePart Idle;
};

REGISTER_SUBCOMPONENT(IdlePart, KivoComponent);
REGISTER_COMPONENT(IdleBox, ComponentContainer, Idle);
REGISTER_COMPONENT(ListedIdleBox, ComponentContainer, Idle);
PHASE_ORDER(ListedIdleBox, Start, DepthSorting, Idle, Start);
PHASE_ORDER(ListedIdleBox, Update, Idle);
PHASE_ORDER(ListedIdleBox, LateUpdate, Idle);
REGISTER_SUBCOMPONENT(DepthNotingPart, KivoComponent, Label);
REGISTER_COMPONENT(SortedBox, ComponentContainer, Before, After);
REGISTER_COMPONENT(ListedSortedBox, ComponentContainer, Before, After);
PHASE_ORDER(ListedSortedBox, Start, Before, DepthSorting, Start, After);
PHASE_ORDER(ListedSortedBox, Destroy, Before, DestroyContainer, DepthSorting, OnDestroy, After);
REGISTER_SUBCOMPONENT(NotingPart, KivoComponent, Label);
REGISTER_SUBCOMPONENT(EndingPart, KivoComponent, Label);
REGISTER_COMPONENT(EndingBox, ComponentContainer, First, Second);
REGISTER_COMPONENT(ReversedEndingBox, EndingBox, Shut);
REGISTER_COMPONENT(ForgetfulEndingBox, ComponentContainer, Named, Forgotten);
PHASE_ORDER(ReversedEndingBox, Destroy, Second, OnDestroy, DepthSorting, IsOpen, First);
PHASE_ORDER(ForgetfulEndingBox, Validate, Named);
PHASE_ORDER(ForgetfulEndingBox, Destroy, Named);
REGISTER_SUBCOMPONENT(QuietPart, KivoComponent);
REGISTER_COMPONENT(GuardedBox, ComponentContainer, First, Second, Third, Shut);
REGISTER_COMPONENT(BiggerBox, GuardedBox, Extra);
REGISTER_COMPONENT(NotingItem, Item);
REGISTER_COMPONENT(ForgetfulBox, ComponentContainer, Named, Forgotten);
REGISTER_SUBCOMPONENT(WakingPart, KivoComponent, Label);
REGISTER_SUBCOMPONENT(WakingOrderPart, KivoComponent, First, Middle, Last);
REGISTER_COMPONENT(WakingBox, ComponentContainer, Parts);
PART_WAKE_ORDER(WakingOrderPart, Last, Middle, First);
PHASE_ORDER(GuardedBox, Wake, Third, First, Second);
PHASE_ORDER(ForgetfulBox, Start, Named);
PHASE_ORDER(GuardedBox, Start, First, IsOpen, Second, Middle, Always, Third, Start);
REGISTER_COMPONENT(LongerBox, GuardedBox, Fourth, Fifth);
PHASE_ORDER(LongerBox, Start, Fourth, BaseOrder, Fifth, Start);
REGISTER_COMPONENT(LockedBox, GuardedBox, Fourth, Locked);
PHASE_ORDER(LockedBox, Start, Unlocked, BaseOrder, Anyway, Fourth);
REGISTER_COMPONENT(ShadowingBox, GuardedBox);
PHASE_ORDER(ShadowingBox, Start, BaseOrder, Middle);
REGISTER_COMPONENT(BaselessBox, ComponentContainer, Only);
REGISTER_SUBCOMPONENT(MovedPart, KivoComponent);
REGISTER_COMPONENT(UntouchedBox, ComponentContainer, Mover);
PHASE_ORDER(BaselessBox, Start, BaseOrder, Only);
REGISTER_SUBCOMPONENT(NestingPart, KivoComponent, Inner, Last);
REGISTER_COMPONENT(NestingBox, ComponentContainer, Nest);
REGISTER_SUBCOMPONENT(KeepingPart, KivoComponent, Kept);
REGISTER_COMPONENT(KeepingBox, ComponentContainer, Keeper);
PART_PHASE_ORDER(NestingPart, Start, IsOn, Before, Last, Inner);

namespace {

constexpr const char* kParts = "First: {Label: A}, Second: {Label: B}, Third: {Label: C}";

void ExpectRefused(const std::string& yaml, std::string_view refusal) {
  try {
    test::AddObjects(yaml);
    ADD_FAILURE() << "taken: " << yaml;
  } catch (const Exception& refused) {
    EXPECT_EQ(refused.what(), refusal);
  }
}

TEST(PhaseOrder, AGuardLeavesOutTheStepsUpToTheNextGuard) {
  const struct {
    bool shut;
    List<std::string> heard;
  } cases[] = {{false, {"A", "open?", "B", "middle", "C", "own"}}, {true, {"A", "open?", "C", "own"}}};
  for (const auto& [shut, heard] : cases) {
    test::AddObjects(fmt::format("{{name: Box, GuardedBox: {{{}, Shut: {}}}}}", kParts, shut));
    NotingPart::Heard.clear();
    test::Step();
    EXPECT_EQ(NotingPart::Heard, heard) << shut;
  }
}

// The container drives only its own parts; a part with parts of its own wakes them from its registration and starts
// them, each once, in its own order.
TEST(PhaseOrder, APartWakesAndStartsItsOwnPartsInTheOrderItStates) {
  const struct {
    bool enabled;
    List<std::string> heard;
  } cases[] = {{true, {"before", "L", "I"}}, {false, {}}};
  for (const auto& [enabled, heard] : cases) {
    const Ref<NestingBox> box =
        test::AddObjects(
            fmt::format(
                "{{name: Nest, NestingBox: {{Nest: {{Enabled: {}, Inner: {{Label: I}}, Last: {{Label: L}}}}}}}}",
                enabled))
            ->GetComponent<NestingBox>();
    EXPECT_EQ(box->Nest.SubComponents, (List<Ref<KivoComponent>>{&box->Nest.Inner, &box->Nest.Last}));
    EXPECT_EQ(box->Nest.Last.MyTransform, box->GetObject());
    NotingPart::Heard.clear();
    test::Step();
    EXPECT_EQ(NotingPart::Heard, heard) << enabled;
  }
}

// Only the phases of every frame pass over a part that is idle while off, whether its owner's lists name it or not.
TEST(PhaseOrder, APartIdleWhileOffStartsButSkipsTheFramesPhasesWhileItIsOff) {
  for (const std::string_view box : {"IdleBox", "ListedIdleBox"}) {
    for (const bool enabled : {true, false}) {
      const Ref<ComponentContainer> container =
          test::AddObjects(fmt::format("{{name: Box, {}: {{Idle: {{Enabled: {}}}}}}}", box, enabled))
              ->GetComponent<ComponentContainer>();
      NotingPart::Heard.clear();
      test::Step();
      container->RunManagedUpdate();
      container->RunManagedLateUpdate();
      const List<std::string> heard =
          enabled ? List<std::string>{"start", "update", "late update"} : List<std::string>{"start"};
      EXPECT_EQ(NotingPart::Heard, heard) << box << " " << enabled;
    }
  }
}

TEST(PhaseOrder, TheWakeListOfABaseIsFollowedByTheDerivedClasssOwnParts) {
  const Ref<BiggerBox> box =
      test::AddObjects(fmt::format("{{name: Box, BiggerBox: {{{}}}}}", kParts))->GetComponent<BiggerBox>();
  EXPECT_EQ(box->MyComponents, (List<Ref<KivoComponent>>{&box->Third, &box->First, &box->Second, &box->Extra,
                                                         &box->MySaveState, &box->DepthSorting}));
  EXPECT_EQ(box->Extra.MyTransform, box->GetObject());
}

// An item started by hand, as a combination's result is, starts once; the engine's start then adds only what follows
// the item's own start.
TEST(PhaseOrder, AnItemStartedByHandStartsOnceAndItsDerivedStartWaitsForTheEngine) {
  test::AddCamera();
  test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  const std::string yaml = test::ItemYaml({.attachable = "AttachToHead: true"});
  const Ref<NotingItem> item =
      test::AddObjects(ReplaceAll(yaml, " Item: {", " NotingItem: {"))->GetComponent<NotingItem>();
  NotingPart::Heard.clear();
  item->PublicStart();
  EXPECT_EQ(item->Attachable.HatPivotTransform, item->GetObject());
  item->Attachable.HatPivotTransform = nullptr;
  item->Drag.StartPosition = {7, 7};
  item->PublicStart();
  test::Step();
  EXPECT_FALSE(item->Attachable.HatPivotTransform);
  EXPECT_EQ(item->Drag.StartPosition, Vector2(7, 7)) << "the movable thing's start ran again";
  test::Step();
  EXPECT_EQ(NotingPart::Heard, List<std::string>{"derived start"});
}

TEST(PhaseOrder, APartWakesItsOwnPartsAndTheEntriesOfItsListInTheOrderItStates) {
  NotingPart::Heard.clear();
  test::AddObjects(
      "{name: Box, WakingBox: {Parts: {First: {Label: A}, Middle: [{Label: B}, {Label: C}], Last: {Label: D}}}}");
  EXPECT_EQ(NotingPart::Heard, (List<std::string>{"D", "B", "C", "A"}));
}

// What nothing drives (a part only checked and ended, only moved by touches that its container never runs, or held by a
// part that names it in no order), and a list that names a base's list where there is none, stop the bake.
TEST(PhaseOrder, APartThatNoPhaseDrivesIsRefusedWithItsLineAndTheFix) {
  const struct {
    std::string yaml;
    std::string_view refusal;
  } cases[] = {
      {"{name: Box, ForgetfulBox: {Named: {Label: A}, Forgotten: {Label: B}}}",
       "fixture:1: Box: ForgetfulBox's sub-component Forgotten is driven in none of its phases: name it in a "
       "PHASE_ORDER list of ForgetfulBox"},
      {"{name: Box, ForgetfulEndingBox: {Named: {Label: A}, Forgotten: {Label: B}}}",
       "fixture:1: Box: ForgetfulEndingBox's sub-component Forgotten is driven in none of its phases: name it in a "
       "PHASE_ORDER list of ForgetfulEndingBox"},
      {"{name: Box, KeepingBox: {Keeper: {Kept: {Label: A}}}}",
       "fixture:1: Box: KeepingBox's sub-component Keeper's part Kept is driven in none of its phases: name it in a "
       "PART_PHASE_ORDER list of KeepingPart"},
      {"{name: Box, UntouchedBox: {Mover: {}}}",
       "fixture:1: Box: UntouchedBox's sub-component Mover is driven in none of its phases: name it in a PHASE_ORDER "
       "list of UntouchedBox"},
      {"{name: Box, BaselessBox: {Only: {Label: A}}}",
       "fixture:1: Box: BaselessBox's list of Start names BaseOrder, but no class it derives from states one: name its "
       "steps instead"},
  };
  for (const auto& [yaml, refusal] : cases) ExpectRefused(yaml, refusal);
}

// The base's steps run once, where the derived list names them, guards and all; its own start moves to the end.
TEST(PhaseOrder, ADerivedListRunsItsBasesListWhereItNamesIt) {
  const struct {
    bool shut;
    List<std::string> heard;
  } cases[] = {{false, {"D", "A", "open?", "B", "middle", "C", "E", "own"}},
               {true, {"D", "A", "open?", "C", "E", "own"}}};
  for (const auto& [shut, heard] : cases) {
    test::AddObjects(fmt::format(
        "{{name: Box, LongerBox: {{{}, Fourth: {{Label: D}}, Fifth: {{Label: E}}, Shut: {}}}}}", kParts, shut));
    NotingPart::Heard.clear();
    test::Step();
    EXPECT_EQ(NotingPart::Heard, heard) << shut;
  }
}

// A guard before the base's list leaves out all of it, its guards unasked; a member of the derived class named like a
// step of its base's is a step of its own, and both run.
TEST(PhaseOrder, ADerivedListLeavesOutOnlyWhatItNamesItselfOrItsGuardsLeaveOut) {
  const struct {
    std::string_view type, fields;
    List<std::string> heard;
  } cases[] = {
      {"LockedBox", "Fourth: {Label: D}, Locked: false", {"A", "open?", "B", "middle", "C", "own", "D"}},
      {"LockedBox", "Fourth: {Label: D}, Shut: true", {"A", "open?", "C", "own", "D"}},
      {"LockedBox", "Fourth: {Label: D}, Locked: true", {"D"}},
      {"ShadowingBox", "Shut: false", {"A", "open?", "B", "middle", "C", "own", "its own middle"}},
  };
  for (const auto& [type, fields, heard] : cases) {
    test::AddObjects(fmt::format("{{name: Box, {}: {{{}, {}}}}}", type, kParts, fields));
    NotingPart::Heard.clear();
    test::Step();
    EXPECT_EQ(NotingPart::Heard, heard) << type << " " << fields;
  }
}

// Each caller of an item's touch passes runs the steps it always ran, each once and in the same order: a character's
// hands, the item's own finger, a lost touch and a tractor pulling it.
TEST(PhaseOrder, EachCallerOfAnItemsTouchPassesRunsItsOwnSteps) {
  const struct {
    PartPhase phase;
    std::string_view caller, steps;
  } cases[] = {
      {PartPhase::Hold, "ByHands", "LiquidHolder, SpawnerComponent, DiggerComponent, HoldRemoteCollector"},
      {PartPhase::Hold, "ByFinger",
       "LiquidHolder, SpawnerComponent, DiggerComponent, HoldRemoteCollector, HairDyeComponent"},
      {PartPhase::Hold, "ByTractor", "SpawnerComponent, DiggerComponent"},
      {PartPhase::Move, "ByHands",
       "CookableComponent, LiquidHolder, StainRemover, SpawnerComponent, DiggerComponent, MoveOwnParts, "
       "HoldRemoteCollector"},
      {PartPhase::Move, "ByFinger",
       "CookableComponent, LiquidHolder, StainRemover, SpawnerComponent, DiggerComponent, MoveOwnParts, "
       "HoldRemoteCollector, Attachable"},
      {PartPhase::Release, "ByHands", "HairDyeComponent, LiquidHolder, DiggerComponent, ReleaseRemoteCollector"},
      {PartPhase::Release, "ByFinger",
       "Attachable, HairDyeComponent, LiquidHolder, DiggerComponent, ReleaseRemoteCollector, ReleaseAsMovable, "
       "LiquidHolder, SpawnerComponent"},
      {PartPhase::Release, "ByLostFinger", "Attachable, DiggerComponent, ReleaseAsMovable"},
      {PartPhase::Release, "ByTractor", "SpawnerComponent, DiggerComponent"},
  };
  for (const auto& [phase, caller, steps] : cases) {
    const phases::StatedOrder* order = phases::OrderOf(ClassInfo::Of(typeid(Item)), phase);
    ASSERT_TRUE(order);
    // Each guard answers whether it is the caller's.
    List<std::string> ran;
    bool going = true;
    for (int i = 0; i < order->steps.Count(); ++i) {
      if (order->steps[i].guard) {
        going = order->names[i] == caller;
      } else if (going) {
        ran.Add(order->names[i]);
      }
    }
    EXPECT_EQ(ran, registration::SplitNames(steps)) << caller << " " << int(phase);
  }
}

// The lists that name their base's come to the steps that each once spelled out whole. A derived class's steps are
// written after or before those of the class it derives from, which are stated once here.
TEST(PhaseOrder, TheListsThatNameTheirBasesRunTheStepsTheyAlwaysRan) {
  const auto then = [](std::string_view first, std::string_view second) {
    return fmt::format("{}, {}", first, second);
  };
  const std::string movable_wake = "Drag, ScaleComponent, OnFirstTouch, WorldCollisionDetector";
  const std::string movable_update = "Drag, ScaleComponent, ManagedUpdate";
  const std::string item_wake = then(
      "Attachable, LightComponent, DispensedComponent, OnTouchSound, OnHoldSound, OnReleaseSound, OnHitSurfaceSound, "
      "StatelessTappable, SpawnerComponent, HairDyeComponent, Tappable, StepTappable, CookableComponent, "
      "StainProducer, StainRemover, LiquidHolder, WrappingComponent, Combine, RandomizeFrameComponent, Trashable, "
      "ClothingComponent, DiggerComponent, Seed",
      movable_wake);
  const std::string item_update = then(movable_update, "Tappable, SpawnerComponent, LightComponent, WrappingComponent");
  // The item's start without its own last step.
  const std::string item_start =
      "StartOnce, Trashable, Tappable, LiquidHolder, HairDyeComponent, SpawnerComponent, CookableComponent, "
      "Attachable, ClothingComponent, StatelessTappable, RandomizeFrameComponent, StepTappable, Combine, "
      "DepthSorting, StartAfloat, ScaleComponent, StartScaleTween, Drag, CheckScaleTransform, OnFirstTouch, "
      "StartFallthroughAndIce, ResumeStart, LightComponent, SettleAtStart, StartedByEngine, LookForEventAreas";
  const struct {
    const std::type_info& type;
    PartPhase phase;
    std::string steps;
  } cases[] = {
      {typeid(Pet), PartPhase::Wake, then("BlinkBehaviour, WalkingComponent, Health, Dirtiness", item_wake)},
      {typeid(Pet), PartPhase::Enable,
       "Dirtiness, EnableItem, Combine, LiquidHolder, LightComponent, CookableComponent, Tappable, FollowSwitch, "
       "TrashCounter, StainProducer, StatelessTappable, StepTappable, OnEnable"},
      {typeid(Pet), PartPhase::Start,
       then(item_start, "HideSleepBubble, BlinkBehaviour, WalkingComponent, Dirtiness, Start")},
      {typeid(Pet), PartPhase::Update, then(item_update, "BlinkBehaviour, WalkingComponent")},
      {typeid(Pet), PartPhase::LateUpdate,
       "CookableComponent, HairDyeComponent, DiggerComponent, Attachable, KeepRootScale, ManagedLateUpdate, Health"},
      {typeid(Character), PartPhase::Wake, then("BlinkBehaviour, Attachable, WalkingComponent, Health", movable_wake)},
      {typeid(Character), PartPhase::Start,
       "DepthSorting, StartAfloat, ScaleComponent, StartScaleTween, Drag, CheckScaleTransform, OnFirstTouch, "
       "StartFallthroughAndIce, ResumeStart, SetUpHair, BlinkBehaviour, WalkingComponent, Start"},
      {typeid(Character), PartPhase::Update, then(movable_update, "BlinkBehaviour, WalksOnSidewalk, WalkingComponent")},
      {typeid(Item), PartPhase::Wake, item_wake},
      {typeid(Item), PartPhase::Start, then(item_start, "Start")},
      {typeid(Item), PartPhase::Update, item_update},
      {typeid(Item), PartPhase::Destroy,
       "HairDyeComponent, LiquidHolder, DestroyContainer, DepthSorting, Drag, RaiseOnDestroy, DestroyedInPlay, "
       "OnDestroy, "
       "DispensedComponent"},
  };
  for (const auto& [type, phase, steps] : cases) {
    const phases::StatedOrder* order = phases::OrderOf(ClassInfo::Of(type), phase);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->names, registration::SplitNames(steps)) << Demangle(type.name()) << " " << int(phase);
    EXPECT_EQ(order->steps.Count(), order->names.Count());
  }
}

// Each part is checked and ended once, however its owner goes: with its object, with a parent, or alone, the engine
// asked twice.
TEST(PhaseOrder, APartIsCheckedAndEndedOnceInTheOrderItsOwnerStates) {
  const struct {
    std::string_view type, fields;
    List<std::string> ended;
  } cases[] = {
      {"EndingBox", "", {"end own", "end A", "end B"}},
      {"ReversedEndingBox", "", {"end B", "end own", "end A"}},
      {"ReversedEndingBox", ", Shut: true", {"end B", "end own"}},
  };
  for (const auto& [type, fields, ended] : cases) {
    for (const std::string_view how : {"object", "parent", "component"}) {
      NotingPart::Heard.clear();
      const Ref<GameObject> parent = test::AddObjects(fmt::format(
          "{{name: Holder, children: [{{name: Box, {}: {{First: {{Label: A}}, Second: {{Label: B}}{}}}}}]}}", type,
          fields));
      EXPECT_EQ(NotingPart::Heard, (List<std::string>{"check own", "check A", "check B"})) << type;
      const Ref<ComponentContainer> box = parent->Child(0)->GetComponent<ComponentContainer>();
      test::Step();
      NotingPart::Heard.clear();
      if (how == "object") {
        Destroy(box->GetObject());
      } else if (how == "parent") {
        Destroy(parent);
      } else {
        Destroy(box);
        Destroy(box);
      }
      test::Step();
      EXPECT_EQ(NotingPart::Heard, ended) << type << fields << " by its " << how;
    }
  }
}

// The depth sorter starts before the container's own start and its parts, unless a list puts it elsewhere, and leaves
// the scene's depth order right after the container's own end, unless the whole scene goes: while it loads, or while
// the game quits.
TEST(PhaseOrder, TheDepthSorterStartsAndEndsWhereItAlwaysDid) {
  const struct {
    std::string_view type;
    bool loading, quitting;
    List<std::string> heard;
  } cases[] = {
      {"SortedBox", false, false, {"own 1", "B 1", "A 1", "own in order", "B out", "A out"}},
      {"ListedSortedBox", false, false, {"B 0", "own 1", "A 1", "B in order", "own out", "A out"}},
      {"SortedBox", true, false, {"own 1", "B 1", "A 1", "own in order", "B in order", "A in order"}},
      {"ListedSortedBox", false, true, {"B 0", "own 1", "A 1", "B in order", "own in order", "A in order"}},
  };
  for (const auto& [type, loading, quitting, heard] : cases) {
    const Ref<ComponentContainer> box =
        test::AddObjects(fmt::format("{{name: Box, CollisionArea: {{}}, DepthSortExtender: "
                                     "{{forceUpdateAttachableBasesOnStart: true}}, {}: {{DepthSorting: {{SortingType: "
                                     "Base, SortArea: .}}, Before: {{Label: B}}, After: {{Label: A}}}}}}",
                                     type))
            ->GetComponent<ComponentContainer>();
    box->DepthSorting.OverrideAddToBaseDepthHandlers();
    NotingPart::Heard.clear();
    test::Step();
    LoadingManager::IsLoadingScene = loading;
    ComponentContainer::ApplicationQuitting = quitting;
    Destroy(box->GetObject());
    test::Step();
    LoadingManager::IsLoadingScene = false;
    ComponentContainer::ApplicationQuitting = false;
    EXPECT_EQ(NotingPart::Heard, heard) << type << " loading " << loading << " quitting " << quitting;
  }
}

// Without its scale transform a thing leaves out the rest of its own start, drag and first touch included, but the item
// and what derives from it go on with theirs.
TEST(PhaseOrder, AMissingScaleTransformEndsOnlyTheMovableThingsOwnStart) {
  test::AddCamera();
  test::AddObjects("{name: Sounds, ResourcePackageGeneral: {}}");
  test::ExpectLog("Zadoziz object Mug is missing it's scale transform!");
  const std::string yaml = test::ItemYaml({.item = "OnShelfRotation: 30", .object = "at: [3, 0], angle: 27"});
  const Ref<NotingItem> item =
      test::AddObjects(ReplaceAll(ReplaceAll(yaml, " Item: {", " NotingItem: {"),
                                  "ScaleComponent: {ScaleTransform: ./Scale}", "ScaleComponent: {Enabled: true}"))
          ->GetComponent<NotingItem>();
  NotingPart::Heard.clear();
  test::Step();
  EXPECT_EQ(item->Drag.StartPosition, Vector2());
  EXPECT_TRUE(item->IsShelfRotated());
  EXPECT_EQ(NotingPart::Heard, List<std::string>{"derived start"});
}

}  // namespace
}  // namespace kivo
