/*
 * Starts or stops a set of actions according to the step on which a stepped prop stands. The
 * watcher finds the prop on enabling, listens for its taps and compares its current frame with the
 * chosen indices. The particle action is one such action, playing or stopping its systems.
 */
#include "interactions/tappables/step_tappable_actions.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/effect_object.h"

namespace kivo {

REGISTER_COMPONENT(DoStuffOnStepTappable, Component, stepTappableObject, triggerIndices, actionObjects);
REGISTER_COMPONENT(ParticlesStepTappableAction, Component, particlesToAffect);

void DoStuffOnStepTappable::OnEnable() {
  if (stepTappableObject) {
    const Ref<GameObject> object = stepTappableObject->GetObject();
    // An effect object wins over an item when the object has both.
    if (const auto effect = object->GetComponent<EffectObject>()) {
      stepTappable = &effect->StepTappable;
    } else if (const auto item = object->GetComponent<Item>()) {
      stepTappable = &item->StepTappable;
    }
    if (stepTappable) Subscribed.To(stepTappable->OnTapped, this, &DoStuffOnStepTappable::CheckTapForAction);
  }
  // Gathered afresh, so that enabling again does not run each action twice.
  actions.clear();
  for (const Ref<GameObject>& object : actionObjects) {
    if (!object) continue;
    if (const Ref<StepTappableAction> action = object->GetComponent<StepTappableAction>()) actions.Add(action);
  }
}

// Applies the starting step without waiting for a first tap.
void DoStuffOnStepTappable::Start() { CheckTapForAction(); }

void DoStuffOnStepTappable::CheckTapForAction() {
  if (!stepTappable) return;
  // With indices 3 and 4, step 2 stops the actions and step 3 runs them. Going on to 4 runs them
  // again, so DoAction must bear being repeated.
  const bool triggered = triggerIndices.Contains(stepTappable->CurrentFrame);
  for (const Ref<StepTappableAction>& action : List<Ref<StepTappableAction>>(actions)) {
    if (!action) continue;
    if (triggered) {
      action->DoAction();
    } else {
      action->StopAction();
    }
  }
}

void ParticlesStepTappableAction::DoAction() {
  for (const Ref<ParticleSystem>& particles : particlesToAffect) {
    if (particles) particles->Play();
  }
}

void ParticlesStepTappableAction::StopAction() {
  for (const Ref<ParticleSystem>& particles : particlesToAffect) {
    if (particles) particles->Stop();
  }
}

}  // namespace kivo
