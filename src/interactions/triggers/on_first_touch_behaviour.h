#pragma once

#include "core/objects/kivo_component.h"

namespace kivo {

class MeshAnimator;
class ParticleSystem;
class PlaysetObject;
class Renderer;

/// What happens only the first time that a thing is touched: a wrapper comes off, with a puff.
class OnFirstTouchBehaviour : public KivoComponent {
 public:
  Ref<GameObject> HideAfterFirstTouch;
  Ref<MeshAnimator> OnTouchAnimator;
  /// A template.
  Ref<ParticleSystem> TriggerParticles;
  bool SetCombinableTrue = false;
  /// Switching the owner on counts as the first touch too.
  bool ignoreDraggableRequirement = false;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerStart() override;
  void OnTouch();

 private:
  void SetCombinable(bool combinable);

  Ref<PlaysetObject> owner;
  Ref<Renderer> hideAfterFirstTouchRenderer;
};

}  // namespace kivo
