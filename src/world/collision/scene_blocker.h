#pragma once

#include "core/objects/kivo_component.h"

namespace kivo {

class CollisionArea;

/// A piece of scenery that nothing may be put down behind, where it would be lost from sight.
class SceneBlocker : public KivoComponent {
 public:
  enum class TestTypeEnum { Center, Corners };

  /// Without it the blocker never blocks.
  Ref<CollisionArea> BlockerArea;
  Ref<CollisionArea> AlternativeArea;
  TestTypeEnum TestType = TestTypeEnum::Center;

  static inline List<Ref<SceneBlocker>> SceneBlockers;

  /// Among the scene's blockers, with the default area, while its owner is enabled.
  void OnOwnerEnable() override { Join(Subscribed); }
  /// For a blocker that stands with its holder's own state rather than its container's, or on another object: among
  /// them until `until` ends, the holder's own `Subscribed`.
  void Join(Subscriptions& until);

  void ActivateDefaultArea() { activeArea = BlockerArea; }
  void ActivateAlternativeArea();

  /// Whether a blocker in front of `depthTest` covers the bottom of the area.
  static bool DoesOverlapWithSceneBlockers(const Ref<CollisionArea>& testArea, float depthTest,
                                           const Ref<GameObject>& excludeHierarchy = nullptr);
  /// The same, collecting the areas of all that do.
  static bool DoesOverlapWithSceneBlockers(const Ref<CollisionArea>& testArea, float depthTest,
                                           List<Ref<CollisionArea>>& covering,
                                           const Ref<GameObject>& excludeHierarchy = nullptr);

  /// Whether the active area covers the points of a tested area: its bottom middle, or with `Corners` either end
  /// of its bottom.
  bool OverlapsWithBlocker(const struct BottomEdge& points) const;

 private:
  bool Blocks(const BottomEdge& points, float depthTest, const Ref<GameObject>& excludeHierarchy) const;

  Ref<CollisionArea> activeArea;
};

}  // namespace kivo
