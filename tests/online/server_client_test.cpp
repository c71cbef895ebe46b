/*
 * Drives KivoServerAPI against the LocalServices in the program, and in one test over HTTP against
 * a ServiceServer, to check accounts, tokens, retries, error codes, timeouts and the cache. The
 * fixture installs the services and a token provider. A test then sets a fault or serves a route
 * of its own, sends a request, steps the scene until the answer comes, and counts what reached the
 * server or the cache folder. Base URL, reachability check and token provider are static in
 * KivoServerAPI and shared by the tests, so the fixture sets them afresh each time.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/web/local_routes.h"
#include "host/services/local_services.h"
#include "online/server/kivo_server_api.h"
#include "online/server/kivo_server_cache.h"
#include "server/service_server.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using Fault = LocalServices::Fault;

/// Keeps what the server hands out, as a phone's side would.
class StoredToken : public IKivoServerTokenProvider {
 public:
  explicit StoredToken(std::string token = "", bool keeps = true) : token_(std::move(token)), keeps_(keeps) {}
  std::optional<std::string> GetToken() override { return token_; }
  void SetToken(const std::string& token) override {
    // With keeps false the new token is dropped silently, and GetToken goes on returning the one
    // given at construction.
    if (keeps_) token_ = token;
  }
  // The same id the fixture passes to TokenForDevice, so an account made through this provider
  // belongs to the device whose token the tests look up.
  std::string GetDeviceID() override { return "device-1"; }

 private:
  std::string token_;
  bool keeps_;
};

class ServerClient : public testing::Test {
 protected:
  ServerClient() {
    LocalServices::ClearFaults();
    LocalServices::Install();
    // These are static, so what an earlier test left there, such as the address of its stopped
    // HTTP server, would otherwise carry over.
    KivoServerAPI::BaseURL = KivoServerAPI::ProductionURL();
    KivoServerAPI::IsNetworkReachable = [] { return true; };
    // A token the local services issued for this device, so requests pass without making an
    // account first. Tests about accounts put a provider of their own in its place.
    KivoServerAPI::Init(std::make_shared<StoredToken>(LocalServices::TokenForDevice("device-1")));
    logListener = Log::ListenOnAnyThread([this](const LogEntry& entry) { logged += entry.Message + "\n"; });
  }
  ~ServerClient() override {
    // The listener writes into `logged` through this, so it has to go before the members do.
    Log::StopListening(logListener);
    LocalServices::Uninstall();
  }

  /// Sends and steps until the one answer came.
  KivoServerAPI::Response Send(KivoServerAPI::Request request, int maxAge = 0) {
    int answers = 0;
    KivoServerAPI::Response got;
    KivoServerAPI::SendRequest(
        std::move(request),
        [&](const KivoServerAPI::Response& response) {
          ++answers;
          got = response;
        },
        maxAge);
    // Answers over HTTP take real time.
    for (int i = 0; i < 2000 && answers == 0; ++i) {
      // At most 2000 turns with a pause of a millisecond each, so a missing answer fails the test
      // after a few seconds instead of hanging it.
      test::Step();
      if (answers == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Three more steps give a second answer the chance to arrive, which the count of exactly one
    // would then catch.
    test::Step(3);
    EXPECT_EQ(answers, 1);
    return got;
  }

  // Leaves postData unset; tests that post fill it in on the returned request.
  static KivoServerAPI::Request Get(std::string path) {
    KivoServerAPI::Request request;
    request.endpointPath = std::move(path);
    return request;
  }

  // Looks at the files themselves, so a test sees what was stored and not what the API reports.
  static int CachedFiles() { return Files::ListFiles(KivoServerCache::GetCacheRootDirectory()).Count(); }

  // One message per line, gathered so that a test can search for text that must not be logged.
  std::string logged;
  int logListener = 0;
};

TEST_F(ServerClient, AnAccountIsMadeForTheDeviceAndItsTokenIsNeitherCachedNorLogged) {
  KivoServerAPI::Init(std::make_shared<StoredToken>());
  bool done = false;
  KivoServerAPI::CreateAccountIfNeeded([&](const auto& error) {
    EXPECT_FALSE(error);
    done = true;
  });
  test::Step(5);
  ASSERT_TRUE(done);
  const std::string token = LocalServices::TokenForDevice("device-1");
  EXPECT_EQ(KivoServerAPI::GetToken(), token);
  EXPECT_EQ(CachedFiles(), 0);
  EXPECT_EQ(logged.find(token), std::string::npos) << logged;

  // With a token there is nothing to do.
  int calls = 0;
  // A success adds 1 and an error adds 10, so a sum of 1 proves one call without an error; 2 would
  // mean two calls and 10 a failure.
  KivoServerAPI::CreateAccountIfNeeded([&](const auto& error) { calls += error ? 10 : 1; });
  // Checked without a step in between, so the callback has to run inside CreateAccountIfNeeded.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LocalServices::RequestCount("game", "/accounts"), 1);
}

TEST_F(ServerClient, TheAccountRequestGivesTheDeviceIdBesideAnEmptyNamePasswordAndEmail) {
  KivoServerAPI::Init(std::make_shared<StoredToken>());
  std::string posted;
  LocalRoutes::Serve(KivoServerAPI::ProductionURL() + KivoServerAPI::kAccountsPath, [&](const HttpRequest& request) {
    // A request without a body would show up as GET in the comparison below.
    posted = request.Body.value_or("GET");
    return HttpResponse{.Status = 200, .Body = R"({"token": "t"})"};
  });
  bool done = false;
  // An error leaves done false, so the check below fails on a failure as well as on a missing
  // answer.
  KivoServerAPI::CreateAccount([&](const auto& error) { done = !error; });
  for (int i = 0; i < 50 && !done; ++i) test::Step();
  EXPECT_TRUE(done);
  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(posted, R"({"name":"","password":"","email":"","deviceId":"device-1"})");
}

// Follows one device's token through a second asking, another data folder, the way back and a
// damaged file. Install is called again after each change of folder or file, which plays the
// restart.
TEST_F(ServerClient, TokensAreRandomAndKeptForTheUserAlone) {
  const std::string token = LocalServices::TokenForDevice("device-9");
  EXPECT_EQ(LocalServices::TokenForDevice("device-9"), token);
  EXPECT_TRUE(LocalServices::IsKnownToken(token));
  // The device id, which the analytics carry, gives nothing away: nor does the recipe that once made tokens.
  EXPECT_EQ(token.find("device-9"), std::string::npos);
  EXPECT_GE(token.size(), 32u);
  EXPECT_FALSE(LocalServices::IsKnownToken("device-9." + Md5Hex("kivo-dollhouse local accounts\ndevice-9")));
  EXPECT_FALSE(LocalServices::IsKnownToken("device-9"));

  const Path world = Paths::Data();
  struct stat info{};
  ASSERT_EQ(stat((world / "local_accounts").c_str(), &info), 0);
  // The mask leaves the permission bits: 0600 lets the owner read and write and gives group and
  // others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  // Says that the token does occur in the file. The damage further down relies on this, as it
  // looks up the token's place in the text.
  EXPECT_EQ(Files::Read(world / "local_accounts").value_or("").find(token) == std::string::npos, false);
  // Another world, as on another computer, has accounts of its own; the first keeps its own over a restart.
  Paths::SetDataFolder(world / "elsewhere");
  LocalServices::Install();
  EXPECT_NE(LocalServices::TokenForDevice("device-9"), token);
  EXPECT_FALSE(LocalServices::IsKnownToken(token));
  Paths::SetDataFolder(world);
  LocalServices::Install();
  EXPECT_EQ(LocalServices::TokenForDevice("device-9"), token);

  // Damaged accounts are told at once, and the device gets a new one.
  std::string accounts = *Files::Read(world / "local_accounts");
  // Flips the lowest bit of the token's fourth character. The file keeps its length, so only a
  // look at the content can notice it.
  accounts[accounts.find(token) + 3] ^= 1;
  ASSERT_TRUE(Files::Write(world / "local_accounts", accounts));
  test::ExpectLog("The local accounts in local_accounts are damaged");
  LocalServices::Install();
  EXPECT_FALSE(LocalServices::IsKnownToken(token));
  EXPECT_NE(LocalServices::TokenForDevice("device-9"), token);
}

TEST_F(ServerClient, ABrokenAccountAnswerIsNotQuotedInTheLog) {
  KivoServerAPI::Init(std::make_shared<StoredToken>());
  LocalServices::SetFault("game", Fault::Broken);
  test::ExpectLog("Failed to parse json of request");
  // This second message comes with CreateAccount; a plain request with the same fault, in
  // FaultsOfTheServerBecomeErrorCodes, announces only the first.
  test::ExpectLog("Failed to parse json with error");
  std::optional<KivoServerAPI::Error> failure;
  KivoServerAPI::CreateAccount([&](const auto& error) { failure = error; });
  test::Step(5);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, 2001);
  // The word has to be part of the body that Fault::Broken sends, or this check would prove
  // nothing.
  EXPECT_EQ(logged.find("unfinished"), std::string::npos) << logged;
}

TEST_F(ServerClient, ARejectedTokenLeadsToOneNewAccountAndOneRetry) {
  LocalServices::SetFault("game", Fault::UnauthorizedOnce);
  test::ExpectLog("Token was invalid, creating new one and retrying");
  const auto response = Send(Get("/gifts"));
  // The path is /gifts refused, /accounts for a new token, /gifts again: two requests for gifts
  // and one for an account behind a single answer.
  EXPECT_EQ(LocalServices::RequestCount("game", "/accounts"), 1);
  EXPECT_EQ(LocalServices::RequestCount("game", "/gifts"), 2);
  // The retry went out with a good token.
  EXPECT_EQ(response.httpStatusCode, 200);
}

TEST_F(ServerClient, ATokenThatStaysBadEndsInOneErrorAfterOneRetry) {
  // The host keeps its own token, so the new account's token does not reach the retry.
  KivoServerAPI::Init(std::make_shared<StoredToken>("stale", false));
  test::ExpectLog("Token was invalid");
  const auto response = Send(Get("/gifts"));
  ASSERT_TRUE(response.HasError());
  EXPECT_EQ(response.error->code, 401);
  // A second refusal must not make another account, or a token that stays bad would send the
  // client round in circles.
  EXPECT_EQ(LocalServices::RequestCount("game", "/gifts"), 2);
  EXPECT_EQ(LocalServices::RequestCount("game", "/accounts"), 1);
}

TEST_F(ServerClient, FaultsOfTheServerBecomeErrorCodes) {
  struct Case {
    Fault fault;
    int code;
  };
  // The pairs tie a fault to the code the caller sees: a server error passes on its HTTP status,
  // an unreadable body gives 2001 and an unreachable server gives -1.
  for (const Case& c : {Case{Fault::ServerError, 500}, Case{Fault::Broken, 2001}, Case{Fault::Unreachable, -1}}) {
    LocalServices::SetFault("game", c.fault);
    if (c.code == 2001) test::ExpectLog("Failed to parse json of request");
    if (c.code == -1) test::ExpectLog("Missing status key responseHeader");
    const auto response = Send(Get("/accounts"));
    // ASSERT leaves the test here, which keeps the next line from reading an error that is not
    // there.
    ASSERT_TRUE(response.HasError()) << c.code;
    EXPECT_EQ(response.error->code, c.code);
    // A failed answer still carries a body in these three cases, and it is a JSON object, so a
    // caller can look up keys in it.
    ASSERT_TRUE(response.body);
    EXPECT_TRUE(response.body->is_object());
  }
  EXPECT_EQ(CachedFiles(), 0);
}

TEST_F(ServerClient, AServerErrorWithItsOwnCodeKeepsItsMessage) {
  struct Case {
    const char* body;
    int64_t code;
    const char* message;  // Null where the status's own error stands.
  };
  // Five bodies behind the same status 500. The number 1001 becomes the error's code even where
  // the message is a number or missing. The same digits as a string, or another number such as
  // 1002, leave 500 standing.
  for (const Case& c : {Case{R"({"code":1001,"message":"Come back later"})", 1001, "Come back later"},
                        Case{R"({"code":1001,"message":5})", 1001, ""}, Case{R"({"code":1001})", 1001, ""},
                        Case{R"({"code":"1001","message":"Come back later"})", 500, nullptr},
                        Case{R"({"code":1002,"message":"Come back later"})", 500, nullptr}}) {
    LocalRoutes::Serve(KivoServerAPI::BaseURL + "/busy", [&](const HttpRequest&) { return HttpResponse{500, c.body}; });
    const auto response = Send(Get("/busy"));
    ASSERT_TRUE(response.HasError()) << c.body;
    EXPECT_EQ(response.error->code, c.code) << c.body;
    // Null skips the comparison, as the test does not fix the wording that goes with a plain 500.
    if (c.message) EXPECT_EQ(response.error->message, c.message) << c.body;
    // The HTTP status is kept apart from the error's code, so it stays 500 even where the code is
    // 1001.
    EXPECT_EQ(response.httpStatusCode, 500);
    LocalRoutes::Remove(KivoServerAPI::BaseURL + "/busy");
  }
}

TEST_F(ServerClient, AnEmptyAnswerIsAnEmptyBodyAndIsNotCached) {
  LocalServices::SetFault("game", Fault::Empty);
  const auto response = Send(Get("/gifts"));
  EXPECT_FALSE(response.HasError());
  EXPECT_EQ(response.httpStatusCode, 200);
  EXPECT_TRUE(response.body->empty());
  // If it were stored, a later request that allows the cache would get the empty answer instead of
  // asking the server.
  EXPECT_EQ(CachedFiles(), 0);
}

TEST_F(ServerClient, WithTheLocalServicesSwitchedOffNothingIsAnsweredInTheProgram) {
  ServiceSettings settings;
  settings.LocalServices = false;
  LocalServices::Install(settings);
  // Anything that might still reach the network goes to an address that fails at once instead.
  LocalRoutes::Serve("", [](const HttpRequest&) { return HttpResponse{}; });
  test::ExpectLog("Missing status key responseHeader");
  const auto response = Send(Get("/gifts"));
  EXPECT_EQ(response.error->code, -1);
  // Zero shows that the local services did not see the request, so the error came from the route
  // above.
  EXPECT_EQ(LocalServices::RequestCount("game", "/gifts"), 0);
  LocalRoutes::Remove("");
}

TEST_F(ServerClient, WithoutANetworkTheAnswerComesAtOnceAndNothingIsSent) {
  KivoServerAPI::IsNetworkReachable = [] { return false; };
  std::optional<int> code;
  KivoServerAPI::SendRequest(Get("/gifts"), [&](const auto& response) { code = response.error->code; }, 0);
  // No step lies between the call and this check, so the answer has to come from inside
  // SendRequest. An optional that is still unset compares unequal to 2003.
  EXPECT_EQ(code, 2003);
  EXPECT_EQ(LocalServices::RequestCount("game", "/gifts"), 0);
}

TEST_F(ServerClient, OverHttpAnAccountIsMadeAndALateAnswerTimesOut) {
  ServiceServer server;
  ASSERT_TRUE(server.Start());
  // From here on requests travel over a real HTTP connection.
  KivoServerAPI::BaseURL = server.Address() + "/api";
  KivoServerAPI::Init(std::make_shared<StoredToken>());

  KivoServerAPI::Request account = Get("/accounts");
  // A list holding a pair of a string and a value makes nlohmann build an object, here
  // {"deviceId":"device-2"}, and not an array.
  account.postData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json{{"deviceId", "device-2"}});
  const auto made = Send(account);
  ASSERT_FALSE(made.HasError()) << made.error->ToString();
  EXPECT_EQ(made.httpStatusCode, 200);
  ASSERT_TRUE(made.body);
  EXPECT_EQ((*made.body)["token"], LocalServices::TokenForDevice("device-2"));

  // The server takes one second and the client gives up after a quarter of one, so it is the
  // timeout that ends the request.
  LocalServices::LateSeconds = 1;
  LocalServices::SetFault("game", Fault::Late);
  KivoServerAPI::Request late = Get("/gifts");
  late.timeout = 0.25f;
  test::ExpectLog("Request timed out after 0.25 seconds");
  // While the server dawdles the game's frames go on: none of them waits for it.
  std::optional<KivoServerAPI::Response> answered;
  // Sent without the fixture's Send, because the length of each step is measured here.
  KivoServerAPI::SendRequest(late, [&](const KivoServerAPI::Response& response) { answered = response; }, 0);
  auto slowest = std::chrono::steady_clock::duration::zero();
  for (int i = 0; i < 2000 && !answered; ++i) {
    const auto before = std::chrono::steady_clock::now();
    test::Step();
    // Only Step is timed; the sleep below stays outside the measurement.
    slowest = std::max(slowest, std::chrono::steady_clock::now() - before);
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A step that waited for the server would last until the timeout of 250 milliseconds, well above
  // this limit.
  EXPECT_LT(slowest, std::chrono::milliseconds(100));
  ASSERT_TRUE(answered);
  const KivoServerAPI::Response timedOut = *answered;
  ASSERT_TRUE(timedOut.HasError());
  EXPECT_EQ(timedOut.error->code, 2000);
  // No HTTP status arrived before the timeout, so only the error tells what happened.
  EXPECT_EQ(timedOut.httpStatusCode, 0);
  server.Stop();
}

TEST_F(ServerClient, AGoodAnswerIsAlwaysCachedButReadOnlyWhenTheCallerAllows) {
  int asked = 0;
  LocalRoutes::Serve(KivoServerAPI::BaseURL + "/version", [&](const HttpRequest&) {
    // Fresh and cached answers have the same body, so this count is what tells them apart.
    ++asked;
    return HttpResponse{200, R"({"locked":false})"};
  });
  // A maxAge of 0 keeps the cache from being read, yet the answer is stored. So asked goes to 1,
  // then 2, and stays at 2 for the third call, which allows an age of 60.
  EXPECT_FALSE(Send(Get("/version"), 0).HasError());
  EXPECT_EQ(CachedFiles(), 1);
  Send(Get("/version"), 0);
  EXPECT_EQ(asked, 2);
  const auto cached = Send(Get("/version"), 60);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ((*cached.body)["locked"], false);
  LocalRoutes::Remove(KivoServerAPI::BaseURL + "/version");

  // The account's answer never is.
  KivoServerAPI::Request account = Get("/accounts");
  account.postData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json{{"deviceId", "x"}});
  Send(account);
  // Still one file: neither the second answer for /version nor the account's answer added another.
  EXPECT_EQ(CachedFiles(), 1);
}

}  // namespace
}  // namespace kivo
