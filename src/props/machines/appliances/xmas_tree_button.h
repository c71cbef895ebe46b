#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class MeshAnimator;

/// The switch of a decorated tree: once the tree has shaken itself awake, its baubles, glow and lights follow the
/// switch.
class XmasTreeButton : public Behaviour {
 public:
  Ref<EffectObject> buttonObject;
  Ref<MeshAnimator> treeAnimator;
  Ref<MeshAnimator> decorationsAnimator;
  Ref<MeshAnimator> glowAnimator;
  List<Ref<GameObject>> lightsObjects;
  Ref<EffectObject> treeObject;

  void AnimationComplete();
  void TurnedOffButton(bool silently, bool remotely);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void SetTreeOn(bool on);
};

}  // namespace kivo
