/*
 * Exercises containers in small scenes built from YAML and advanced frame by frame. A typical test
 * builds a bowl and some items, steps once, attaches an item through the depth sorter, then steps
 * again before it reads the contents, because arrivals are taken in on a step and not at the
 * moment of attaching. Room, collider state, hiding, cooking, shaking and saving are all observed
 * through that same cycle. The record test at the end of the versioned data path needs no scene
 * and only writes and reads bytes.
 */
#include "core/containers/container.h"

#include "core/containers/serializable_container.h"
#include "core/items/test_items.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "scenes/streams/save_data_reader.h"
#include "scenes/streams/save_data_writer.h"
#include "scenes/world/zell_serialization.h"
#include "support/expected_log.h"
#include "support/fingers.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddItem, test::Step, test::StepSeconds;

/// A bowl: an item whose child "Inside" is a container with a 2 by 1 opening.
std::string BowlYaml(std::string_view name, std::string_view container, std::string_view item = "") {
  // Extra container fields are spliced in behind ContainerArea, and the separator is added only
  // when there are some. "MaxContainedCount: 2" ends the mapping as "ContainerArea: .,
  // MaxContainedCount: 2", while an empty string ends it at the dot. The doubled braces are
  // literal braces to fmt.
  return test::ItemYaml(
      {.name = name,
       .item = item,
       .children = fmt::format("{{name: Inside, BoxCollider: {{Size: [2, 1]}}, CollisionArea: {{BoxTestRect: [0, 0, "
                               "2, 1]}}, Container: {{Owner: .., ContainerArea: .{}{}}}}}",
                               container.empty() ? "" : ", ", container)});
}

// Returns the container on the child "Inside", not the item around it. To remove a whole bowl, a
// test must therefore destroy GetObject()->Parent().
Ref<Container> AddBowl(std::string_view name, std::string_view container = "", std::string_view item = "") {
  return test::AddObjects(BowlYaml(name, container, item))->Find("Inside")->GetComponent<Container>();
}

// With edible false the item gets no Trashable fields at all, rather than a Trashable whose Edible
// is false.
Ref<Item> AddFood(std::string_view name, bool edible = true, std::string_view children = "") {
  return AddItem({.name = name,
                  .item = edible ? "Trashable: {Enabled: true, Edible: true}" : "",
                  .attachable = "AttachToContainer: true",
                  .children = children});
}

// Attaches directly, without a finger and without asking HasRoomFor, so the caller decides whether
// the container has room at that point.
void PutIn(const Ref<Item>& item, const Ref<Container>& container) {
  item->DepthSorting.AttachToParentDepthSorter(container->GetObject());
}

// Reads the collider on the container's own object, which is switched off while the container is
// full.
bool ColliderOn(const Ref<Container>& container) { return container->GetComponent<Collider>()->IsEnabled(); }

// Prepares what every container scene here relies on before a test adds its own objects.
class Containers : public testing::Test {
 protected:
  Containers() {
    test::AddCamera();
    // This is static state and not part of the scene, so it has to be set separately from the
    // objects.
    ZellSerialization::IsLoaded = true;
    // Bounces make sounds.
    test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
  }
};

