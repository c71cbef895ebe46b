#pragma once

#include "engine/scene/component.h"

namespace kivo {

class CollisionArea;
class ParticleSystem;

/// Notices the other triggers of its kind that overlap it, and sparkles while they do: the planchette on the ouija
/// board, the ice resurfacer on the rink.
class ObjectTrigger : public Component {
 public:
  enum class IDEnum { Ouija, Ice };

  /// Every enabled trigger.
  static inline List<Ref<ObjectTrigger>> AllTriggers;

  /// The same-kind triggers that touch this one; each adds and removes itself.
  List<Ref<ObjectTrigger>> CurrentTriggersTouched;
  IDEnum ID = IDEnum::Ouija;
  Ref<CollisionArea> TriggerArea;
  Ref<ParticleSystem> onTriggerParticles;

  /// Asks only the first other trigger of its kind.
  bool IsTouchingTriggerArea() const;

 protected:
  // Derived triggers run these first.
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  bool emittingParticles = false;
  bool hasParticles = false;
};

}  // namespace kivo
