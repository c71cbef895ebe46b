/*
 * Finds a product by comparing one string field, picked through a member pointer, across the
 * active edition's products; the first match in list order wins.
 */
#include "core/platform/platform_util.h"

namespace kivo {

namespace {

Ref<ProductInfo> FindProduct(std::string ProductInfo::* field, std::string_view value) {
  for (const Ref<ProductInfo>& product : PlatformUtil::GetAllSettings<ProductInfo>()) {
    if ((*product).*field == value) return product;
  }
  return nullptr;
}

}  // namespace

Ref<ProductInfo> PlatformUtil::GetSettingsForBundleId(std::string_view bundleId) {
  return FindProduct(&ProductInfo::Identifier, bundleId);
}

Ref<ProductInfo> PlatformUtil::GetSettingsForConfigurationIdOrBundleId(std::string_view configurationId,
                                                                       std::string_view bundleId) {
  // A match on the configuration identifier wins even when another product matches the bundle
  // identifier.
  const Ref<ProductInfo> product = FindProduct(&ProductInfo::ConfigurationId, configurationId);
  return product ? product : GetSettingsForBundleId(bundleId);
}

}  // namespace kivo
