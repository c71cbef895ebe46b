#include "core/platform/tools.h"

#include "core/platform/platform_util.h"
#include "engine/input/screen.h"
#include "host/host.h"

namespace kivo {

double Tools::UnixTimestamp() { return std::chrono::duration<double>(Time::Calendar().time_since_epoch()).count(); }

std::tm Tools::UnixTimeStampToLocalDateTime(double seconds) {
  const auto whole = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  localtime_r(&whole, &local);
  return local;
}

// The build's version code as the device reports it, the number that the growth tool's device facts carry as
// "BundleVersionCode" (the host is asked directly, as those facts wait for the tool to start).
void Tools::SetCachedCommitID() { cached_commit_id_ = std::to_string(Host::Get().getAppVersionCode()); }

const std::string& Tools::CommitID() {
  if (cached_commit_id_.empty()) SetCachedCommitID();
  return cached_commit_id_;
}

bool AndroidConfiguration::UsesExpansionFile() { return Host::Get().getBooleanResource("uses_apk_expansion"); }

DisplayMetricsUtil::ResolutionType DisplayMetricsUtil::GetResolutionType() {
  const float scale = Screen::Dpi() == 0 ? 1 : Screen::Dpi() / DEFAULT_DPI;
  if (scale > 1.5f) return ResolutionType::xhdpi;
  if (scale > 1) return ResolutionType::hdpi;
  return scale > 0.75f ? ResolutionType::mdpi : ResolutionType::ldpi;
}

}  // namespace kivo
