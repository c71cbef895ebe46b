/*
 * Finds the mesh animators and the FollowLimb of a limb and lets subclasses set frame and position
 * through them. Lookups are repeated on demand while nothing has been found.
 */
#include "characters/limbs/limb_animator.h"

#include "characters/limbs/follow_limb.h"
#include "core/util/cs_transform.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(LimbAnimator, ComponentContainer);

void LimbAnimator::Awake() {
  FindParts();
  ComponentContainer::Awake();
}

void LimbAnimator::FindParts() {
  // The search can run more than once, so old entries are dropped first.
  animators.clear();
  ComponentContainer::GetAnimatorsInHierarchyRecursively(GetObject(), animators);
  followLimb = GetComponent<FollowLimb>();
}

Ref<FollowLimb> LimbAnimator::GetFollowLimb() {
  if (!followLimb) followLimb = GetComponent<FollowLimb>();
  return followLimb;
}

Ref<MeshAnimator> LimbAnimator::GetClothingAnimator() {
  if (animators.empty()) FindParts();
  // The first animator found counts as the clothing, so the order in the hierarchy matters.
  return animators.empty() ? nullptr : animators[0];
}

void LimbAnimator::ShowFrame(int frame) {
  if (animators.empty()) FindParts();
  for (const Ref<MeshAnimator>& animator : animators) {
    if (animator) animator->Jump(frame);
  }
}

void LimbAnimator::MoveTo(Vector2 position) { CSTransform::SetLocalXAndY(GetObject(), position); }

}  // namespace kivo
