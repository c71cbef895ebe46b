#include "props/rides/tractor/tractor_spot.h"

#include "core/items/test_items.h"
#include "props/machines/farming/crop_grower.h"
#include "scenes/world/zell_serialization.h"
#include "support/fingers.h"
#include "world/touch/touch_input_parser.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::AddItem, test::Step, test::StepSeconds;

/// A tractor with its hitch on a field, woken: the hitch and the tractor's touch parser.
std::pair<Ref<TractorSpot>, Ref<TouchInputParser>> AddTractorOnAField() {
  ZellSerialization::IsLoaded = true;
  test::AddObjects("{name: Field, ResourcePackageField: {}}");
  const Ref<GameObject> tractor = test::AddObjects(
      "{name: Tractor, CollisionArea: {}, TouchInputParser: {}, children: [{name: Hitch, CollisionArea: {}, "
      "TractorSpot: {MagnetArea: ., OwnerTouchParser: ..}}]}");
  Step();
  return {tractor->Find("Hitch")->GetComponent<TractorSpot>(), tractor->GetComponent<TouchInputParser>()};
}

// The tool's name tells the hitch what it is ("Tractor" is left out of it), and so which of its parts the tractor's
// touches work: each kind hears hold, move, release and forced release, until it is unhitched.
TEST(TractorSpot, TheToolsNameChoosesWhatTheTractorsTouchesWork) {
  const auto [hitch, parser] = AddTractorOnAField();
  const int untouched = parser->OnHold.Count();
  const struct {
    std::string_view name, children;
    int forwarded;
  } tools[] = {
      {"SowerTractor", "", 1},
      {"PlowOne", "", 1},
      {"TractorHarvester", "{name: Collector, CollisionArea: {}, CropCollector: {CollectArea: .}}", 1},
      {"Bucket", "", 0},
      {"Tractor", "", 0},
  };
  StepSeconds(1.5f);
  for (const auto& tool : tools) {
    const Ref<Item> item = AddItem({.name = tool.name, .children = tool.children});
    Step();
    item->GetObject()->SetParent(hitch->GetObject());
    hitch->OnConnectedTool(item);
    for (const EventBase* event : {&parser->OnHold, &parser->OnMove, &parser->OnRelease, &parser->OnForceRelease}) {
      EXPECT_EQ(event->Count(), untouched + tool.forwarded) << tool.name;
    }
    hitch->OnDisconnectedTool(item);
    item->GetObject()->SetParent(nullptr);
    EXPECT_EQ(parser->OnHold.Count(), untouched) << tool.name;
    EXPECT_EQ(parser->OnForceRelease.Count(), untouched) << tool.name;
  }
}

// Each tool's touches end with its own unhitching: another tool hitched meanwhile goes on working, and a disable of
// the hitch ends neither.
TEST(TractorSpot, UnhitchingOneToolLeavesTheOthersTouches) {
  const auto [hitch, parser] = AddTractorOnAField();
  const int untouched = parser->OnRelease.Count();
  StepSeconds(1.5f);
  const Ref<Item> sower = AddItem({.name = "Sower"}), plow = AddItem({.name = "Plow"});
  Step();
  for (const Ref<Item>& tool : {sower, plow}) {
    tool->GetObject()->SetParent(hitch->GetObject());
    hitch->OnConnectedTool(tool);
  }
  hitch->SetEnabled(false);
  hitch->SetEnabled(true);
  EXPECT_EQ(parser->OnRelease.Count(), untouched + 2);
  hitch->OnDisconnectedTool(sower);
  EXPECT_EQ(parser->OnRelease.Count(), untouched + 1);
  EXPECT_TRUE(parser->OnRelease.Has(plow.Get(), &Item::DoToolOnRelease)) << "the plough's stays";
  hitch->OnDisconnectedTool(plow);
  EXPECT_EQ(parser->OnRelease.Count(), untouched);
}

// The tractor's hold works the plough it pulls through the plough's own passes: the pot under it is dug once its time
// has passed, and a release ends that hold.
TEST(TractorSpot, TheTractorsHoldDigsWithThePloughItPulls) {
  test::AddCamera();
  test::AddObjects("{name: Package, ResourcePackageGeneral: {}}");
  const auto [hitch, parser] = AddTractorOnAField();
  test::AddObjects(
      "{name: Garden, CollisionArea: {}, ComponentContainer: {DepthSorting: {SortingType: Base, SortArea: .}}, "
      "children: [{name: Pot, CollisionArea: {}, TouchInputParser: {}, children: [{name: Hole, BoxCollider: {}, "
      "CollisionArea: {}, Container: {Owner: .., ContainerArea: .}}], CropGrower: {TouchParser: ., GrowContainer: "
      "./Hole, Tappable: {Enabled: true, TouchParser: .}}}]}");
  const Ref<Item> plow = AddItem({.name = "Plow",
                                  .item = "DiggerComponent: {Enabled: true, TapTime: 1, TapperArea: ., "
                                          "PreTapParticles: [./Waiting]}",
                                  .children = "{name: Waiting, ParticleSystem: {PlayOnAwake: false}}"});
  StepSeconds(1.5f);
  plow->GetObject()->SetParent(hitch->GetObject());
  hitch->OnConnectedTool(plow);
  const Ref<CropGrower> pot = test::ComponentAt<CropGrower>("Garden/Pot");
  const bool before = pot->Tappable.IsOn();
  const auto hold = [&](float seconds) {
    for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
      parser->OnHold(VTouch(), true);
      Step();
    }
  };
  hold(1.2f);
  EXPECT_NE(pot->Tappable.IsOn(), before);
  parser->OnRelease(VTouch(), true);
  hold(1.2f);
  EXPECT_EQ(pot->Tappable.IsOn(), before) << "a new hold digs it again";
}

}  // namespace
}  // namespace kivo
