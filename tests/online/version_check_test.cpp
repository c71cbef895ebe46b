/*
 * Checks how VersionStateManager learns from the game server whether an update exists and whether
 * the app is locked. The fixture clears faults, caches and the stored lock; Ask then puts one or
 * more callers on a manager and steps until they have their answers. An answer can come from the
 * manager itself, from KivoServerCache or from the server, and the lock outlives a manager in
 * Settings, so the tests count requests to tell where an answer came from.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

#include "core/app/game_manager.h"
#include "engine/storage/settings.h"
#include "engine/web/local_routes.h"
#include "host/services/local_services.h"
#include "host/services/service_settings.h"
#include "online/server/kivo_server_api.h"
#include "online/server/kivo_server_cache.h"
#include "online/version/version_check.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using State = ZellServerAPI::VersionCheckState;

// Both can be set at once: after a failed parse the error comes together with a state built from
// the stored lock.
struct Answer {
  std::optional<State> state;
  std::optional<KivoServerAPI::Error> error;
};

/// The game's client against the local services, in the program.
class VersionCheck : public testing::Test {
 protected:
  VersionCheck() {
    LocalServices::ClearFaults();
    LocalServices::ForgetGifts();
    LocalServices::Install();
    KivoServerAPI::BaseURL = KivoServerAPI::ProductionURL();
    KivoServerAPI::IsNetworkReachable = [] { return true; };
    // A cached answer or a stored lock from an earlier test could stand in for the server's
    // answer, so both are cleared.
    KivoServerCache::ClearAllCaches();
    Settings::DeleteKey(VersionStateManager::kAppLockedKey);
  }
  ~VersionCheck() override { LocalServices::Uninstall(); }

  static int Requests() { return LocalServices::RequestCount("game", "/version"); }
  /// Asks the manager and steps until it has answered.
  static List<Answer> Ask(VersionStateManager& manager, int callers) {
    // Shared with the callbacks, since one of them may still run after Ask has given up and
    // returned.
    auto answers = std::make_shared<List<Answer>>();
    for (int i = 0; i < callers; ++i) {
      manager.GetVersionCheckState(
          [answers](const std::optional<State>& state, const auto& error) { answers->Add({state, error}); });
    }
    // After 600 steps it returns whatever came, so a test has to check the count before it reads
    // the answers.
    for (int i = 0; i < 600 && answers->Count() < callers; ++i) test::Step();
    return *answers;
  }
};

TEST_F(VersionCheck, OneRequestAnswersEveryoneWhoAskedAndAnUnlockedAnswerClearsTheStoredLock) {
  ASSERT_NE(GameManager::GetVersionStateManager(), nullptr) << "the game manager makes the shared check";
  // Plays a lock left by an earlier run, which the unlocked answer has to remove.
  Settings::SetInt(VersionStateManager::kAppLockedKey, 1);
  LocalServices::SetVersionScenario({.updateExists = true});
  VersionStateManager manager;
  // Both callers ask before the first step, so the second joins the request under way: two
  // answers, one request.
  const List<Answer> answers = Ask(manager, 2);
  ASSERT_EQ(answers.Count(), 2);
  EXPECT_EQ(Requests(), 1);
  for (const Answer& answer : answers) {
    ASSERT_TRUE(answer.state);
    EXPECT_FALSE(answer.error);
    EXPECT_TRUE(answer.state->updateExists);
    EXPECT_FALSE(answer.state->lockApp);
  }
  EXPECT_FALSE(Settings::HasKey(VersionStateManager::kAppLockedKey));
  EXPECT_EQ(answers[0].state->ToString(), "update exists: True lock store: False lock app: False");
  // What asks, under the request's keys in their order.
  EXPECT_TRUE(
      std::regex_match(ZellServerAPI::VersionRequest().postData->dump(),
                       std::regex(R"(\{"platform":"[^"]*","version":"[^"]*","os":"[^"]*","osVersion":"[^"]*"\})")))
      << ZellServerAPI::VersionRequest().postData->dump();
  // Known for the rest of the run: answered at once, without asking again.
  EXPECT_EQ(Ask(manager, 1).Count(), 1);
  EXPECT_EQ(Requests(), 1);
}

TEST_F(VersionCheck, AnAnswerWithoutOneOfItsFlagsIsAnErrorAndIsNotServedAgainFromTheCache) {
  Settings::SetInt(VersionStateManager::kAppLockedKey, 1);
  int served = 0;
  const std::string address = ServiceSettings::Current().GameServer + "/version";
  LocalRoutes::Serve(address, [&served](const HttpRequest&) {
    ++served;
    // Of the three flags that ToString prints, the one for the store is missing, and the two that
    // are there do not save the answer.
    return HttpResponse{.Status = 200, .Body = R"({"updateExists": true, "lockApp": false})"};
  });
  test::ExpectLog("while parsing response");
  VersionStateManager first;
  const List<Answer> answers = Ask(first, 2);
  ASSERT_EQ(answers.Count(), 2);
  for (const Answer& answer : answers) {
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, ZellServerAPI::kParseErrorCode);
    ASSERT_TRUE(answer.state) << "the stored lock stands in";
    // The served body says lockApp false, so true can only come from the stored lock.
    EXPECT_TRUE(answer.state->lockApp);
  }
  EXPECT_TRUE(VersionStateManager::HasCachedLockApp());
  // The next check asks the server again rather than the cache, and a good answer is kept.
  LocalRoutes::Remove(address);
  // A new manager has no answer of its own yet. With the route gone, served stays at 1 and the
  // local service counts the one new request.
  VersionStateManager second;
  const List<Answer> again = Ask(second, 1);
  ASSERT_EQ(again.Count(), 1);
  EXPECT_FALSE(again[0].error);
  EXPECT_EQ(served, 1);
  EXPECT_EQ(Requests(), 1);
}

}  // namespace
}  // namespace kivo
