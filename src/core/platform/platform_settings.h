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

  /// None when the resource is missing; once the application has quit, none unless it was loaded before.
  static Ref<PlatformSettingsMultiplexer> Instance();
  static void OnApplicationQuit() { _IsQuitting = true; }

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
  /// Set when the application quits, for the rest of the process.
  static inline bool _IsQuitting = false;
};

}  // namespace kivo
