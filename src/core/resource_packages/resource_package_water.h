#pragma once

#include "core/audio/audio_parameters.h"
#include "core/resource_packages/resource_package.h"

namespace kivo {

class MeshAnimationAsset;

/// The splashes, ripples and sounds of a scene with water.
class ResourcePackageWater : public ResourcePackage<ResourcePackageWater> {
 public:
  Ref<GameObject> WaterLine, SplashRipple, DragRipples, WaterLineDetach, PfxDragSplashing, PfxSplash, PfxSinkingBubbles,
      PfxTrailBubbles, PfxWaterPoof, PfxSinkingBubblesSort;
  Ref<MeshAnimationAsset> WaterLineDefault, WaterLineDrag;
  Ref<AudioClip> DropInWaterHard, DropInWaterLight, PickUpFromWater, PickUpFromWaterBottom, JarFill;
  AudioParameters DragSoundLoop;

  /// None in a scene without water, which is no error.
  static Ref<ResourcePackageWater> Instance() { return instance; }
};

}  // namespace kivo
