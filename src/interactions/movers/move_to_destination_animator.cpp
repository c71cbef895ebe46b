#include "interactions/movers/move_to_destination_animator.h"

#include "core/playset_object/playset_object.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(MoveToDestinationAnimator, ComponentContainer, Velocity, DestinationTransform, Surface, Delay,
                   Direction, OnMoveSound, OnMoveAnimator, OnMoveAnimationAsset, LoopStartTransform, TriggerArea);
REGISTER_STATE(MoveToDestinationAnimator, objectsMoving, objectsWaitingToMove, objectsInsideTriggerArea);

void MoveToDestinationAnimator::Start() {
  ComponentContainer::Start();
  if (OnMoveAnimator) OnMoveAnimator->SetAnimation(OnMoveAnimationAsset);
}

void MoveToDestinationAnimator::OnEnable() {
  ComponentContainer::OnEnable();
  BehaviourUpdater::UpdateBehaviours.AddOnce(this);
  if (!Surface) return;
  Subscribed.To(Surface->DepthSorting.OnAttachPost, this, &MoveToDestinationAnimator::OnAttachPost);
  Subscribed.To(Surface->DepthSorting.OnDetachPost, this, &MoveToDestinationAnimator::OnDetachPost);
}

void MoveToDestinationAnimator::OnDisable() {
  ComponentContainer::OnDisable();
  BehaviourUpdater::UpdateBehaviours.Remove(this);
}

void MoveToDestinationAnimator::OnAttachPost(Ref<ComponentContainer> attacher) {
  objectsWaitingToMove.Add(attacher);
  StartCountedCoroutine(StartMovingAfterDelay(attacher));
}

Routine MoveToDestinationAnimator::StartMovingAfterDelay(Ref<ComponentContainer> thing) {
  co_await Seconds(Delay);
  if (!objectsWaitingToMove.Contains(thing)) co_return Log::Warning("{}", kGoneWarning);
  if (objectsMoving.Contains(thing)) co_return Log::Warning("{}", kTwiceWarning);
  objectsWaitingToMove.Remove(thing);
  objectsMoving.Add(thing);
}

void MoveToDestinationAnimator::OnDetachPost(Ref<ComponentContainer> detacher) {
  objectsWaitingToMove.Remove(detacher);
  objectsMoving.Remove(detacher);
  objectsInsideTriggerArea.Remove(detacher);
  TestTriggerCount();
}

void MoveToDestinationAnimator::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  if (objectsMoving.empty()) {
    OnMoveSound.Stop();
    if (OnMoveAnimator) OnMoveAnimator->Stop();
    return;
  }
  if (!OnMoveSound.IsPlaying) OnMoveSound.Play(0);
  if (OnMoveAnimator && !OnMoveAnimator->IsPlaying) OnMoveAnimator->Play(1.0f);
  for (int i = objectsMoving.Count() - 1; i >= 0; --i) {
    const Ref<ComponentContainer> thing = objectsMoving[i];
    if (!thing) {
      objectsMoving.RemoveAt(i);
      continue;
    }
    if (Travel(thing)) {
      OnObjectReachedDestination();
      if (LoopStartTransform) {
        RestartFromLoopStart(thing);
      } else {
        objectsMoving.Remove(thing);
      }
    }
    UpdateTrigger(thing);
  }
  TestTriggerCount();
}

bool MoveToDestinationAnimator::Travel(const Ref<ComponentContainer>& thing) const {
  const float step = Velocity * Time::Delta();
  const Vector3 at = thing->Position();
  const Vector3 goal = DestinationTransform ? DestinationTransform->Position() : at;
  switch (Direction) {
    case DirectionEnum::Right: thing->SetPosition(at.WithX(at.x + step)); return at.x + step >= goal.x;
    case DirectionEnum::Left: thing->SetPosition(at.WithX(at.x - step)); return at.x - step <= goal.x;
    case DirectionEnum::Up: thing->SetPosition(at.WithY(at.y + step)); return at.y + step >= goal.y;
    case DirectionEnum::Down: thing->SetPosition(at.WithY(at.y - step)); return at.y - step <= goal.y;
  }
  return false;
}

void MoveToDestinationAnimator::RestartFromLoopStart(const Ref<ComponentContainer>& thing) const {
  const Vector3 at = thing->Position();
  const Vector3 start = LoopStartTransform->Position();
  const bool vertical = Direction == DirectionEnum::Up || Direction == DirectionEnum::Down;
  thing->SetPosition(vertical ? at.WithY(start.y) : at.WithX(start.x));
}

void MoveToDestinationAnimator::UpdateTrigger(const Ref<ComponentContainer>& thing) {
  if (!TriggerArea) return;
  const Ref<PlaysetObject> object = thing.As<PlaysetObject>();
  if (!object) return;
  if (object->GroundBox() && object->GroundBox()->Touches(TriggerArea)) {
    objectsInsideTriggerArea.AddOnce(thing);
  } else {
    objectsInsideTriggerArea.Remove(thing);
  }
}

void MoveToDestinationAnimator::TestTriggerCount() {
  const int count = objectsInsideTriggerArea.Count();
  if (count != prevNumObjectsInsideTriggerArea) OnObjectsInsideTriggerAreaChanged(count);
  prevNumObjectsInsideTriggerArea = count;
}

}  // namespace kivo
