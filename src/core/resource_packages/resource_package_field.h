#pragma once

#include "core/resource_packages/resource_package.h"

namespace kivo {

/// The sounds and effects of the farm's field.
class ResourcePackageField : public ResourcePackage<ResourcePackageField> {
 public:
  static constexpr const char* kName = "ResourcePackageField";

  Ref<AudioClip> Sfx_AttachTractor;
  Ref<GameObject> Pfx_RustyPoof;
};

}  // namespace kivo
