#pragma once

#include "world/surfaces/world_surface.h"

namespace kivo {

class EffectObject;
class MeshAnimator;

/// A surface whose prop can only be tapped while someone is on it.
class SurfaceReceiveCharacterExtender : public WorldSurface {
 public:
  Ref<EffectObject> objectToActivate;
  PlayRandomClip onReceivedSound;

  void AttachThing(Ref<ComponentContainer> thing) override;
  void DetachThing(Ref<ComponentContainer> thing) override;
  /// Keeps the prop from showing its switching off when nobody is here.
  void TurnedOffIntercept();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void SetPropAwake(bool awake) const;

  Ref<MeshAnimator> animator;
};

}  // namespace kivo
