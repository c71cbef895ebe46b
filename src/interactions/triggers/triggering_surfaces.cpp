/*
 * Two surfaces that react to having things on them: one shows or hides a scene object, the other
 * changes its looping animation and can activate an object as well. Both extend the attach and
 * detach steps of WorldSurface and call the base first. The first asks the base what is still
 * attached, while the second keeps its own count.
 */
#include "interactions/triggers/triggering_surfaces.h"

#include "engine/data/register.h"
#include "interactions/tappables/scene_object.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(ObjectTriggeringSurface, WorldSurface, TriggerSceneObject);
REGISTER_COMPONENT(AnimationTriggeringSurface, WorldSurface, Animator, HasAttachedItemAnimation,
                   NoAttachedItemAnimation, TransformToActivate);
REGISTER_STATE(AnimationTriggeringSurface, attachedThingsCount);

void ObjectTriggeringSurface::Awake() {
  WorldSurface::Awake();
  ShowSceneObject(false);
}

void ObjectTriggeringSurface::AttachThing(Ref<ComponentContainer> thing) {
  WorldSurface::AttachThing(thing);
  ShowSceneObject(true);
}

void ObjectTriggeringSurface::DetachThing(Ref<ComponentContainer> thing) {
  WorldSurface::DetachThing(thing);
  // Shown while anything at all rests here.
  if (GetAttachedThings().empty()) ShowSceneObject(false);
}

void ObjectTriggeringSurface::ShowSceneObject(bool shown) {
  if (TriggerSceneObject) TriggerSceneObject->GetObject()->SetActive(shown);
}

void AnimationTriggeringSurface::Awake() {
  if (Animator) Animator->SetAnimation(NoAttachedItemAnimation);
  // The empty state is set up before the base wakes, so that things attached from then on count
  // from 0.
  attachedThingsCount = 0;
  if (TransformToActivate) TransformToActivate->SetActive(false);
  WorldSurface::Awake();
}

void AnimationTriggeringSurface::AttachThing(Ref<ComponentContainer> thing) {
  WorldSurface::AttachThing(thing);
  // Runs for each arrival, so a second thing starts the loop over from its first frame.
  StartAnimation(HasAttachedItemAnimation);
  if (TransformToActivate) TransformToActivate->SetActive(true);
  ++attachedThingsCount;
}

void AnimationTriggeringSurface::DetachThing(Ref<ComponentContainer> thing) {
  WorldSurface::DetachThing(thing);
  // With two things attached, the first to leave brings the count to 1 and changes nothing; the
  // second brings it to 0 and the empty loop begins.
  if (--attachedThingsCount > 0) return;
  StartAnimation(NoAttachedItemAnimation);
  if (TransformToActivate) TransformToActivate->SetActive(false);
}

void AnimationTriggeringSurface::StartAnimation(const Ref<MeshAnimationAsset>& animationAsset) {
  if (!Animator) return;
  Animator->SetAnimation(animationAsset);
  Animator->Jump(0);
  Animator->SetLoop(MeshAnimator::kEndless);
  Animator->Play(1.0f);
}

}  // namespace kivo
