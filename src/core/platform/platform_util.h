/*
 * Collects the components of a given type from one edition's settings template through the shared
 * multiplexer, and picks single products out of them; a product lookup without a match gives null.
 */
#pragma once

#include "core/platform/platform_settings.h"
#include "core/platform/product_info.h"

namespace kivo {

/// Finds the settings of this build's edition and products.
struct PlatformUtil {
  static constexpr KivoPlatform::Platform ActivePlatform = KivoPlatform::kActivePlatform;

  /// Empty when there are no settings.
  template <class T>
  static List<Ref<T>> GetAllSettings(KivoPlatform::Platform platform = ActivePlatform) {
    // Instance can be null, so this check lets callers loop over the result without testing for
    // missing settings.
    const Ref<PlatformSettingsMultiplexer> multiplexer = PlatformSettingsMultiplexer::Instance();
    return multiplexer ? multiplexer->GetPrefabComponents<T>(platform) : List<Ref<T>>();
  }

  static Ref<ProductInfo> GetSettingsForBundleId(std::string_view bundleId);
  static Ref<ProductInfo> GetActiveProductInfo(std::string_view bundleId) { return GetSettingsForBundleId(bundleId); }
  static Ref<ProductInfo> GetSettingsForConfigurationIdOrBundleId(std::string_view configurationId,
                                                                  std::string_view bundleId);
};

}  // namespace kivo
