/*
 * Sends JSON requests to the game server and hands each outcome to a callback. SendRequest adds
 * the headers, tries the cache and the network test, and only then starts RequestRoutine on an
 * object that outlives scenes. That routine waits frame by frame, turns the answer into a Response
 * and caches good ones. A 401 leads through CreateAccount to a new token and a single retry.
 * BaseURL and the token provider are shared by all requests, and the provider has to be set before
 * a token can be read or kept.
 */
#include "online/server/kivo_server_api.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <type_traits>

#include "engine/base/json_fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "engine/web/web_request.h"
#include "host/host.h"
#include "host/services/account_request.h"
#include "host/services/game_server_bodies.h"
#include "host/services/service_settings.h"
#include "online/server/kivo_server_cache.h"

namespace kivo {

REGISTER_COMPONENT(KivoServerAPI::CoroutineBehaviour, Behaviour);
REGISTER_MADE_BY_CODE(KivoServerAPI::CoroutineBehaviour);

JsonPtr MakeJsonObject() { return std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::object()); }

namespace {

constexpr const char* kAuthorization = "Authorization";

// For failures without a server answer. The body is an empty object and not null, so a callback
// can read it without a test.
KivoServerAPI::Response Failure(int status, int32_t code, std::string message) {
  return {.httpStatusCode = status, .error = KivoServerAPI::Error{code, std::move(message)}, .body = MakeJsonObject()};
}

bool NetworkReachable() {
  // When set, this function replaces the host's own answer.
  if (KivoServerAPI::IsNetworkReachable) return KivoServerAPI::IsNetworkReachable();
  return Host::Get().getConnectivity() != "NONE";
}

}  // namespace

std::string KivoServerAPI::Error::ToString() const { return fmt::format("ERROR code: {}, message: {}", code, message); }

std::string KivoServerAPI::Request::GetHeadersString() const {
  std::string text;
  for (const auto& [name, value] : headers) {
    // The token stays out of every log line and cache entry.
    if (name == kAuthorization) continue;
    text += name + ":" + value + " ";
  }
  return text;
}

// Two requests share an identifier only if URL, headers and body give the same text. The JSON type
// keeps insertion order, so the same fields added in another order make a different identifier. As
// the token is left out, a new token does not change it.
std::string KivoServerAPI::Request::GetCacheIdentifier() const {
  std::string identifier = BaseURL + endpointPath + " headers: " + GetHeadersString();
  if (postData) identifier += " body:" + postData->dump();
  return identifier;
}

