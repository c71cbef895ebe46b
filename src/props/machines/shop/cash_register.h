#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "world/surfaces/surface_collider.h"

namespace kivo {

class CollisionArea;
class MeshAnimator;

/// A till that rings and opens its drawer for the money dropped on it.
class CashRegister : public ComponentContainer {
 public:
  class SerializableCashRegister;

  static inline List<Ref<CashRegister>> AllCashRegisters;

  class TappableObject TappableObject;
  SurfaceCollider Surface;
  Ref<CollisionArea> CashArea;
  /// Without a clip, the general till sound plays.
  struct AudioParameters AudioParameters;
  Ref<MeshAnimator> StatelessAnimator;

  void EatCash();
  void StatelessAnimatorReset();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  /// The till's animation goes back to its start when it has played, also when the till is disabled meanwhile.
  Subscriptions resetAfterPlay_;
};

}  // namespace kivo
