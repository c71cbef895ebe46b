#pragma once

#include "core/platform/platform.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// Marks the template that holds one edition's settings.
class PlatformSettingsPrefab : public Behaviour {
 public:
  KivoPlatform::Platform Platform = KivoPlatform::Platform::None;
};

/// Lists the settings templates by edition.
class PlatformSettingsMultiplexer : public Behaviour {
 public:
  using Platform = KivoPlatform::Platform;

  /// An entry may be empty.
  List<Ref<PlatformSettingsPrefab>> settingsTemplates;

  /// None when the resource is missing.
  static Ref<PlatformSettingsMultiplexer> Instance();

  Ref<PlatformSettingsPrefab> GetPrefab(Platform platform = KivoPlatform::kActivePlatform) const;
  void SetPrefab(Platform platform, const Ref<PlatformSettingsPrefab>& settings);

  template <class T>
  Ref<T> GetPrefabComponent(Platform platform = KivoPlatform::kActivePlatform) const {
    const Ref<PlatformSettingsPrefab> settings = GetPrefab(platform);
    return settings ? settings->GetComponent<T>() : nullptr;
  }
  template <class T>
  List<Ref<T>> GetPrefabComponents(Platform platform = KivoPlatform::kActivePlatform) const {
    const Ref<PlatformSettingsPrefab> settings = GetPrefab(platform);
    return settings ? settings->GetComponents<T>() : List<Ref<T>>();
  }

 private:
  static inline Ref<PlatformSettingsMultiplexer> _Instance;
};

}  // namespace kivo
