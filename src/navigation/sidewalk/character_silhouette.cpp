/*
 * Each update covers a share of the distance left to SidewalkPosition, so the figure starts fast
 * and eases in: at 0.02 seconds a frame the share is 0.1, and from 0 towards 10 it reaches 1, then
 * 1.9.
 */
#include "navigation/sidewalk/character_silhouette.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "navigation/sidewalk/sidewalk_character_floor.h"

namespace kivo {
namespace {

constexpr float kGlideRate = 5;

}  // namespace

REGISTER_COMPONENT(CharacterSilhouette, ComponentContainer);
REGISTER_STATE(CharacterSilhouette, SidewalkPosition);

void CharacterSilhouette::OnEnable() { Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this); }

void CharacterSilhouette::ManagedUpdate() {
  const Ref<GameObject> parent = GetObject()->Parent();
  // Figures without a parent or resting in the pool stay put.
  if (!parent || parent->Name().find(SideWalkCharacterFloor::SILHOUETTE_POOL_NAME) != std::string::npos) return;
  const Vector3 position = GetObject()->LocalPosition();
  GetObject()->SetLocalPosition(position.WithX(Lerp(position.x, SidewalkPosition, kGlideRate * Time::Delta())));
}

}  // namespace kivo
