#pragma once

#include "engine/base/ref.h"

namespace kivo {

class MeshAnimationAsset;

/// How a garment looks on a body. A layer without an animation shows nothing.
struct ClothingAnimations {
  Ref<MeshAnimationAsset> ShirtFrontAnimation;
  Ref<MeshAnimationAsset> ShirtBackAnimation;
  Ref<MeshAnimationAsset> LeftSleeveAnimation;
  Ref<MeshAnimationAsset> LeftPantAnimation;
  Ref<MeshAnimationAsset> RightSleeveAnimation;
  Ref<MeshAnimationAsset> RightPantAnimation;
  bool HidesLegs = false;
};

}  // namespace kivo
