/*
 * Carries the things attached to a surface in one of four directions, like a conveyor belt. An
 * attached thing waits out the delay in one list, then moves to the list that ManagedUpdate
 * advances each frame, and detaching takes it out of both. Things queue behind whatever is ahead
 * of them on the surface, and on arrival either go back to the loop start or stop being moved. The
 * number of them inside a trigger area is tracked along the way and reported when it changes.
 */
#include "interactions/movers/move_to_destination_animator.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <utility>

#include "core/playset_object/playset_object.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(MoveToDestinationAnimator, ComponentContainer, Velocity, DestinationTransform, Surface, Delay,
                   Direction, OnMoveSound, OnMoveAnimator, OnMoveAnimationAsset, LoopStartTransform, TriggerArea,
                   QueueGap);
REGISTER_STATE(MoveToDestinationAnimator, objectsMoving, objectsWaitingToMove, objectsInsideTriggerArea);

void MoveToDestinationAnimator::Start() {
  if (OnMoveAnimator) OnMoveAnimator->SetAnimation(OnMoveAnimationAsset);
}

void MoveToDestinationAnimator::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  if (!Surface) return;
  Subscribed.To(Surface->DepthSorting.OnAttachPost, this, &MoveToDestinationAnimator::OnAttachPost);
  Subscribed.To(Surface->DepthSorting.OnDetachPost, this, &MoveToDestinationAnimator::OnDetachPost);
}

void MoveToDestinationAnimator::OnAttachPost(Ref<ComponentContainer> attacher) {
  objectsWaitingToMove.Add(attacher);
  StartCountedCoroutine(StartMovingAfterDelay(attacher));
}

Routine MoveToDestinationAnimator::StartMovingAfterDelay(Ref<ComponentContainer> thing) {
  co_await Seconds(Delay);
  // The thing may have been detached during the delay, which takes it off the waiting list; it
  // must not start moving then.
  if (!objectsWaitingToMove.Contains(thing)) co_return Log::Warning("{}", kGoneWarning);
  if (objectsMoving.Contains(thing)) co_return Log::Warning("{}", kTwiceWarning);
  objectsWaitingToMove.Remove(thing);
  objectsMoving.Add(thing);
}

void MoveToDestinationAnimator::OnDetachPost(Ref<ComponentContainer> detacher) {
  objectsWaitingToMove.Remove(detacher);
  objectsMoving.Remove(detacher);
  objectsInsideTriggerArea.Remove(detacher);
  // Tested here as well, so a thing taken out of the area is reported at once and not on the next
  // update.
  TestTriggerCount();
}

void MoveToDestinationAnimator::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  // The belt runs and hums only while something rides on it, not while all that is on it waits in the queue.
  bool moved = false;
  // Runs backwards because entries are removed on the way, which would make a forward loop skip
  // the next one.
  for (int i = objectsMoving.Count() - 1; i >= 0; --i) {
    // A copy of the reference, so the thing can still be used below after its entry has been
    // removed.
    const Ref<ComponentContainer> thing = objectsMoving[i];
    if (!thing) {
      objectsMoving.RemoveAt(i);
      continue;
    }
    const Progress progress = Travel(thing);
    moved = moved || progress != Progress::Blocked;
    if (progress == Progress::Arrived) {
      OnObjectReachedDestination();
      if (LoopStartTransform) {
        // It stays in objectsMoving and so travels on in the next update.
        RestartFromLoopStart(thing);
      } else {
        objectsMoving.Remove(thing);
      }
    }
    // Comes after the move and any restart, so the area is tested against the new place. A thing
    // that has just left the list is tested here for the last time and keeps that result until it
    // is detached.
    UpdateTrigger(thing);
  }
  if (moved) {
    // Started only when silent, or the sound would begin again every frame.
    if (!OnMoveSound.IsPlaying) OnMoveSound.Play(0);
    if (OnMoveAnimator && !OnMoveAnimator->IsPlaying) OnMoveAnimator->Play(1.0f);
  } else {
    OnMoveSound.Stop();
    if (OnMoveAnimator) OnMoveAnimator->Stop();
  }
  TestTriggerCount();
}

