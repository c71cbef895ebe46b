/*
 * Ends counted routines in each way listed in a table and checks that the shared total follows.
 * Each pass starts two on a fresh behaviour, ends one or both and stops the rest, so the next pass
 * begins at zero.
 */
#include "core/update/counted_behaviour.h"

#include "engine/scene/routine.h"
#include "support/scene_fixture.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::Step;

Routine Forever() {
  while (true) co_await NextFrame();
}

Routine OneFrame() { co_await NextFrame(); }

// A scene change waits for the counted routines, so one that is over must leave the count however it ended.
TEST(CountedBehaviour, ARoutineLeavesTheCountHoweverItEnds) {
  // The total is static, so a count left by earlier tests would carry over.
  CountedBehaviour::SetTotalCoroutineCount(0);
  const auto ways = std::to_array<std::pair<const char*, void (*)(const Ref<CountedBehaviour>&, const Routine&)>>({
      {"ran out", [](const Ref<CountedBehaviour>&, const Routine&) { Step(2); }},
      {"plain stop", [](const Ref<CountedBehaviour>&, const Routine& r) { r.Stop(); }},
      {"stop of all", [](const Ref<CountedBehaviour>& b, const Routine&) { b->StopAllRoutines(); }},
      {"deactivated", [](const Ref<CountedBehaviour>& b, const Routine&) { b->GetObject()->SetActive(false); }},
      {"destroyed",
       [](const Ref<CountedBehaviour>& b, const Routine&) {
         Destroy(b->GetObject());
         Step();
       }},
  });
  for (const auto& [how, end] : ways) {
    const auto behaviour = test::AddObjects("{name: Counter, CountedBehaviour: {}}")->GetComponent<CountedBehaviour>();
    // Only this way needs a routine that finishes by itself, within the two steps; the others must
    // interrupt one that still runs.
    const bool short_one = std::string_view(how) == "ran out";
    const Routine routine = short_one ? OneFrame() : Forever();
    behaviour->StartCountedCoroutine(routine);
    behaviour->StartCountedCoroutine(Forever());
    ASSERT_EQ(CountedBehaviour::AmountOfRunningCoroutines(), 2) << how;
    end(behaviour, routine);
    // Running out and a plain stop end just the first routine: 2 - 1 = 1. The other ways act on
    // the behaviour and end both.
    const int left = std::string_view(how) == "ran out" || std::string_view(how) == "plain stop" ? 1 : 0;
    EXPECT_EQ(CountedBehaviour::AmountOfRunningCoroutines(), left) << how;
    // The reference is empty once its object is destroyed.
    if (behaviour) EXPECT_EQ(behaviour->CCRs.Count(), left) << how;
    if (behaviour) behaviour->StopCountedCoroutines();
    EXPECT_EQ(CountedBehaviour::AmountOfRunningCoroutines(), 0) << how;
  }
}

}  // namespace
}  // namespace kivo
