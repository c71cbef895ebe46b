#include "creator/features/character_feature_drag_drop_target.h"

#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(CharacterFeatureDragDropTarget, Behaviour, characterFeatureCategory);
REGISTER_STATE(CharacterFeatureDragDropTarget, area);

namespace {

constexpr const char* kAreaName = "DragDropHitArea";
constexpr Color kAreaColor = {1, 0.9215686f, 0.0156863f, 0.3f};

}  // namespace

void CharacterFeatureDragDropTarget::ValidateCollisionArea() {
  area = nullptr;
  for (const Ref<CollisionArea>& candidate : GetComponents<CollisionArea>()) {
    if (candidate->AreaName == kAreaName) {
      area = candidate;
      break;
    }
  }
  if (!area) {
    area = GetObject()->AddComponent<CollisionArea>();
    area->AreaName = kAreaName;
    area->AreaColor = kAreaColor;
  }
  if (const auto category = ParseEnum<CharacterFeatureCategoryEnum>(GetObject()->Name())) {
    characterFeatureCategory = *category;
  }
}

bool CharacterFeatureDragDropTarget::TryGetHitTargets(Vector2 position,
                                                      List<Ref<CharacterFeatureDragDropTarget>>& hitTargets) {
  hitTargets = {};
  const Vector3 point = {position.x, position.y, 0};
  for (const Ref<CharacterFeatureDragDropTarget>& target : targetsInScene) {
    if (target && target->area && target->area->Contains(point)) hitTargets.Add(target);
  }
  if (hitTargets.Count() > 1) {
    const auto distance = [&](const Ref<CharacterFeatureDragDropTarget>& target) {
      const Vector2 offset = target->area->GetWorldCenter() - position;
      return offset.x * offset.x + offset.y * offset.y;
    };
    hitTargets.Sort([&](const auto& a, const auto& b) { return distance(a) < distance(b); });
  }
  return !hitTargets.empty();
}

}  // namespace kivo
