#pragma once

#include "engine/scene/component.h"
#include "interactions/tappables/step_tappable_action.h"

namespace kivo {

class ComponentContainer;
class ParticleSystem;
class StepTappableObject;

/// Runs actions while a stepped prop stands on chosen steps: steam at the hottest settings of a dial.
class DoStuffOnStepTappable : public Component {
 public:
  /// Its object carries the stepped prop: an effect object or an item.
  Ref<ComponentContainer> stepTappableObject;
  List<int> triggerIndices;
  List<Ref<GameObject>> actionObjects;

  void CheckTapForAction();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  List<Ref<StepTappableAction>> actions;
  Ref<StepTappableObject> stepTappable;
};

/// Particles that play while their prop stands on certain steps.
class ParticlesStepTappableAction : public Component, public StepTappableAction {
 public:
  List<Ref<ParticleSystem>> particlesToAffect;

  void DoAction() override;
  void StopAction() override;
};

}  // namespace kivo
