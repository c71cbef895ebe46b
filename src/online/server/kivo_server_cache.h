#pragma once

#include <optional>
#include <string>

#include "engine/storage/files.h"
#include "online/server/kivo_server_api.h"

namespace kivo {

/// Times as the cache stores them: seconds since 0001-01-01 00:00:00 UTC.
class KivoServerTimestamp {
 public:
  static double Now();
  static double FromDate(std::chrono::system_clock::time_point date);
  static std::chrono::system_clock::time_point ToDate(int64_t seconds);
};

/// Keeps the server's answers on disk, one file a request, so that a caller can take an answer that is young enough
/// instead of asking again. A missing, stale, damaged or foreign entry counts as absent.
class KivoServerCache {
 public:
  static constexpr int CACHE_VERSION = 1;

  static void CacheJSONResponse(const KivoServerAPI::Request& request, const nlohmann::ordered_json& json);
  static void CacheJSONResponse(const std::string& identifier, const nlohmann::ordered_json& json);
  static JsonPtr GetCachedJSONResponse(const KivoServerAPI::Request& request, int useCacheMaxAge);
  static JsonPtr GetCachedJSONResponse(const std::string& identifier, int useCacheMaxAge);
  static void ClearCache(const KivoServerAPI::Request& request);
  static void ClearCache(const std::string& identifier);
  static void ClearAllCaches();
  static Path GetCacheRootDirectory();
  static Path FileFor(const std::string& identifier);

  /// The cache keeps JSON answers only: these raise.
  static void CacheImage(const KivoServerAPI::Request& request, std::string_view bytes);
  static std::string GetCachedImage(const KivoServerAPI::Request& request);
};

}  // namespace kivo