// Follows two items through a bowl for two, checking the state between the steps as well as after
// them.
TEST_F(Containers, ArrivalsArePendingThenContainedAndAFullOneClosesItsCollider) {
  const Ref<Container> bowl = AddBowl("Bowl", "MaxContainedCount: 2");
  const Ref<Item> apple = AddFood("Apple");
  const Ref<Item> pear = AddFood("Pear");
  Step();
  EXPECT_EQ(bowl->GetMaxContent(), 2u);

  PutIn(apple, bowl);
  // Announced, not yet taken in: it counts once for itself, and fully for others.
  EXPECT_TRUE(bowl->HasRoomFor(apple, true));
  // Attaching alone does not change HasContent; that waits for the step below.
  EXPECT_FALSE(bowl->HasContent);
  PutIn(pear, bowl);
  // Both places are already spoken for by pending arrivals, although neither item is listed yet.
  // Without counting them, a third item could be let in during the same frame.
  EXPECT_FALSE(bowl->HasRoomForSomething());
  Step();
  EXPECT_EQ(bowl->ListContents().Count(), 2);
  EXPECT_TRUE(bowl->ListContents().Contains(apple) && bowl->ListContents().Contains(pear));
  EXPECT_TRUE(bowl->HasContent);
  EXPECT_FALSE(ColliderOn(bowl));

  // Counts only the apple's departure, since the comparison adds 1 for the apple and 0 for
  // anything else. A final value of 1 also proves that the event was not raised twice.
  int announced = 0;
  bowl->OnRemoveContent.Add(&*bowl, [&](Ref<ComponentContainer> leaver) { announced += leaver == apple; });
  apple->DepthSorting.DetachFromParentDepthSorter();
  // Leaving is not symmetrical with arriving: the list and the collider change at once, and only
  // the event is held back until a later step.
  EXPECT_EQ(bowl->ListContents(), (List<Ref<Item>>{pear}));
  EXPECT_TRUE(ColliderOn(bowl));
  EXPECT_EQ(announced, 0);
  Step(2);
  EXPECT_EQ(announced, 1);
}

// Uses real finger input instead of PutIn, so lifting, dropping and landing are covered too.
TEST_F(Containers, ADraggedThingLetGoOverABowlFliesIntoItAndComesOutWhenPickedUp) {
  const Ref<Container> bowl = AddBowl("Bowl");
  const Ref<Item> apple = AddItem({.name = "Apple", .object = "at: [4, 0]", .attachable = "AttachToContainer: true"});
  Step();
  test::FingerDown(0, {4, 0});
  // Eight moves take x from 3.5 down to 0; halves are exact in floating point, so the last move
  // really is at 0. The height of 0.6 keeps the finger just above the opening, whose top edge is
  // at 0.5.
  for (float x = 3.5f; x >= 0; x -= 0.5f) test::FingerMove(0, {x, 0.6f});
  StepSeconds(0.5f);
  test::FingerUp(0);
  StepSeconds(1);
  EXPECT_EQ(bowl->ListContents(), List<Ref<Item>>{apple});
  EXPECT_FALSE(apple->Falling);
  EXPECT_NEAR(apple->Position().x, 0, 0.6f);

  // The apple may have settled up to 0.6 from the middle, so the finger goes to where it lies now
  // and not to the bowl's centre.
  test::FingerDown(0, apple->Position().XY());
  StepSeconds(0.5f);
  test::FingerMove(0, {5, 3});
  // Checked while the finger is still down: being carried off empties the bowl, not being released
  // elsewhere.
  EXPECT_TRUE(bowl->ListContents().empty());
  test::FingerUp(0);
}

// Each row puts a first item on the spot and asks whether a second may follow.
TEST_F(Containers, StackSpotsTakeByKindAndCount) {
  const struct {
    const char* why;
    bool first_edible, first_has_stack, second_edible, second_has_stack, room;
  } cases[] = {
      {"food on food, by count", true, false, true, false, true},
      {"a plate on food must be food", true, false, false, true, false},
      {"food with a stack of its own on food", true, false, true, true, true},
      {"nothing on a plate that has a stack of its own", false, true, true, false, false},
  };
  for (const auto& row : cases) {
    // One item out of three leaves room by count in each row, so a refusal can only come from the
    // kinds of the two items.
    const Ref<Container> spot = AddBowl("Tray", "Type: Stackable, MaxStackCount: 3");
    // Given as a child, this makes an item a stack spot itself, which is what the rows call a
    // plate.
    const std::string stack = "{name: Top, Container: {Owner: .., Type: Stackable}}";
    const Ref<Item> first = AddFood("First", row.first_edible, row.first_has_stack ? stack : "");
    const Ref<Item> second = AddFood("Second", row.second_edible, row.second_has_stack ? stack : "");
    Step();
    PutIn(first, spot);
    Step();
    // False is the argument with which a refusal sets a jar's contents shaking in
    // AShakeFreesExactlyWhatItMarked, so the touch check that follows would notice a shake here.
    EXPECT_EQ(spot->HasRoomFor(second, false), row.room) << row.why;
    // A stack spot never shakes what it holds.
    EXPECT_FALSE(first->TouchParser->TouchBusy) << row.why;
    // The first goes with the tray.
    DestroyImmediate(spot->GetObject()->Parent());
    // The second was only asked about and never attached, so destroying the tray does not remove
    // it.
    DestroyImmediate(second->GetObject());
  }
}

