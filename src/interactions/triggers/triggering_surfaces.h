#pragma once

#include "world/surfaces/world_surface.h"

namespace kivo {

class MeshAnimationAsset;
class MeshAnimator;
class SceneObject;

/// A surface that shows a prop while anything rests on it: a mat that lights up, a stand that shows its sign.
class ObjectTriggeringSurface : public WorldSurface {
 public:
  Ref<SceneObject> TriggerSceneObject;

  void AttachThing(Ref<ComponentContainer> thing) override;
  void DetachThing(Ref<ComponentContainer> thing) override;

 protected:
  void Awake() override;

 private:
  void ShowSceneObject(bool shown);
};

/// A surface whose art plays one loop while something rests on it and another while it is empty.
class AnimationTriggeringSurface : public WorldSurface {
 public:
  Ref<MeshAnimator> Animator;
  Ref<MeshAnimationAsset> HasAttachedItemAnimation;
  Ref<MeshAnimationAsset> NoAttachedItemAnimation;
  Ref<GameObject> TransformToActivate;

  void AttachThing(Ref<ComponentContainer> thing) override;
  void DetachThing(Ref<ComponentContainer> thing) override;
  void StartAnimation(const Ref<MeshAnimationAsset>& animationAsset);

 protected:
  void Awake() override;

 private:
  int attachedThingsCount = 0;
};

}  // namespace kivo
