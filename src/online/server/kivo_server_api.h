#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/platform/platform.h"
#include "engine/scene/behaviour.h"
#include "engine/web/http.h"
#include "engine/web/json_fwd.h"

namespace kivo {

/// A JSON value shared between a request, its answer and the cache. Kept behind a pointer so that headers stay light.
using JsonPtr = std::shared_ptr<nlohmann::ordered_json>;
JsonPtr MakeJsonObject();

/// Where the game's server calls get their credentials.
class IKivoServerTokenProvider {
 public:
  virtual ~IKivoServerTokenProvider() = default;
  virtual std::optional<std::string> GetToken() = 0;
  virtual void SetToken(const std::string& token) = 0;
  virtual std::string GetDeviceID() = 0;
};

/// The game's one client of its server: gifts and the version check ask through it, and whatever goes wrong comes
/// back as one answer with an error code, so that play goes on.
class KivoServerAPI {
 public:
  static constexpr const char* BASE_URL_PRODUCTION = "https://game.kivo-dollhouse.invalid/api";
  static constexpr const char* BASE_URL_STAGING = "https://staging.kivo-dollhouse.invalid/api";
  static constexpr const char* kAccountsPath = "/accounts";
  static constexpr float kDefaultTimeout = 20;

  struct Error {
    int32_t code = 0;
    std::string message;
    std::string ToString() const;
  };

  struct Request {
    HttpHeaders headers;
    std::string endpointPath;
    /// Present for a POST.
    JsonPtr postData;
    float timeout = kDefaultTimeout;

    /// Every header as "name:value ", without the token.
    std::string GetHeadersString() const;
    std::string GetCacheIdentifier() const;
    bool IsCachable() const { return true; }
    void SetHeader(const std::string& name, const std::string& value);
  };

  struct Response {
    /// 0 while no answer arrived, -1 for an answer without a readable status line.
    int httpStatusCode = 0;
    std::optional<Error> error;
    JsonPtr body;
    bool HasError() const { return error.has_value(); }
  };

  using Callback = std::function<void(const Response&)>;
  using ErrorCallback = std::function<void(const std::optional<Error>&)>;

  /// Where the routines of requests run: an object that outlives scenes.
  class CoroutineBehaviour : public Behaviour {
   public:
    static Ref<CoroutineBehaviour> Instance();
  };

  /// The production server's address until the testers' tool switches it; read from the services' settings.
  static inline std::string BaseURL;

  static void Init(std::shared_ptr<IKivoServerTokenProvider> tokenProvider);
  static bool IsUsingProductionEnvironment();
  static std::string ProductionURL();
  static std::string StagingURL();

  static void SendRequest(Request request, Callback callback, int useCacheMaxAge);
  static void SendRequest(const std::string& endpointPath, Callback callback, int useCacheMaxAge);
  static void GetCachedResponse(const std::string& endpointPath, const Callback& callback, int useCacheMaxAge);
  static void GetCachedResponse(const Request& request, const Callback& callback, int useCacheMaxAge);
  static void ClearCacheResponse(const std::string& endpointPath);
  static void ClearCacheResponse(const Request& request);
  static void AddDefaultHeaders(Request& request);

  static void CreateAccountIfNeeded(ErrorCallback callback);
  static void CreateAccount(ErrorCallback callback);
  static std::optional<std::string> GetToken();
  static void SetToken(const std::string& token);

  static std::string GetPlatformSuffix() { return "/android"; }
  static std::optional<std::string> PlatformToStoreString(KivoPlatform::Platform platform);

  /// Whether the device has any network at all; tests may say otherwise.
  static inline std::function<bool()> IsNetworkReachable;

 private:
  static Routine RequestRoutine(Request request, Callback callback, bool isRetry);
  static void CreateNewTokenAndRetry(Request request, Callback callback);
  static int ParseStatus(const std::string& statusLine, bool answered);

  static inline std::shared_ptr<IKivoServerTokenProvider> _tokenProvider;
};

}  // namespace kivo
