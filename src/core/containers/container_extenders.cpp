/*
 * Adjusts containers through three independent behaviours. Two subscribe in OnEnable to a
 * container's events: one switches another item's StepTappable, the other restarts a change of
 * scale that Update then carries out. The third shuts a container in Start and opens it again
 * through a delayed routine after the first touch that Update sees.
 */
#include "core/containers/container_extenders.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(ContainerExtender, Behaviour, MoveParticlesTo, stepTabbableToDisableWhenHasContent);
REGISTER_COMPONENT(HideContainerContentsWithLid, Behaviour, activationContainer, affectedObject, time);
REGISTER_STATE(HideContainerContentsWithLid, toScale, fromScale, scaleTimer);
REGISTER_COMPONENT(RotatingDispensedContainerFix, Behaviour, activationDelay);
REGISTER_STATE(RotatingDispensedContainerFix, containerIsActive);

namespace {

constexpr Vector3 kShrunk{0.01f, 0.01f, 0.01f};

}  // namespace

// ContainerExtender

void ContainerExtender::Awake() {
  thisContainer = GetComponent<Container>();
  // The container's own setting is overwritten even when this one was left at None.
  if (thisContainer) thisContainer->MoveParticlesTo = MoveParticlesTo;
}

void ContainerExtender::OnEnable() {
  // Relies on Awake having looked up the container.
  if (!stepTabbableToDisableWhenHasContent || !thisContainer) return;
  Subscribed.To(thisContainer->DepthSorting.OnAttachPost, this, &ContainerExtender::DisableStepTappable);
  Subscribed.To(thisContainer->DepthSorting.OnDetachPre, this, &ContainerExtender::EnableStepTappable);
}

void ContainerExtender::DisableStepTappable(Ref<ComponentContainer> /*arrival*/) {
  if (stepTabbableToDisableWhenHasContent) stepTabbableToDisableWhenHasContent->StepTappable.MyEnabled = false;
}

void ContainerExtender::EnableStepTappable(Ref<ComponentContainer> /*leaver*/) {
  if (stepTabbableToDisableWhenHasContent) stepTabbableToDisableWhenHasContent->StepTappable.MyEnabled = true;
}

// HideContainerContentsWithLid

void HideContainerContentsWithLid::OnEnable() {
  if (!activationContainer) return;
  Subscribed.To(activationContainer->OnObjectLandedOnThis, this, &HideContainerContentsWithLid::OnAttach);
  Subscribed.To(activationContainer->OnRemoveContent, this, &HideContainerContentsWithLid::OnDetach);
}

void HideContainerContentsWithLid::OnAttach(Ref<ComponentContainer> /*arrival*/) {
  if (!affectedObject) return;
  // Starts from the present size, so an event that arrives halfway through a change turns it round
  // without a jump.
  fromScale = affectedObject->LocalScale();
  toScale = kShrunk;
  scaleTimer = 0;
}

void HideContainerContentsWithLid::OnDetach(Ref<ComponentContainer> /*leaver*/) {
  if (!affectedObject) return;
  fromScale = affectedObject->LocalScale();
  toScale = Vector3::One();
  scaleTimer = 0;
}

void HideContainerContentsWithLid::Update() {
  if (scaleTimer >= 1 || !affectedObject) return;
  // With time at 0.125 a frame of 0.025 s adds 0.2, so a change takes five frames. Min is needed
  // because LerpUnclamped would overshoot the target.
  scaleTimer = Min(1.0f, scaleTimer + Time::Delta() / time);
  const Vector3 scale = LerpUnclamped(fromScale, toScale, scaleTimer);
  // Only x and y follow the change; z keeps whatever it is now.
  affectedObject->SetLocalScale({scale.x, scale.y, affectedObject->LocalScale().z});
}

// RotatingDispensedContainerFix

void RotatingDispensedContainerFix::Start() {
  // Inactive children count too, so a container that is already shut can still be found and opened
  // later.
  container = GetComponentInChildren<Container>(Inactive::Include);
  item = GetComponent<Item>();
  // A thing taken before, brought back by a load, keeps its inside open: shutting it would hide what lies in it.
  if (item && item->DispensedComponent.touchedOnce) {
    containerIsActive = true;
    return;
  }
  // The flag stays false whether or not this shuts the container, so the first touch starts the
  // routine in both cases.
  if (container && container->GetObject()->ChildCount() == 1) container->GetObject()->SetActive(false);
}

void RotatingDispensedContainerFix::Update() {
  if (containerIsActive || !item || !item->IsBeingTouched()) return;
  // Set before the delay has passed, or each further frame of the same touch would start another
  // routine.
  containerIsActive = true;
  StartRoutine(ActivateLater());
}

Routine RotatingDispensedContainerFix::ActivateLater() {
  co_await Seconds(activationDelay);
  if (container) container->GetObject()->SetActive(true);
}

}  // namespace kivo
