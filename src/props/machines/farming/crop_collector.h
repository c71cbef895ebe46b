#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;
class Container;
class CropGrower;
class ParticleSystem;
class TouchInputParser;

/// A harvester: held over a ripe crop for a moment, it takes the produce.
class CropCollector : public ComponentContainer {
 public:
  /// Drops the produce on the ground instead of storing it.
  bool JustCollectThePlant = false;
  float CollectTime = 1;
  Ref<TouchInputParser> ownerTouchParser;
  Ref<CollisionArea> CollectArea;
  Ref<Container> CollectContainer;
  /// One for each crop that can be worked on at once.
  List<Ref<ParticleSystem>> PreCollectParticles;
  List<Ref<ParticleSystem>> OnCollectParticles;

  /// Both also serve as handlers of touch events.
  void OnHold();
  void OnRelease();

  void ManagedLateUpdate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct TrackedCrop {
    Ref<CropGrower> Crop;
    float TimeHoldStart = 0;
    Ref<ParticleSystem> PreCollectParticles;
  };

  bool IsOverRipeCrop(const CropGrower& grower) const;
  Routine CollectRoutine();
  void Collect(Ref<CropGrower> grower);
  void Untrack(int index);
  void RemoveParticles(Ref<ParticleSystem> particles);
  Routine RetireWhenDead(Ref<ParticleSystem> particles);
  void Retire(Ref<ParticleSystem> particles);

  List<TrackedCrop> trackedCrops;
  Routine collect_routine_;
};

}  // namespace kivo
