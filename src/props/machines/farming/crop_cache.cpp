#include "props/machines/farming/crop_cache.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"

namespace kivo {

REGISTER_STRUCT(Crop::SerializedTransform, LocalPosition, LocalRotation);
REGISTER_STRUCT(Crop, FramesPerStep, InvisibleProduce, Animation, ProducePrefabReference, ProduceTransforms);
REGISTER_COMPONENT(CropCache, Behaviour, AllCrops);

void CropCache::Awake() {
  // The first cache of a scene stays the one that growers ask.
  if (instance_) {
    Destroy(Ref<Object>(this));
    return;
  }
  instance_ = this;
}

}  // namespace kivo
