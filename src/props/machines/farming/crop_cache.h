#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class MeshAnimationAsset;

/// One kind of plant: how it grows, and what it bears where.
struct Crop {
  struct SerializedTransform {
    Vector2 LocalPosition;
    float LocalRotation = 0;
  };

  int FramesPerStep = 6;
  /// The produce shows only once it is plucked, like a potato.
  bool InvisibleProduce = false;
  Ref<MeshAnimationAsset> Animation;
  KivoPrefabReference ProducePrefabReference;
  List<SerializedTransform> ProduceTransforms;
};

/// The kinds of plant that seeds can grow into. Saved worlds name them by index, so the list only grows.
class CropCache : public Behaviour {
 public:
  static Ref<CropCache> Instance() { return instance_; }

  List<Crop> AllCrops;

 protected:
  void Awake() override;

 private:
  static inline Ref<CropCache> instance_;
};

}  // namespace kivo
