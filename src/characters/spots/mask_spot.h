#pragma once

#include "characters/spots/head_spot.h"
#include "core/attaching/attachable_component.h"

namespace kivo {

class CollisionArea;

/// The place on a face for masks and glasses, any number at once; on a horse, for one bridle.
class MaskSpot : public HeadSpot {
 public:
  static constexpr float HAT_SPOT_RAISE_VALUE = 1.2f;
  static inline List<Ref<MaskSpot>> AllMaskSpots;

  Ref<CollisionArea> MaskArea;
  Ref<GameObject> HatSpotToRaise;

  Ref<Item> GetCurrentMask() const { return currentMask; }
  void SetCurrentMask(const Ref<Item>& maskItem);
  void AddMask(const Ref<ComponentContainer>& newMask);
  void RemoveMask(const Ref<ComponentContainer>& newMask);
  void PlaceMask(const Ref<Item>& newMask);
  void ReactDelayed(const Ref<PlaysetObject>& newMask);
  static void SetMaskPositionAndRotationImmediate(const Ref<Item>& maskItem);
  AttachableComponent::ThingsToShow GetThingsToShowFromCounters() const;
  /// Forgets the masks without telling the wearer, when the body goes back to the pool.
  void Reset();
  void UpdateHatSpotToRaiseOriginalPosition();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void Count(const Ref<Item>& mask, int change);
  void SendVisibility();

  float hatspotOriginalY = 0;
  bool onlyAcceptsBridles = false;
  Ref<Item> currentMask;
  /// The masks that the counters count, each once for every time it was put on.
  List<Ref<Item>> wornMasks;
  int hidesHairCounter = 0;
  int hidesEarsCounter = 0;
};

}  // namespace kivo
