#include "online/server/kivo_server_cache.h"

#include <nlohmann/json.hpp>

#include "core/util/md5_utils.h"
#include "engine/base/error.h"
#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/storage/paths.h"

namespace kivo {

namespace {

// 0001-01-01 lies this many seconds before 1970-01-01.
constexpr double kSecondsBeforeUnixEpoch = 62135596800.0;

}  // namespace

double KivoServerTimestamp::Now() { return FromDate(Time::Calendar()); }

double KivoServerTimestamp::FromDate(std::chrono::system_clock::time_point date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count() + kSecondsBeforeUnixEpoch;
}

std::chrono::system_clock::time_point KivoServerTimestamp::ToDate(int64_t seconds) {
  return std::chrono::system_clock::time_point(
      std::chrono::seconds(seconds - static_cast<int64_t>(kSecondsBeforeUnixEpoch)));
}

Path KivoServerCache::GetCacheRootDirectory() { return Paths::Cache() / "KivoServerCache"; }

Path KivoServerCache::FileFor(const std::string& identifier) {
  return GetCacheRootDirectory() / (MD5Utils::GetMd5Hash(identifier) + ".json");
}

void KivoServerCache::CacheJSONResponse(const KivoServerAPI::Request& request, const nlohmann::ordered_json& json) {
  CacheJSONResponse(request.GetCacheIdentifier(), json);
}

void KivoServerCache::CacheJSONResponse(const std::string& identifier, const nlohmann::ordered_json& json) {
  const nlohmann::ordered_json entry = {{"cachedJSON", JsonText(json)},
                                        {"requestString", identifier},
                                        {"timestamp", KivoServerTimestamp::Now()},
                                        {"cacheVersion", CACHE_VERSION}};
  // A cache that cannot be written costs only a later request; the caller gets its answer anyway.
  if (const FileResult result = Files::WriteAtomically(FileFor(identifier), JsonText(entry)); !result) {
    Log::Warning("Could not cache the answer of a server request: {}", result.Message());
  }
}

JsonPtr KivoServerCache::GetCachedJSONResponse(const KivoServerAPI::Request& request, int useCacheMaxAge) {
  return GetCachedJSONResponse(request.GetCacheIdentifier(), useCacheMaxAge);
}

JsonPtr KivoServerCache::GetCachedJSONResponse(const std::string& identifier, int useCacheMaxAge) {
  const Path file = FileFor(identifier);
  if (!Files::Exists(file)) return nullptr;
  try {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) Raise("the file could not be read");
    const auto entry = nlohmann::ordered_json::parse(*text);
    if (!entry.is_object()) Raise("the entry is no JSON object");
    if (entry.at("cacheVersion").get<int>() != CACHE_VERSION) return nullptr;
    const std::string stored = entry.at("requestString").get<std::string>();
    if (stored != identifier) {
      Log::Warning("Seems to be a hash collision between {} and {}. The caching will work poorly", identifier, stored);
      return nullptr;
    }
    if (useCacheMaxAge >= 0 && KivoServerTimestamp::Now() - entry.at("timestamp").get<double>() > useCacheMaxAge) {
      return nullptr;
    }
    auto json = std::make_shared<nlohmann::ordered_json>(
        nlohmann::ordered_json::parse(entry.at("cachedJSON").get<std::string>()));
    if (!json->is_object()) Raise("the cached answer is no JSON object");
    return json;
  } catch (const std::exception& error) {
    const auto* traced = dynamic_cast<const Exception*>(&error);
    Log::Error("Failed to get cached json for requestString {} because of error {} trace {}", identifier, error.what(),
               traced ? traced->Trace() : "");
    return nullptr;
  }
}

void KivoServerCache::ClearCache(const KivoServerAPI::Request& request) { ClearCache(request.GetCacheIdentifier()); }

void KivoServerCache::ClearCache(const std::string& identifier) { Files::Remove(FileFor(identifier)); }

void KivoServerCache::CacheImage(const KivoServerAPI::Request& /*request*/, std::string_view /*bytes*/) {
  Raise("Please implement me, is gonna be goode!");
}

std::string KivoServerCache::GetCachedImage(const KivoServerAPI::Request& /*request*/) {
  Raise("Please implement me, is gonna be goode!");
}

void KivoServerCache::ClearAllCaches() { Files::Remove(GetCacheRootDirectory()); }

}  // namespace kivo
