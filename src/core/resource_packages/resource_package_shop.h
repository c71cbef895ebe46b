#pragma once

#include "core/resource_packages/resource_package.h"

namespace kivo {

/// The sounds of the shop's trolley.
class ResourcePackageShop : public ResourcePackage<ResourcePackageShop> {
 public:
  static constexpr const char* kName = "ResourcePackageShop";

  Ref<AudioClip> Sfx_CartDudeCrash, Sfx_CartDudeLoading;
};

}  // namespace kivo