namespace {

// The dot product turns a place into a distance along the belt that grows ahead in every
// direction: for a belt to the left, x = 5 gives -5 and x = 3 gives -3, which is further on.
float Along(Vector2 point, Vector2 heading) { return point.x * heading.x + point.y * heading.y; }

/// The unit vector along which a belt carries.
Vector2 Heading(MoveToDestinationAnimator::DirectionEnum direction) {
  using enum MoveToDestinationAnimator::DirectionEnum;
  switch (direction) {
    case Right: return {1, 0};
    case Left: return {-1, 0};
    case Up: return {0, 1};
    case Down: return {0, -1};
  }
  return {1, 0};
}

/// The back and the front of a thing along the heading: its ground box, or its position when it has none.
std::pair<float, float> Extent(const Ref<ComponentContainer>& thing, Vector2 heading) {
  const Ref<PlaysetObject> object = thing.As<PlaysetObject>();
  const std::array<Vector2, 4>* corners =
      object && object->GroundBox() ? object->GroundBox()->GetWorldPositions() : nullptr;
  if (!corners) {
    const float at = Along(thing->Position().XY(), heading);
    return {at, at};
  }
  // Smallest is the back and largest the front, whatever the heading: a box from x = 2 to 4 on a
  // belt to the left has its back at -4 and its front at -2.
  const auto [back, front] =
      std::ranges::minmax(*corners | std::views::transform([&](Vector2 corner) { return Along(corner, heading); }));
  return {back, front};
}

}  // namespace

float MoveToDestinationAnimator::RoomAhead(const Ref<ComponentContainer>& thing) const {
  float room = std::numeric_limits<float>::infinity();
  // A negative gap turns queueing off: the room is endless and things may pass through each other.
  if (QueueGap < 0 || !Surface) return room;
  const Vector2 heading = Heading(Direction);
  const float at = Along(thing->Position().XY(), heading);
  const float front = Extent(thing, heading).second;
  for (const Ref<ComponentContainer>& other : Surface->GetAttachedThings()) {
    // Only things strictly ahead by position count, so two that are level do not block each other.
    // All attached things are looked at, including those still waiting or already arrived.
    if (!other || other == thing || Along(other->Position().XY(), heading) <= at) continue;
    // With this front at 3, the other's back at 5 and a gap of 0.5, there is room for 1.5.
    room = std::min(room, Extent(other, heading).first - QueueGap - front);
  }
  // Things that already overlap would give a negative room; zero makes the rear one wait instead
  // of backing away.
  return std::max(room, 0.0f);
}

MoveToDestinationAnimator::Progress MoveToDestinationAnimator::Travel(const Ref<ComponentContainer>& thing) const {
  // The last step before a queue is shortened to the room left, so the thing stops exactly at the
  // gap.
  const float step = std::min(Velocity * Time::Delta(), RoomAhead(thing));
  if (step <= 0) return Progress::Blocked;
  const Vector3 at = thing->Position();
  // Without a destination the goal is the present place, so the first step already counts as
  // arriving.
  const Vector3 goal = DestinationTransform ? DestinationTransform->Position() : at;
  bool arrived = false;
  switch (Direction) {
    case DirectionEnum::Right:
      thing->SetPosition(at.WithX(at.x + step));
      // The step is not cut at the goal: from 9.9 with a step of 0.2, a goal of 10 is reached at
      // 10.1.
      arrived = at.x + step >= goal.x;
      break;
    case DirectionEnum::Left:
      thing->SetPosition(at.WithX(at.x - step));
      arrived = at.x - step <= goal.x;
      break;
    case DirectionEnum::Up:
      thing->SetPosition(at.WithY(at.y + step));
      arrived = at.y + step >= goal.y;
      break;
    case DirectionEnum::Down:
      thing->SetPosition(at.WithY(at.y - step));
      arrived = at.y - step <= goal.y;
      break;
  }
  return arrived ? Progress::Arrived : Progress::Moved;
}

void MoveToDestinationAnimator::RestartFromLoopStart(const Ref<ComponentContainer>& thing) const {
  const Vector3 at = thing->Position();
  const Vector3 start = LoopStartTransform->Position();
  const bool vertical = Direction == DirectionEnum::Up || Direction == DirectionEnum::Down;
  // Only the coordinate along the belt is reset, so a thing keeps its place across the belt from
  // one round to the next.
  thing->SetPosition(vertical ? at.WithY(start.y) : at.WithX(start.x));
}

void MoveToDestinationAnimator::UpdateTrigger(const Ref<ComponentContainer>& thing) {
  if (!TriggerArea) return;
  const Ref<PlaysetObject> object = thing.As<PlaysetObject>();
  if (!object) return;
  if (object->GroundBox() && object->GroundBox()->Touches(TriggerArea)) {
    // Runs every update while the thing is inside, so it must not be added twice or the count
    // would grow.
    objectsInsideTriggerArea.AddOnce(thing);
  } else {
    objectsInsideTriggerArea.Remove(thing);
  }
}

void MoveToDestinationAnimator::TestTriggerCount() {
  const int count = objectsInsideTriggerArea.Count();
  // Compares totals only: if one thing enters and another leaves between two tests, nothing is
  // reported.
  if (count != prevNumObjectsInsideTriggerArea) OnObjectsInsideTriggerAreaChanged(count);
  prevNumObjectsInsideTriggerArea = count;
}

}  // namespace kivo
