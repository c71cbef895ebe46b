#include "core/platform/tools.h"

#include "core/platform/platform_util.h"
#include "engine/input/screen.h"

namespace kivo {

namespace {

// TODO(KivoGrowTool): ask the host for "uses_apk_expansion" and "BundleVersionCode" instead of reading
// the settings that it is built from.
Ref<AndroidProductInfo> BuiltProduct() {
  const auto products = PlatformUtil::GetAllSettings<AndroidProductInfo>();
  return products.empty() ? nullptr : products[0];
}

}  // namespace

double Tools::UnixTimestamp() { return std::chrono::duration<double>(Time::Calendar().time_since_epoch()).count(); }

std::tm Tools::UnixTimeStampToLocalDateTime(double seconds) {
  const auto whole = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  localtime_r(&whole, &local);
  return local;
}

void Tools::SetCachedCommitID() {
  const Ref<AndroidProductInfo> product = BuiltProduct();
  cached_commit_id_ = product ? std::to_string(product->VersionCode) : "";
}

const std::string& Tools::CommitID() {
  if (cached_commit_id_.empty()) SetCachedCommitID();
  return cached_commit_id_;
}

bool AndroidConfiguration::UsesExpansionFile() {
  const Ref<AndroidProductInfo> product = BuiltProduct();
  return product && product->UseExpansionFile;
}

DisplayMetricsUtil::ResolutionType DisplayMetricsUtil::GetResolutionType() {
  const float scale = Screen::Dpi() == 0 ? 1 : Screen::Dpi() / DEFAULT_DPI;
  if (scale > 1.5f) return ResolutionType::xhdpi;
  if (scale > 1) return ResolutionType::hdpi;
  return scale > 0.75f ? ResolutionType::mdpi : ResolutionType::ldpi;
}

}  // namespace kivo
