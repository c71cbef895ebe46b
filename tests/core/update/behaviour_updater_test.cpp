/*
 * Checks how the updater walks its list within a frame, using a probe that records its name and
 * which of two entry points was called. The probe copies the loaded RunsParts into
 * RunsPartsInUpdate in Awake, before OnEnable adds it to the list, because the way of calling is
 * noted on joining.
 */
#include "core/update/behaviour_updater.h"

#include <gtest/gtest.h>

#include "engine/data/register.h"
#include "support/scene_fixture.h"

namespace kivo {

/// Notes how the updater called it.
class UpdateProbe : public CountedBehaviour {
 public:
  static inline List<std::string> Heard;
  bool RunsParts = false;
  Ref<UpdateProbe> JoinsDuringUpdate;

  void ManagedUpdate() override {
    Heard.Add(Name() + " alone");
    // The exchange empties the field as it hands the probe over, so the late one is added once and
    // not again in every later frame.
    if (JoinsDuringUpdate) BehaviourUpdater::UpdateBehaviours.Add(std::exchange(JoinsDuringUpdate, nullptr));
  }
  void RunManagedUpdate() override { Heard.Add(Name() + " with its parts"); }

 protected:
  void Awake() override { RunsPartsInUpdate = RunsParts; }
  void OnEnable() override { BehaviourUpdater::UpdateBehaviours.Add(this); }
  void OnDisable() override { BehaviourUpdater::UpdateBehaviours.Remove(this); }
};

REGISTER_COMPONENT(UpdateProbe, CountedBehaviour, RunsParts);

namespace {

// The way a behaviour is called is noted when it joins; the walk calls the one that joins meanwhile in the same frame
// and drops the destroyed.
TEST(BehaviourUpdater, CallsEachTheWayItJoinedAndKeepsTheListLive) {
  test::AddObjects(R"(
- {name: Updater, BehaviourUpdater: {}}
- {name: Plain, UpdateProbe: {}}
- {name: Container, UpdateProbe: {RunsParts: true}}
- {name: Late, active: false, UpdateProbe: {}}
)");
  const Ref<UpdateProbe> plain = test::ComponentAt<UpdateProbe>("Plain");
  const Ref<UpdateProbe> late = test::ComponentAt<UpdateProbe>("Late");
  late->GetObject()->SetActive(true);
  // Activation made Late add itself. Taking it off by hand leaves it enabled but unlisted, so that
  // Plain can add it in the middle of the walk.
  BehaviourUpdater::UpdateBehaviours.Remove(late);
  plain->JoinsDuringUpdate = late;
  UpdateProbe::Heard.clear();
  test::Step();
  EXPECT_EQ(UpdateProbe::Heard, (List<std::string>{"Plain alone", "Container with its parts", "Late alone"}));

  DestroyImmediate(plain->GetObject());
  UpdateProbe::Heard.clear();
  test::Step();
  EXPECT_EQ(UpdateProbe::Heard, (List<std::string>{"Container with its parts", "Late alone"}));
  EXPECT_EQ(BehaviourUpdater::UpdateBehaviours.Count(), 2);
}

}  // namespace
}  // namespace kivo