// The NoArcSurface tag on the container's object is what separates this tray from the bowls made
// by AddBowl.
TEST_F(Containers, ASurfaceWithoutAnArcPlacesAtOnceAndLeavesNothingWaiting) {
  const Ref<Container> tray =
      test::AddObjects(test::ItemYaml({.name = "Tray",
                                       .children = "{name: Inside, TagBehaviour: {Tags: [NoArcSurface]}, BoxCollider: "
                                                   "{Size: [2, 1]}, CollisionArea: {BoxTestRect: [0, 0, 2, 1]}, "
                                                   "Container: {Owner: .., ContainerArea: .}}"}))
          ->Find("Inside")
          ->GetComponent<Container>();
  const Ref<Item> sweet = AddFood("Sweet");
  Step();
  PutIn(sweet, tray);
  Step();
  // PostArc is already empty one step after attaching, so no work is left waiting for a flight to
  // end.
  EXPECT_TRUE(sweet->PostArc.IsEmpty());
  EXPECT_LT(sweet->Position().z, tray->Position().z);
  EXPECT_EQ(tray->ListContents(), List<Ref<Item>>{sweet});
}

// Checks that destruction frees a place just as detaching does, with a cup for one so that a
// single item fills it.
TEST_F(Containers, AThingDestroyedInsideLeavesItsRoom) {
  const Ref<Container> cup = AddBowl("Cup", "MaxContainedCount: 1");
  const Ref<Item> sweet = AddFood("Sweet");
  Step();
  PutIn(sweet, cup);
  Step();
  // Asserted first, because finding the collider on at the end proves nothing unless it was off
  // here.
  ASSERT_FALSE(ColliderOn(cup));

  Destroy(sweet->GetObject());
  Step();
  EXPECT_TRUE(cup->ListContents().empty());
  EXPECT_FALSE(cup->HasContent);
  EXPECT_TRUE(ColliderOn(cup));
  EXPECT_TRUE(cup->HasRoomFor(AddFood("Next"), true));
}

TEST_F(Containers, WhatGoesIntoAClosedSuitcaseDisappears) {
  // The container starts disabled and the Tappable around it starts Off; that state is the closed
  // lid which later refuses SetEnabled(true).
  const Ref<Container> suitcase = AddBowl("Suitcase", "myEnabled: false", "Tappable: {Enabled: true, State: Off}");
  const Ref<Item> sock = AddFood("Sock", false);
  Step();
  PutIn(sock, suitcase);
  Step();
  // Hiding comes one step after being taken in, so the sock is still active on this step and
  // inactive after the next.
  EXPECT_TRUE(sock->GetObject()->ActiveSelf());
  Step();
  EXPECT_FALSE(sock->GetObject()->ActiveSelf());

  // A closed lid keeps it shut.
  suitcase->SetEnabled(true);
  EXPECT_FALSE(suitcase->IsEnabled());
}

// Walks one hidden toy through save, pause and load, in that order, since each stage starts from
// the state the one before left behind.
TEST_F(Containers, ASaveShowsHiddenContentsAndAPauseHidesThemAgain) {
  const Ref<Container> box = AddBowl("Box", "myEnabled: false");
  const Ref<Item> toy = AddFood("Toy", false);
  Step();
  PutIn(toy, box);
  Step();
  toy->GetObject()->SetActive(false);

  // The record is bound to the box and given its scene before anything is saved through it.
  const RecordPtr record = box->ConstructSerializableObject();
  record->Bind(box);
  record->ForceUpdateSceneAndSideWalkCategoryOnSICC("Home", CategoryID::None);
  // Inactive objects are included because the toy is inactive by now. This runs before Save, which
  // shows the toy, so the hidden state can still be noted.
  Container::RememberAllBeforeSave(FindAllInScene<ComponentContainer>(Inactive::Include));
  record->Save();
  EXPECT_TRUE(toy->GetObject()->ActiveSelf());
  // The record holds true although the box was disabled when the save began: the opened state is
  // what gets written.
  EXPECT_TRUE(record->As<Container::SerializableContainer>()->MyEnabled);

  // One pause and resume puts both back as they were before the save, the toy hidden and the box
  // disabled.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_FALSE(toy->GetObject()->ActiveSelf());
  EXPECT_FALSE(box->IsEnabled());

  // Loading applies what was written.
  record->Load();
  EXPECT_TRUE(toy->GetObject()->ActiveSelf());
  EXPECT_TRUE(box->IsEnabled());
}

