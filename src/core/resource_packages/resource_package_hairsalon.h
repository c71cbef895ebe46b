#pragma once

#include "core/resource_packages/resource_package.h"

namespace kivo {

/// The sounds of the hair salon.
class ResourcePackageHairsalon : public ResourcePackage<ResourcePackageHairsalon> {
 public:
  static constexpr const char* kName = "ResourcePackageHairsalon";

  Ref<AudioClip> HairmachineScroll;
};

}  // namespace kivo
