#pragma once

#include "core/audio/randomized_audio_clip.h"
#include "core/resource_packages/resource_package.h"

namespace kivo {

/// The sounds of the map.
class ResourcePackageMap : public ResourcePackage<ResourcePackageMap> {
 public:
  static constexpr const char* kName = "ResourcePackageMap";

  RandomizedAudioClip TapLocation, ReleaseLocation;
  Ref<AudioClip> SelectLocation, GUIButtonBack, GUIButtonReset, EnterLocation;
};

}  // namespace kivo
