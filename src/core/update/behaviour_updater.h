#pragma once

#include "core/update/counted_behaviour.h"

namespace kivo {

/// Gives the world's objects their turn in every frame. They add themselves when enabled and leave when disabled:
/// `BehaviourUpdater::UpdateBehaviours.Add(this)`.
class BehaviourUpdater : public Behaviour {
 public:
  static inline List<Ref<CountedBehaviour>> UpdateBehaviours;
  static inline List<Ref<CountedBehaviour>> LateUpdateBehaviours;
  static inline List<Ref<CountedBehaviour>> FixedUpdateBehaviours;

 private:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
};

}  // namespace kivo
