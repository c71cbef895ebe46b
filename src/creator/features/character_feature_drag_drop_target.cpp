#include "creator/features/character_feature_drag_drop_target.h"

#include "core/util/extensions.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(CharacterFeatureDragDropTarget, Behaviour, characterFeatureCategory);
REGISTER_STATE(CharacterFeatureDragDropTarget, area, areaMatchesBounds);

namespace {

constexpr const char* kAreaName = "DragDropHitArea";
constexpr Color kAreaColor = {1, 0.9215686f, 0.0156863f, 0.3f};

}  // namespace

void CharacterFeatureDragDropTarget::ValidateCollisionArea() {
  area = nullptr;
  // Each target of an object has an area of its own: a head takes hats, masks and heads, each over its own box.
  List<Ref<CollisionArea>> taken;
  for (const Ref<CharacterFeatureDragDropTarget>& other : GetComponents<CharacterFeatureDragDropTarget>()) {
    if (other.Get() != this && other->area) taken.Add(other->area);
  }
  for (const Ref<CollisionArea>& candidate : GetComponents<CollisionArea>()) {
    if (candidate->AreaName == kAreaName && !taken.Contains(candidate)) {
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

void CharacterFeatureDragDropTarget::MatchAreaToBounds() {
  const Bounds bounds = RecursiveAdditions::TotalBounds(GetObject(), false, true);
  // Nothing shown yet keeps the box it has.
  if (!area || (bounds.size.x <= 0 && bounds.size.y <= 0)) return;
  area->SetSizeToBounds(bounds);
  // A mirrored part (the right limbs) measures a negative size: the same box, turned the right way round.
  Rectangle& box = area->BoxTestRect;
  if (box.Size.x < 0) box.BlPos.x += box.Size.x, box.Size.x = -box.Size.x;
  if (box.Size.y < 0) box.BlPos.y += box.Size.y, box.Size.y = -box.Size.y;
}

bool CharacterFeatureDragDropTarget::TryGetHitTargets(Vector2 position,
                                                      List<Ref<CharacterFeatureDragDropTarget>>& hitTargets) {
  hitTargets = {};
  const Vector3 point = {position.x, position.y, 0};
  for (const Ref<CharacterFeatureDragDropTarget>& target : targetsInScene) {
    if (target && target->areaMatchesBounds) target->MatchAreaToBounds();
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
