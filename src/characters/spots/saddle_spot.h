#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;
class Item;
class PlaysetObject;

/// The place on an animal's back for a saddle. A second saddle knocks the first one off.
class SaddleSpot : public ComponentContainer {
 public:
  static inline List<Ref<SaddleSpot>> AllSaddleSpots;

  Ref<CollisionArea> SaddleArea;
  bool ShowStrap = true;
  Vector2 StrapPosition;

  void AddSaddle(const Ref<ComponentContainer>& saddle);
  void RemoveSaddle(const Ref<ComponentContainer>& thing);
  void PlaceSaddle(const Ref<Item>& saddle);
  void OnSaddleReachedDestination(const Ref<PlaysetObject>& playsetObject);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<Item> currentSaddle;
};

}  // namespace kivo