TEST_F(Containers, FertiliserIsUsedUpAndAHopperNeedsItsSpawner) {
  // A maximum of 0 shows that fertiliser is accepted without regard to the count.
  const Ref<Container> soil = AddBowl("Soil", "CanBeFertilized: true, MaxContainedCount: 0");
  const Ref<Item> dung = AddItem({.name = "Dung", .item = "Seed: {IsFertilizer: true}"});
  Step();
  // Taken whatever the room, never listed, and gone when it lands.
  EXPECT_TRUE(soil->HasRoomFor(dung, false));
  PutIn(dung, soil);
  Step();
  EXPECT_TRUE(soil->ListContents().empty());
  // The dung is not listed after one step but exists until it has landed, which this second allows
  // for. A Ref tests false once its object is destroyed.
  StepSeconds(1);
  EXPECT_FALSE(dung);

  const Ref<Container> hopper = AddBowl("Hopper", "IsHopper: true");
  const Ref<Item> grain = AddFood("Grain");
  Step();
  // The message has to be announced before PutIn and the step that provoke it.
  test::ExpectLog("Inside has IsHopper set to true, but is not parented to a correctly set up ObjectSpawner!");
  PutIn(grain, hopper);
  Step();
  EXPECT_TRUE(hopper->ListContents().empty());
}

TEST_F(Containers, APanOnTheHeatCooksWhatLandsInItUntilTheHeatGoesOff) {
  // The path must match the pan's OnContainedParticles, which finds its effect by that name.
  test::AddResource("Effects/Sizzle", "{name: Sizzle, ParticleSystem: {PlayOnAwake: false}}");
  const Ref<Container> pan =
      AddBowl("Pan", "IsCookingContainer: true, OnContainedParticles: Effects/Sizzle, MaxContainedCount: 2");
  const Ref<Item> egg =
      AddItem({.name = "Egg", .item = "CookableComponent: {Enabled: true}", .attachable = "AttachToContainer: true"});
  const Ref<Item> bacon =
      AddItem({.name = "Bacon", .item = "CookableComponent: {Enabled: true}", .attachable = "AttachToContainer: true"});
  Step();
  // Counts the particle systems beneath the pan, whatever object they hang on.
  const auto sizzling = [&] { return pan->GetObject()->GetComponentsInChildren<ParticleSystem>().Count(); };

  PutIn(egg, pan);
  PutIn(bacon, pan);
  StepSeconds(1);
  EXPECT_TRUE(egg->CookableComponent.IsCooking);
  // Two items are cooking but there is one effect: it belongs to the pan and is shared.
  EXPECT_EQ(sizzling(), 1);

  pan->TurnOnCooking(false);
  Step();
  EXPECT_FALSE(egg->CookableComponent.IsCooking);
  EXPECT_FALSE(bacon->CookableComponent.IsCooking);
  EXPECT_EQ(sizzling(), 0);

  pan->TurnOnCooking(true);
  // Switching the heat on again reaches items that already lie in the pan, with no new arrival and
  // no step needed.
  EXPECT_TRUE(bacon->CookableComponent.IsCooking);
  // Taking one out leaves the other sizzling; taking the last out ends it.
  egg->DepthSorting.DetachFromParentDepthSorter();
  Step();
  EXPECT_EQ(sizzling(), 1);
  bacon->DepthSorting.DetachFromParentDepthSorter();
  Step();
  EXPECT_EQ(sizzling(), 0);
}

