#pragma once

#include "core/resource_packages/resource_package.h"

namespace kivo {

/// The sounds and effects of the forest's secrets.
class ResourcePackageForest : public ResourcePackage<ResourcePackageForest> {
 public:
  static constexpr const char* kName = "ResourcePackageForest";

  Ref<AudioClip> Sfx_MysterySparkle;
  Ref<GameObject> Pfx_MysteryPoofOnceBig;
};

}  // namespace kivo
