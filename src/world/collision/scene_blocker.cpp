/*
 * Keeps a shared list of the blockers in the scene and tells whether the bottom edge of an area is
 * hidden behind them. A blocker enters the list through Join and covers with its active area,
 * either the default or the alternative one. Of the two static queries, one stops at the first
 * blocker found and the other collects the areas of all that cover the edge.
 */
#include "world/collision/scene_blocker.h"

#include "engine/data/register.h"
#include "world/collision/bottom_edge.h"

namespace kivo {

REGISTER_SUBCOMPONENT(SceneBlocker, KivoComponent, BlockerArea, AlternativeArea, TestType);

void SceneBlocker::Join(Subscriptions& until) {
  // Without a default area the blocker never enters the list.
  if (!BlockerArea) return;
  until.Join(SceneBlockers, this);
  ActivateDefaultArea();
}

void SceneBlocker::ActivateAlternativeArea() {
  // Without an alternative the area in use stays active.
  if (AlternativeArea) activeArea = AlternativeArea;
}

bool SceneBlocker::OverlapsWithBlocker(const BottomEdge& points) const {
  if (!activeArea) return false;
  return TestType == TestTypeEnum::Center ? points.HasMiddleIn(*activeArea) : points.HasCornerIn(*activeArea);
}

// It counts when it covers the points, stands in front of the tested depth and is not among what is excluded.
bool SceneBlocker::Blocks(const BottomEdge& points, float depthTest, const Ref<GameObject>& excludeHierarchy) const {
  // A blocker at exactly the tested depth does not count.
  if (!activeArea || depthTest <= MyTransform->Position().z) return false;
  if (excludeHierarchy && MyTransform->IsAtOrBelow(excludeHierarchy)) return false;
  return OverlapsWithBlocker(points);
}

bool SceneBlocker::DoesOverlapWithSceneBlockers(const Ref<CollisionArea>& testArea, float depthTest,
                                                const Ref<GameObject>& excludeHierarchy) {
  const BottomEdge points = BottomEdge::GetPoints(*testArea);
  return std::ranges::any_of(SceneBlockers, [&](const Ref<SceneBlocker>& blocker) {
    return blocker && blocker->Blocks(points, depthTest, excludeHierarchy);
  });
}

bool SceneBlocker::DoesOverlapWithSceneBlockers(const Ref<CollisionArea>& testArea, float depthTest,
                                                List<Ref<CollisionArea>>& covering,
                                                const Ref<GameObject>& excludeHierarchy) {
  const BottomEdge points = BottomEdge::GetPoints(*testArea);
  bool blocked = false;
  for (const Ref<SceneBlocker>& blocker : SceneBlockers) {
    if (!blocker || !blocker->Blocks(points, depthTest, excludeHierarchy)) continue;
    // Goes on after the first find because callers need the lowest bottom of all. The list is
    // added to, not cleared, so the result speaks for this call alone.
    covering.AddOnce(blocker->activeArea);
    blocked = true;
  }
  return blocked;
}

}  // namespace kivo
