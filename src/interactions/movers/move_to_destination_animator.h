#pragma once

#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;
class MeshAnimationAsset;
class MeshAnimator;
class WorldSurface;

/// A conveyor belt: what is put on it waits a moment, then rides along at a steady speed to its end, or round again.
/// With a queue gap, each thing stops that far behind the one ahead of it on the belt and rides on once that has gone.
class MoveToDestinationAnimator : public ComponentContainer {
 public:
  enum class DirectionEnum { Right, Left, Up, Down };

  static constexpr const char* kGoneWarning =
      "Object to start moving is not in list any more, probably was removed before delay finished";
  static constexpr const char* kTwiceWarning =
      "Item already in move to destination animator, cannot add it multiple times";

  /// World units a second.
  float Velocity = 1;
  Ref<GameObject> DestinationTransform;
  Ref<WorldSurface> Surface;
  /// Seconds that a thing waits after it was put down.
  float Delay = 0.5f;
  DirectionEnum Direction = DirectionEnum::Right;
  PlaySoundLoop OnMoveSound;
  Ref<MeshAnimator> OnMoveAnimator;
  Ref<MeshAnimationAsset> OnMoveAnimationAsset;
  /// Things that arrive start again from here.
  Ref<GameObject> LoopStartTransform;
  Event<> OnObjectReachedDestination;
  Ref<CollisionArea> TriggerArea;
  /// World units left between a thing and the one ahead; below 0, things ride through each other.
  float QueueGap = -1;

  void OnAttachPost(Ref<ComponentContainer> attacher);
  void OnDetachPost(Ref<ComponentContainer> detacher);
  void ManagedUpdate() override;
  /// For scanners and the like: how many riding things are inside the trigger area.
  virtual void OnObjectsInsideTriggerAreaChanged(int numOfObjects) {}

  const List<Ref<ComponentContainer>>& Moving() const { return objectsMoving; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  Routine StartMovingAfterDelay(Ref<ComponentContainer> thing);
  enum class Progress { Blocked, Moved, Arrived };
  /// Moves along the direction, no further than the queue lets it.
  Progress Travel(const Ref<ComponentContainer>& thing) const;
  /// How far the thing may go before it comes within the queue gap of the nearest thing ahead on the surface.
  float RoomAhead(const Ref<ComponentContainer>& thing) const;
  void RestartFromLoopStart(const Ref<ComponentContainer>& thing) const;
  void UpdateTrigger(const Ref<ComponentContainer>& thing);
  void TestTriggerCount();

  /// Each at most once.
  List<Ref<ComponentContainer>> objectsInsideTriggerArea;
  int prevNumObjectsInsideTriggerArea = 0;
  List<Ref<ComponentContainer>> objectsMoving;
  List<Ref<ComponentContainer>> objectsWaitingToMove;
};

}  // namespace kivo
