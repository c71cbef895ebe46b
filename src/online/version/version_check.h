#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/list.h"
#include "host/services/version_check_answer.h"
#include "online/server/kivo_server_api.h"

namespace kivo {

/// The game server's version check: whether a newer version exists, and whether this one is locked.
class ZellServerAPI {
 public:
  static constexpr int VERSION_CACHE_MAX_AGE = 3600;
  static constexpr int32_t kParseErrorCode = 2001;

  /// The server's answer, as the game keeps it.
  struct VersionCheckState : VersionCheckAnswer {
    std::string ToString() const;
  };
  /// A state and no error, or no state and an error.
  using VersionCallback =
      std::function<void(const std::optional<VersionCheckState>&, const std::optional<KivoServerAPI::Error>&)>;

  static void GetVersionCheckState(VersionCallback callback);
  static std::string GetVersionEndpointPath() { return "/version"; }
  static std::string GetCurrentVersion();
  /// The request as it is sent, so that its cache entry can be found again.
  static KivoServerAPI::Request VersionRequest();
};

/// Runs the version check at most once at a time for all who ask, remembers a good answer for the run, and keeps the
/// app's lock in the stored settings so that a locked app stays locked while offline.
class VersionStateManager {
 public:
  static constexpr const char* kAppLockedKey = "kivo_server_version_check_state_app_locked";

  void GetVersionCheckState(ZellServerAPI::VersionCallback callback);
  static bool HasCachedLockApp();
  void SetVersionCheckStateCache(const ZellServerAPI::VersionCheckState& state);
  ZellServerAPI::VersionCheckState GetVersionCheckStateCache();

  bool isRequestInProgress = false;
  bool hasUpdatedData = false;
  std::optional<ZellServerAPI::VersionCheckState> versionCheckState;
  List<ZellServerAPI::VersionCallback> callbacks;
};

}  // namespace kivo
