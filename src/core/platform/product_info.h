#pragma once

#include <optional>

#include "core/platform/platform.h"
#include "engine/scene/asset.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// One product's name, scenes and services, on an edition's settings template.
class ProductInfo : public Behaviour {
 public:
  enum class KivoConfigType { String, Boolean, Number };

  struct KivoRemoteConfig {
    std::string Key;
    KivoConfigType Type = KivoConfigType::String;
    std::string DefaultValue;
  };

  std::string ConfigurationId;
  std::string DisplayName;
  std::string AnalyticsName;
  /// The bundle identifier that the host reports.
  std::string Identifier;
  std::string Version;
  std::string StoreUrl;
  /// Paths; every scene of the build unless authored.
  List<std::string> Scenes;
  std::string AdjustToken;
  std::string DefineSymbols;
  KivoPlatform::AnalyticsMode MixpanelMode = KivoPlatform::AnalyticsMode::Unknown;
  bool ParentsEnabled = true;
  std::string ParentsUrl;
  bool PromoEnabled = true;
  KivoPlatform::PromoAPIMode CrossPromoAPI = KivoPlatform::PromoAPIMode::Unknown;
  List<KivoPlatform::KivoKVP> CustomValues;
  List<KivoRemoteConfig> RemoteConfig;

  /// Whether the text starts with two or more dotted numbers without leading zeros.
  static bool CheckVersion(std::string_view text);
  bool RemoteConfigEnabled() const { return !RemoteConfig.empty(); }
  bool HasScene(const std::string& scene) const { return Scenes.Contains(scene); }
  std::optional<std::string> GetCustomValue(std::string_view key) const;

 protected:
  void OnValidate() override;
};

/// Adds what the host's package and its settings screen need.
class AndroidProductInfo : public ProductInfo {
 public:
  enum class KivoSettingType { Toggle, String, ToggleAlert, Unknown };

  struct KivoSetting {
    std::string Key;
    KivoSettingType Type = KivoSettingType::Toggle;
    std::string DefaultValue;
  };

  static constexpr int TargetSdkVersion = 28;

  int VersionCode = -1;
  int MinSdkVersion = 0;
  bool UseExpansionFile = false;
  bool ForcePermissions = false;
  List<std::string> ForcedPermissions;
  bool SettingsEnabled = false;
  List<KivoSetting> Settings;
  bool CrashlyticsEnabled = false;
};

/// The product of each store; only the Android one has settings of its own.
class GooglePlayProductInfo : public AndroidProductInfo {};
class iOSProductInfo : public ProductInfo {};
class WindowsProductInfo : public ProductInfo {};

/// What all products of the world have in common.
class ZellWorldSharedProductInfo : public Asset {
 public:
  List<std::string> Scenes;
  List<ProductInfo::KivoRemoteConfig> RemoteConfig;
  List<Ref<GameObject>> SettingsTemplates;

  List<std::string> GetList() const { return Scenes; }
};

}  // namespace kivo
