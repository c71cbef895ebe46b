#pragma once

#include "characters/spots/head_spot.h"

namespace kivo {

class CollisionArea;

/// The place on a head where one hat sits.
class HatSpot : public HeadSpot {
 public:
  static inline List<Ref<HatSpot>> AllHatSpots;

  Ref<CollisionArea> HatArea;

  Ref<Item> GetCurrentHat() const { return currentHat; }
  void SetCurrentHat(const Ref<Item>& hatItem);
  void AddHat(const Ref<ComponentContainer>& newHat);
  void RemoveHat(const Ref<ComponentContainer>& newHat);
  void PlaceHat(const Ref<Item>& hat);
  static void SetHatPositionAndRotationImmediately(const Ref<Item>& hatItem);
  void React();
  /// Keeps the hat from turning round with its wearer.
  void CounterMirror(bool mirror);
  /// Forgets the hat without telling the wearer, when the body goes back to the pool.
  void Reset();
  /// Takes the spot's present x scale as the unmirrored one, after a body has taken another character's pose.
  void RememberTemplateScale();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Ref<Item> currentHat;
  /// The spot's x scale while its wearer is not mirrored.
  float templateScaleX = 1;
};

}  // namespace kivo
