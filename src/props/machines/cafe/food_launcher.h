#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class CollisionArea;
class Item;
class PlaysetObject;

/// The café's food fight: every half second a piece of food spins in a high arc from one side to the other, and
/// where it lands it leaves a splat in its colour and is gone.
class FoodLauncher : public Behaviour {
 public:
  /// The stains it keeps at most; the next one takes the place of the oldest.
  static constexpr int kStains = 50;

  float throwingVelocity = 0.2f;
  float throwingHeightMin = 10;
  float throwingHeightMax = 20;
  List<std::string> FoodToThrowStrings;
  List<Ref<Item>> FoodToThrow;
  Ref<CollisionArea> landingAreaBehind;
  Ref<CollisionArea> landingAreaInFront;
  Ref<CollisionArea> leftThrowingArea;
  Ref<CollisionArea> rightThrowingArea;
  Ref<GameObject> InFrontTransform;
  Ref<GameObject> BehindTransform;
  float launchedFoodAt = 0;

  void OnLanded(Ref<PlaysetObject> thing);
  void CreateStain(const Ref<Item>& item);
  static Vector3 GetRandomPointInArea(const Ref<CollisionArea>& area);

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Throw();

  /// What is in the air now. A launcher stopped in mid-throw stops its arcs, and this food would hang there.
  List<Ref<GameObject>> flying_;
};

}  // namespace kivo