// Replaces in place, matching the name by exact case. A retry depends on this: its request already
// has an Authorization header, and appending would send the old token next to the new one.
void KivoServerAPI::Request::SetHeader(const std::string& name, const std::string& value) {
  for (auto& [existing, old] : headers) {
    if (existing == name) {
      old = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

Ref<KivoServerAPI::CoroutineBehaviour> KivoServerAPI::CoroutineBehaviour::Instance() {
  static Ref<CoroutineBehaviour> instance;
  if (!instance) {
    const Ref<GameObject> object = GameObject::Create();
    object->SetName("Kivo Server API Coroutines");
    // A request's routine runs on this object, so it must not go away with the scene that sent the
    // request.
    object->KeepAcrossScenes();
    instance = object->AddComponent<CoroutineBehaviour>();
  }
  return instance;
}

std::string KivoServerAPI::ProductionURL() { return ServiceSettings::Current().GameServer; }
std::string KivoServerAPI::StagingURL() { return ServiceSettings::Current().GameServerStaging; }

void KivoServerAPI::Init(std::shared_ptr<IKivoServerTokenProvider> tokenProvider) {
  _tokenProvider = std::move(tokenProvider);
  // An address chosen before Init is kept.
  if (BaseURL.empty()) BaseURL = ProductionURL();
}

bool KivoServerAPI::IsUsingProductionEnvironment() {
  if (BaseURL.empty()) BaseURL = ProductionURL();
  return BaseURL == ProductionURL();
}

void KivoServerAPI::AddDefaultHeaders(Request& request) {
  request.SetHeader("Content-Type", "application/json");
  const std::optional<std::string> token = GetToken();
  // Without a token the header is left out altogether, as when a new player's first account is
  // requested.
  if (token && !token->empty()) request.SetHeader(kAuthorization, "Bearer " + *token);
}

void KivoServerAPI::SendRequest(const std::string& endpointPath, Callback callback, int useCacheMaxAge) {
  Request request;
  request.endpointPath = endpointPath;
  SendRequest(std::move(request), std::move(callback), useCacheMaxAge);
}

// May call back before it returns, on a cache hit or without a network, so callers must be ready
// for that. The cache comes before the network test, which lets a cached answer serve while
// offline. A maximum age of 0 or less skips only this lookup; the answer can still be stored.
void KivoServerAPI::SendRequest(Request request, Callback callback, int useCacheMaxAge) {
  if (BaseURL.empty()) BaseURL = ProductionURL();
  AddDefaultHeaders(request);
  if (useCacheMaxAge > 0) {
    if (JsonPtr cached = KivoServerCache::GetCachedJSONResponse(request, useCacheMaxAge)) {
      callback(Response{200, std::nullopt, std::move(cached)});
      return;
    }
  }
  if (!NetworkReachable()) {
    callback(Failure(0, 2003, "No connection"));
    return;
  }
  CoroutineBehaviour::Instance()->StartRoutine(RequestRoutine(std::move(request), std::move(callback), false));
}

void KivoServerAPI::GetCachedResponse(const std::string& endpointPath, const Callback& callback, int useCacheMaxAge) {
  Request request;
  request.endpointPath = endpointPath;
  // The headers are part of the cache identifier, so the same defaults are set as for a sent
  // request. The overload below takes the request as it stands, and its caller has to set them.
  AddDefaultHeaders(request);
  GetCachedResponse(request, callback, useCacheMaxAge);
}

void KivoServerAPI::GetCachedResponse(const Request& request, const Callback& callback, int useCacheMaxAge) {
  if (JsonPtr cached = KivoServerCache::GetCachedJSONResponse(request, useCacheMaxAge)) {
    callback(Response{200, std::nullopt, std::move(cached)});
  } else {
    callback(Failure(0, 2004, "No valid cache entry found"));
  }
}

void KivoServerAPI::ClearCacheResponse(const std::string& endpointPath) {
  Request request;
  request.endpointPath = endpointPath;
  AddDefaultHeaders(request);
  ClearCacheResponse(request);
}

void KivoServerAPI::ClearCacheResponse(const Request& request) { KivoServerCache::ClearCache(request); }

// Takes the second word of the line: "HTTP/1.1 404 Not Found" gives 404. No answer, a line of one
// word, or a second word that is no whole number gives -1.
int KivoServerAPI::ParseStatus(const std::string& statusLine, bool answered) {
  if (!answered || statusLine.empty()) {
    Log::Warning("Missing status key responseHeader");
    return -1;
  }
  const List<std::string> tokens = Split(statusLine, ' ');
  if (tokens.Count() < 2) {
    Log::Error("Can not parse status header {}", statusLine);
    return -1;
  }
  const std::optional<double> status = ParseNumber(tokens[1]);
  if (!status || *status != static_cast<int>(*status)) {
    Log::Error("Could not parse status code out of {}", tokens[1]);
    return -1;
  }
  return static_cast<int>(*status);
}

// Request and callback are taken by value because the routine runs on after its caller has
// returned; references would dangle at the first wait.
Routine KivoServerAPI::RequestRoutine(Request request, Callback callback, bool isRetry) {
  const std::string url = BaseURL + request.endpointPath;
  WebRequest transfer = request.postData ? WebRequest::Post(url, request.postData->dump(), request.headers)
                                         : WebRequest::Get(url, request.headers);
  float remaining = request.timeout;
  Response response;
  while (!transfer.IsDone()) {
    remaining -= Time::Delta();
    // Checked before each wait, so a timeout of 0 fails at once unless the transfer is already
    // done. The transfer is cancelled before the callback hears of it.
    if (remaining <= 0) {
      response.error = Error{2000, fmt::format("Request timed out after {} seconds", request.timeout)};
      response.body = MakeJsonObject();
      Log::Error("{}", response.error->ToString());
      transfer.Cancel();
      callback(response);
      co_return;
    }
    co_await NextFrame();
  }

  const HttpResponse& answer = transfer.Response();
  // An in-process service fills in no status line; its status stands for one.
  const std::string statusLine =
      answer.StatusLine.empty() && answer.Status > 0 ? fmt::format("HTTP/1.1 {}", answer.Status) : answer.StatusLine;
  response.httpStatusCode = ParseStatus(statusLine, answer.Status > 0 || !answer.StatusLine.empty());
  const bool isAccountRequest = request.endpointPath == kAccountsPath;

  // Two conditions keep this from going round for ever: a retried request is not retried again,
  // and the account request is left out because getting a new token sends that very request. A
  // second 401 is handled below like any other answer.
  if (response.httpStatusCode == 401 && !isRetry && !isAccountRequest) {
    CreateNewTokenAndRetry(std::move(request), std::move(callback));
    co_return;
  }

  // An empty body is no error of its own: the callback gets an empty object, and nothing is
  // cached.
  const bool empty = answer.Body.empty();
  if (empty) {
    response.body = MakeJsonObject();
  } else {
    // With exceptions off, bad text gives a discarded value, which is no object and so fails the
    // next test. Valid JSON of another kind, such as an array, is refused there too.
    auto parsed = nlohmann::ordered_json::parse(answer.Body, nullptr, false);
    if (parsed.is_object()) {
      response.body = std::make_shared<nlohmann::ordered_json>(std::move(parsed));
    } else {
      const std::string reason = parsed.is_discarded() ? "syntax error" : "not a JSON object";
      // The account's answer carries its token, so its text is never quoted.
      Log::Warning("Failed to parse json of request {}: {}\nerror:{}\nheaders:{}", url,
                   isAccountRequest ? std::string("(account answer withheld)") : answer.Body, reason,
                   request.GetHeadersString());
      response.body = MakeJsonObject();
      response.error = Error{2001, "Failed to parse json with error " + reason};
    }
  }

  if (!answer.Error.empty()) {
    // Takes the place of a parse error set above, so a failed transfer with an unreadable body
    // reports its status and not 2001.
    response.error = Error{response.httpStatusCode, answer.Error};
    Log::Info("Kivo Server Response {}: {} {}", url, response.httpStatusCode, answer.Error);
    // A code of the server's own stands in for the status, with its message where that is a text.
    ServerError refusal;
    FieldsFromJson(*response.body, refusal, ServerError::kKeys,
                   [](const char* key, const nlohmann::ordered_json* found, auto& value) {
                     if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<int64_t>>) {
                       // Only a JSON integer counts: a code sent as the text "1001" leaves the
                       // field unset, and the status stays the error's code.
                       if (found && found->is_number_integer()) value = found->get<int64_t>();
                       return true;
                     } else {
                       return ReadTextIfAny(key, found, value);
                     }
                   });
    // Both must match. Status 500 with code 1001 gives error 1001 and the server's message; status
    // 500 with any other code stays error 500.
    if (response.httpStatusCode == 500 && refusal.code == 1001) response.error = Error{1001, refusal.message};
  }

  // Never the account's answer: it holds the token.
  if (!response.HasError() && !empty && !isAccountRequest) KivoServerCache::CacheJSONResponse(request, *response.body);
  callback(response);
}

// The original callback runs once, either with the account's failure or after the retry. The retry
// starts the routine directly and so goes past the cache and the network test of SendRequest.
void KivoServerAPI::CreateNewTokenAndRetry(Request request, Callback callback) {
  Log::Warning("Token was invalid, creating new one and retrying");
  CreateAccount([request = std::move(request), callback = std::move(callback)](const std::optional<Error>& error) {
    if (error) {
      callback(Failure(0, error->code, error->message));
      return;
    }
    // The captured request is const inside this lambda, so a copy takes the new token.
    Request retried = request;
    AddDefaultHeaders(retried);
    CoroutineBehaviour::Instance()->StartRoutine(RequestRoutine(std::move(retried), callback, true));
  });
}

// With a token at hand the callback runs before this returns; otherwise it waits for the account
// request.
void KivoServerAPI::CreateAccountIfNeeded(ErrorCallback callback) {
  const std::optional<std::string> token = GetToken();
  if (!token || token->empty()) {
    CreateAccount(std::move(callback));
  } else {
    callback(std::nullopt);
  }
}

void KivoServerAPI::CreateAccount(ErrorCallback callback) {
  Request request;
  request.endpointPath = kAccountsPath;
  request.postData = std::make_shared<nlohmann::ordered_json>(FieldsToJson<nlohmann::ordered_json>(
      AccountRequest{.deviceId = _tokenProvider ? _tokenProvider->GetDeviceID() : ""}, AccountRequest::kKeys));
  SendRequest(
      std::move(request),
      [callback = std::move(callback)](const Response& response) {
        if (response.HasError()) {
          Log::Error("{}", response.error->message);
          // Passes the error on with the stored token untouched.
          callback(response.error);
          return;
        }
        AccountAnswer answer;
        FieldsFromJson(*response.body, answer, AccountAnswer::kKeys, ReadTextIfAny);
        if (!answer.token.empty()) {
          Log::Info("A new server token was set");
          // Stored before the callback, because a retry waiting there reads the token again for
          // its header.
          SetToken(answer.token);
        }
        callback(std::nullopt);
      },
      0);
}

std::optional<std::string> KivoServerAPI::GetToken() {
  return _tokenProvider ? _tokenProvider->GetToken() : std::nullopt;
}

void KivoServerAPI::SetToken(const std::string& token) {
  if (_tokenProvider) _tokenProvider->SetToken(token);
}

// A platform without a store name here gives no value, which callers must test for.
std::optional<std::string> KivoServerAPI::PlatformToStoreString(KivoPlatform::Platform platform) {
  if (platform == KivoPlatform::Platform::GooglePlay) return "google";
  return std::nullopt;
}

}  // namespace kivo
