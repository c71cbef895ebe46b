/*
 * Registers the product types for loading, and checks and completes a product's authored values: a
 * missing scene list is filled in, while a malformed version is only reported.
 */
#include "core/platform/product_info.h"

#include "engine/data/register.h"
#include "engine/scene/scenes.h"

namespace kivo {

REGISTER_STRUCT(KivoPlatform::KivoKVP, Key, Value);
REGISTER_STRUCT(ProductInfo::KivoRemoteConfig, Key, Type, DefaultValue);
REGISTER_STRUCT(AndroidProductInfo::KivoSetting, Key, Type, DefaultValue);
REGISTER_COMPONENT(ProductInfo, Behaviour, ConfigurationId, DisplayName, AnalyticsName, Identifier, Version, StoreUrl,
                   Scenes, AdjustToken, DefineSymbols, MixpanelMode, ParentsEnabled, ParentsUrl, PromoEnabled,
                   CrossPromoAPI, CustomValues, RemoteConfig);
REGISTER_COMPONENT(AndroidProductInfo, ProductInfo, VersionCode, MinSdkVersion, UseExpansionFile, ForcePermissions,
                   ForcedPermissions, SettingsEnabled, Settings, CrashlyticsEnabled);
REGISTER_COMPONENT(GooglePlayProductInfo, AndroidProductInfo);
REGISTER_COMPONENT(iOSProductInfo, ProductInfo);
REGISTER_COMPONENT(WindowsProductInfo, ProductInfo);
REGISTER_ASSET(ZellWorldSharedProductInfo, Asset, Scenes, RemoteConfig, SettingsTemplates);

bool ProductInfo::CheckVersion(std::string_view text) {
  // Anything may follow, so one digit after the first dot is enough.
  const std::size_t dot = text.find_first_not_of("0123456789");
  // The position of the first non-digit decides: "10.2b" gives 2 and passes, and so does "0.5",
  // but "01.2", ".5" and "7" fail. Empty text gives npos and returns before text[0] is read.
  if (dot == 0 || dot == text.npos || text[dot] != '.' || (text[0] == '0' && dot > 1)) return false;
  return dot + 1 < text.size() && text[dot + 1] >= '0' && text[dot + 1] <= '9';
}

void ProductInfo::OnValidate() {
  // An authored list is left alone; the qualified name is needed because the member Scenes hides
  // the class.
  if (Scenes.empty()) Scenes = kivo::Scenes::BuildList();
  if (!Version.empty() && !CheckVersion(Version)) Log::Error("{} is not a valid version of {}", Version, DisplayName);
}

std::optional<std::string> ProductInfo::GetCustomValue(std::string_view key) const {
  // With duplicate keys the first entry wins, and a missing key differs from one with an empty
  // value.
  const auto found = std::ranges::find(CustomValues, key, &KivoPlatform::KivoKVP::Key);
  return found == CustomValues.end() ? std::nullopt : std::optional(found->Value);
}

}  // namespace kivo
