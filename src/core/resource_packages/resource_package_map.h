/*
 * Adds nothing but the map's sound references to the ResourcePackage base; RandomizedAudioClip is
 * only declared here, so code that uses one includes its header.
 */
#pragma once

#include "core/resource_packages/resource_package.h"

namespace kivo {

class RandomizedAudioClip;

/// The sounds of the map.
class ResourcePackageMap : public ResourcePackage<ResourcePackageMap> {
 public:
  static constexpr const char* kName = "ResourcePackageMap";

  Ref<RandomizedAudioClip> TapLocation, ReleaseLocation;
  Ref<AudioClip> SelectLocation, GUIButtonBack, GUIButtonReset, EnterLocation;
};

}  // namespace kivo
