#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;
class PlaysetObject;

/// A part of the scene that notices things coming and going. The things ask, whenever they have moved.
class EventAreaBase : public Behaviour {
 public:
  static inline List<Ref<EventAreaBase>> AllEventAreas;

  /// Runs at every check that finds the object here, not only the first.
  virtual void EnterEvent(Ref<PlaysetObject> po);
  virtual void ExitEvent(Ref<PlaysetObject> po);

  Ref<CollisionArea> GetCollisionArea() const { return collisionArea; }
  bool ContainsObject(const Ref<PlaysetObject>& po) const { return affectedObjects.Contains(po); }
  void RemoveFromAffectedObjects(Ref<PlaysetObject> po) { affectedObjects.Remove(po); }

 protected:
  void Awake() override;
  void OnEnable() override { Subscribed.Join(AllEventAreas, this); }

  List<Ref<PlaysetObject>> affectedObjects;
  Ref<CollisionArea> collisionArea;

 private:
  /// An affected object that is destroyed leaves the list; one that leaves the area is no longer heard.
  Subscriptions affectedEnds_;
};

}  // namespace kivo
