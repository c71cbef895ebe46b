#include <gtest/gtest.h>

#include <algorithm>

#include "core/items/test_items.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "support/scene_fixture.h"
#include "world/ice/ice_surface.h"
#include "world/liquids/liquid_container.h"

namespace kivo {

/// Joins the updater's lists as it is enabled, each twice over, and a list of the living for as long as it lives; it
/// leaves none of them by hand.
class JoiningProbe : public CountedBehaviour {
 public:
  static inline List<Ref<JoiningProbe>> Living;
  static inline List<std::string> Heard;

  void ManagedUpdate() override { Heard.Add(Name()); }

 protected:
  void Awake() override { Subscribed.JoinForLife(Living, this); }
  void OnEnable() override {
    for (int twice = 0; twice < 2; ++twice) {
      Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
      Subscribed.Join(BehaviourUpdater::LateUpdateBehaviours, this);
    }
  }
};

REGISTER_COMPONENT(JoiningProbe, CountedBehaviour);

namespace {

List<std::string> UpdatedInOneStep() {
  JoiningProbe::Heard.clear();
  test::Step();
  return JoiningProbe::Heard;
}

// What joins as it is enabled stands in once, leaves when it is disabled and joins at the end again; what joins for
// its life stays while it is off and leaves when it is destroyed.
TEST(JoinedLists, AThingLeavesItsListsWhenDisabledOrDestroyedAndStandsInEachOnce) {
  test::AddObjects(R"(
- {name: Updater, BehaviourUpdater: {}}
- {name: A, JoiningProbe: {}}
- {name: B, JoiningProbe: {}}
)");
  const Ref<JoiningProbe> a = test::ComponentAt<JoiningProbe>("A");
  const Ref<JoiningProbe> b = test::ComponentAt<JoiningProbe>("B");
  EXPECT_EQ(BehaviourUpdater::UpdateBehaviours.Count(), 2);
  EXPECT_EQ(BehaviourUpdater::LateUpdateBehaviours.Count(), 2);
  EXPECT_EQ(UpdatedInOneStep(), (List<std::string>{"A", "B"}));

  a->SetEnabled(false);
  EXPECT_FALSE(BehaviourUpdater::UpdateBehaviours.Contains(a));
  EXPECT_FALSE(BehaviourUpdater::LateUpdateBehaviours.Contains(a));
  EXPECT_EQ(JoiningProbe::Living.Count(), 2) << "off, but alive";
  a->SetEnabled(true);
  EXPECT_EQ(UpdatedInOneStep(), (List<std::string>{"B", "A"})) << "in the order of joining";

  b->GetObject()->SetActive(false);
  EXPECT_EQ(UpdatedInOneStep(), (List<std::string>{"A"}));
  DestroyImmediate(b->GetObject());
  EXPECT_EQ(JoiningProbe::Living, (List<Ref<JoiningProbe>>{a}));
  DestroyImmediate(a->GetObject());
  EXPECT_EQ(BehaviourUpdater::UpdateBehaviours.Count(), 0);
  EXPECT_EQ(BehaviourUpdater::LateUpdateBehaviours.Count(), 0);
  EXPECT_TRUE(JoiningProbe::Living.empty());
}

// An item stands once in each of the scene's lists of things while it is on, however often it comes back, and in none
// once it is off or gone.
TEST(JoinedLists, AnItemStandsOnceInTheScenesListsWhileItIsOn) {
  const int turns = BehaviourUpdater::UpdateBehaviours.Count();
  const int late_turns = BehaviourUpdater::LateUpdateBehaviours.Count();
  const Ref<Item> item = test::AddItem({.item = "canBePushedOnIce: true, canPushOnIce: true"});
  const Ref<PlaysetObject> thing = item;
  const auto standing = [&] {
    return List<long>{
        std::ranges::count(Item::AllItemsInScene, item), std::ranges::count(IceSurface::PushableObjects, thing),
        std::ranges::count(IceSurface::PusherObjects, thing), BehaviourUpdater::UpdateBehaviours.Count() - turns,
        BehaviourUpdater::LateUpdateBehaviours.Count() - late_turns};
  };
  const List<long> once{1, 1, 1, 1, 1};
  const List<long> none{0, 0, 0, 0, 0};
  EXPECT_EQ(standing(), once);
  for (int again = 0; again < 2; ++again) {
    item->GetObject()->SetActive(false);
    EXPECT_EQ(standing(), none);
    item->GetObject()->SetActive(true);
    EXPECT_EQ(standing(), once);
  }
  DestroyImmediate(item->GetObject());
  EXPECT_EQ(standing(), none);
}

struct PartCase {
  std::string_view item;
  KivoComponent& (*part)(Item&);
  long (*standing)(Item&);
};

// A part of a thing that is switched off by hand while the thing is on leaves its list all the same when the thing
// goes, and stands in it once when both come back.
TEST(JoinedLists, APartSwitchedOffMeanwhileLeavesItsListWithItsThing) {
  const PartCase cases[] = {
      {"Combine: {Enabled: true, CombineArea: .}", [](Item& item) -> KivoComponent& { return item.Combine; },
       [](Item& item) { return std::ranges::count(Combineable::AllCombineables, Ref<Combineable>(&item.Combine)); }},
      {"LiquidHolder: {Enabled: true}", [](Item& item) -> KivoComponent& { return item.LiquidHolder; },
       [](Item& item) {
         return std::ranges::count(LiquidContainer::LiquidContainers, Ref<LiquidContainer>(&item.LiquidHolder));
       }},
  };
  for (const PartCase& each : cases) {
    SCOPED_TRACE(each.item);
    const Ref<Item> item = test::AddItem({.item = each.item});
    EXPECT_EQ(each.standing(*item), 1);
    each.part(*item).Enabled = false;
    item->GetObject()->SetActive(false);
    EXPECT_EQ(each.standing(*item), 0);
    each.part(*item).Enabled = true;
    item->GetObject()->SetActive(true);
    EXPECT_EQ(each.standing(*item), 1);
    each.part(*item).Enabled = false;
    DestroyImmediate(item->GetObject());
    EXPECT_TRUE(Combineable::AllCombineables.empty());
    EXPECT_TRUE(LiquidContainer::LiquidContainers.empty());
  }
}

}  // namespace
}  // namespace kivo