// Reads the same record back under several version numbers; no fixture is used, as nothing here
// touches a scene.
TEST(ContainerRecord, ReadsEachVersionItKnows) {
  Container::SerializableContainer saved;
  saved.MyEnabled = false;
  // Encodes the record as the given version and reads it back. The check on bytes left over
  // catches a reader that skips a field or takes too few.
  const auto read_as = [&](int version, bool extra_flag) {
    SaveDataReader reader(EncodeSaveData(version,
                                         [&](SaveDataWriter& writer) {
                                           // The extra flag is true while MyEnabled is false, so a
                                           // reader that mistook one for the other would return
                                           // true and leave a byte behind.
                                           if (extra_flag) writer.WriteBool(true);
                                           saved.Write(writer);
                                         }),
                          "Home");
    Container::SerializableContainer read;
    read.Read(reader);
    EXPECT_EQ(reader.BytesLeft(), 0u);
    return read.MyEnabled;
  };
  EXPECT_FALSE(read_as(21, false));
  EXPECT_FALSE(read_as(1, false));
  EXPECT_FALSE(read_as(0, true));
  // 21 is read and 22 is refused, so a version beyond the known ones throws instead of being read
  // on trust.
  EXPECT_THROW(read_as(22, false), Exception);
  EXPECT_EQ(saved.GetUniqueID(), 19);
}

// However a shake ends, the bean's touch must be released, or it could no longer be picked up.
TEST_F(Containers, AShakeFreesExactlyWhatItMarked) {
  const struct {
    const char* why;
    bool take_out, switch_off;
  } cases[] = {{"to the end", false, false}, {"taken out meanwhile", true, false}, {"cut short", false, true}};
  for (const auto& row : cases) {
    const Ref<Container> jar = AddBowl("Jar", "MaxContainedCount: 1");
    const Ref<Item> bean = AddFood("Bean");
    Step();
    PutIn(bean, jar);
    StepSeconds(1);
    // The bean must be at rest before the refusal, so that the busy flag below comes from the
    // shake and not from the fall.
    ASSERT_FALSE(bean->Falling) << row.why;

    // Asking has a side effect here: a refusal with false as second argument starts the shake and
    // marks the bean's touch busy.
    EXPECT_FALSE(jar->HasRoomFor(AddFood("Late"), false)) << row.why;
    EXPECT_TRUE(bean->TouchParser->TouchBusy) << row.why;
    if (row.take_out) bean->DepthSorting.DetachFromParentDepthSorter();
    if (row.switch_off) jar->GetObject()->SetActive(false);
    StepSeconds(1.2f);
    EXPECT_FALSE(bean->TouchParser->TouchBusy) << row.why;
    // A new refusal may shake again.
    if (!row.switch_off && !row.take_out) {
      EXPECT_FALSE(jar->HasRoomFor(AddFood("Later"), false)) << row.why;
      EXPECT_TRUE(bean->TouchParser->TouchBusy) << row.why;
    }
    // Once taken out, the bean is no longer under the jar and has to be destroyed by itself.
    if (row.take_out) DestroyImmediate(bean->GetObject());
    DestroyImmediate(jar->GetObject()->Parent());
  }
}

// Computes a resting point for an egg that starts off centre, at x 0.7, so a result near 0 shows
// real centring.
TEST_F(Containers, CentredContentLiesInTheMiddleAndALipLiftsLowContent) {
  const Ref<Container> pot = AddBowl("Pot", "OnTopOrder: Centered");
  // The lip is centred at 1.5 and is 0.2 high, so it reaches from 1.4 to 1.6.
  pot->VisualBlockingArea =
      test::AddObjects("{name: Lip, CollisionArea: {BoxTestRect: [0, 1.5, 2, 0.2]}}")->GetComponent<CollisionArea>();
  const Ref<Item> egg = AddItem({.name = "Egg", .object = "at: [0.7, 3]"});
  Step();
  const Vector3 was = egg->Position();
  const Vector2 point = pot->CalculateContainedPosition(egg);
  EXPECT_NEAR(point.x, 0, 1e-4f);
  // A tenth of its height shows below the lip's top.
  EXPECT_NEAR(point.y, 1.6f - 0.5f + 0.4f, 1e-4f);
  // Calculating the point must leave the item where it was; moving it there is a separate matter.
  EXPECT_EQ(egg->Position(), was);
}

}  // namespace
}  // namespace kivo
