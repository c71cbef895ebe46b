/*
 * Tests the exchange of gifts with the server: asking for offers, claiming one, reporting it, and
 * reading or refusing the answer. A claim goes into the save data and into the settings list of
 * ids still to report, and it leaves that list once an answer names it as unlocked. The offers,
 * the unlocked ids, the unreported ids and the time of the next request are static, so the fixture
 * resets them before each test. Requests finish over several steps, so tests step in bounded loops
 * until one was counted and then a little further for its handling.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/data/resources.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "engine/web/local_routes.h"
#include "host/services/local_services.h"
#include "online/gifts/gift.h"
#include "online/gifts/gift_serialization_manager.h"
#include "online/gifts/gift_service_manager.h"
#include "online/server/kivo_server_api.h"
#include "online/server/kivo_server_cache.h"
#include "support/expected_log.h"
#include "support/scene_fixture.h"

namespace kivo {
namespace {

using State = GiftSaveState::GiftState;
using Service = GiftServiceManager;

// Starts with a token issued for the same device name that GetDeviceID gives, so the two agree
// from the first request on.
class StoredToken : public IKivoServerTokenProvider {
 public:
  std::optional<std::string> GetToken() override { return token_; }
  void SetToken(const std::string& token) override { token_ = token; }
  std::string GetDeviceID() override { return "gift-device"; }

 private:
  std::optional<std::string> token_ = LocalServices::TokenForDevice("gift-device");
};

/// The catalogue knows kite and sled; the server also offers a gift that no catalogue has.
class GiftService : public testing::Test {
 protected:
  GiftService() {
    GiftSerializationManager::Unload();
    for (const char* gift : {"kite_200105", "sled_200101", "teddy_190315"})
      test::AddResource(std::string("gifts/") + gift, "{Gift: {}}");
    test::AddResource("GiftLibrary",
                      "{GiftLibrary: {gifts: [gifts/kite_200105, gifts/sled_200101, gifts/teddy_190315]}}");
    LocalServices::ClearFaults();
    LocalServices::ForgetGifts();
    LocalServices::Install();
    // 12:00 at +02:00 is 10:00 UTC on 1 January, so sled starts before kite although it is listed
    // after it.
    LocalServices::SetGiftSchedule({{"kite_200105", "2020-01-05T00:00:00Z", "2999-01-01T00:00:00Z", 0},
                                    {"sled_200101", "2020-01-01T12:00:00+02:00", "2999-01-01T00:00:00Z", 0},
                                    {"unknown_200101", "2020-01-01T00:00:00Z", "2999-01-01T00:00:00Z", 0}});
    KivoServerAPI::BaseURL = KivoServerAPI::ProductionURL();
    KivoServerAPI::IsNetworkReachable = [] { return true; };
    KivoServerAPI::Init(std::make_shared<StoredToken>());
    KivoServerCache::ClearAllCaches();
    Settings::DeleteKey(Service::kUnsyncedGiftsKey);
    Service::unlockableGifts.clear();
    Service::unlockedGifts.clear();
    // No value means the list was not read from the settings yet, which differs from an empty
    // list.
    Service::unsyncedGifts.reset();
    Service::nextGiftRequestTime = 1e9;  // only the test's own requests
  }
  ~GiftService() override {
    LocalServices::SetGiftSchedule({});
    LocalServices::Uninstall();
  }

  /// Asks and steps until the answer was handled.
  static void Ask(const std::optional<std::string>& claimed = std::nullopt) {
    // Taken before asking, so that the loop waits for this request and not an earlier one. An
    // answer from the cache would not be counted and would use up all 600 steps.
    const int before = Requests();
    Service::I()->UnlockGift(claimed, claimed.has_value());
    for (int i = 0; i < 600 && Requests() == before; ++i) test::Step();
    test::Step(2);
  }
  static int Requests() { return LocalServices::RequestCount("game", "/gifts"); }
  static List<std::string> Unlockable() {
    List<std::string> ids;
    for (const auto& gift : Service::unlockableGifts) ids.Add(gift.giftId);
    return ids;
  }
};

TEST_F(GiftService, GiftsAreOfferedByDateClaimedOnceAndReportedUntilTheServerListsThem) {
  // One gift of the file is still to report from the last run.
  GiftSerializationManager::SaveGift("teddy_190315", State::Opened, std::chrono::year(2019) / 3 / 15, false);
  Settings::SetString(Service::kUnsyncedGiftsKey, "teddy_190315");
  Service::ReadUnsyncedGifts();
  EXPECT_FALSE(Service::HasUnlockableGifts()) << "asking creates nothing and finds nothing before an answer";

  Ask();
  EXPECT_EQ(Unlockable(), (List<std::string>{"sled_200101", "kite_200105"})) << "by start date, known ones only";
  EXPECT_TRUE(Service::unlockedGifts.Contains("teddy_190315"));
  EXPECT_FALSE(Service::HasUnsyncedGifts()) << "the server listed the reported gift";
  EXPECT_GT(Service::nextGiftRequestTime, Time::Now() + 3599) << "an hour after a good answer";
  // The steps since the answer have used up a little of the 3600 seconds, so the time is checked
  // within a second and not exactly.
  EXPECT_LE(Service::nextGiftRequestTime, Time::Now() + 3600);

  int received = 0;
  Subscriptions subscribed;
  subscribed.To(GiftSerializationManager::OnReceiveGift, Service::I(), [&] { ++received; });
  const Ref<Gift> sled = GiftSerializationManager::ReceiveNextGift();
  ASSERT_TRUE(sled);
  EXPECT_EQ(sled->Name(), "sled_200101");
  EXPECT_EQ(received, 1);
  // Checked before any step, so a run that ends here would still report the gift next time.
  EXPECT_EQ(Settings::GetString(Service::kUnsyncedGiftsKey), "sled_200101") << "stored before it is sent";
  const GiftSaveState& stored = *GiftSerializationManager::SaveData().Gifts.Find("sled_200101");
  EXPECT_EQ(stored.State, State::Unopened);
  EXPECT_EQ(stored.Date, (GiftDate{2020, 1, 1})) << "10:00 UTC on the 1st";
  // ReceiveNextGift has sent the claim itself; the list empties once the answer names sled as
  // unlocked.
  for (int i = 0; i < 600 && Service::HasUnsyncedGifts(); ++i) test::Step();
  EXPECT_EQ(Unlockable(), (List<std::string>{"kite_200105"}));
  EXPECT_FALSE(Service::HasUnsyncedGifts());
}

TEST_F(GiftService, GiftsOfTheCatalogueAreSortedByTheDateTheirNamesCarry) {
  // Added out of order and without server dates: 190315, 200101 and 200105 in the names give the
  // order below.
  for (const char* gift : {"gifts/kite_200105", "gifts/teddy_190315", "gifts/sled_200101"})
    Service::AddToUnlockables(Resources::Load<Gift>(gift));
  Service::SortUnlockables();
  EXPECT_EQ(Unlockable(), (List<std::string>{"teddy_190315", "sled_200101", "kite_200105"}));
  const Service::GiftInfoSorter earlier;
  EXPECT_TRUE(earlier(Service::unlockableGifts[0], Service::unlockableGifts[1]));
  EXPECT_FALSE(earlier(Service::unlockableGifts[1], Service::unlockableGifts[0]));
  EXPECT_FALSE(earlier(Service::unlockableGifts[0], Service::unlockableGifts[0])) << "a strict order";
}

TEST(GiftDates, ADateBeyondWhatTheClockHoldsIsItsEndNotAnOverflow) {
  using std::chrono::system_clock;
  // A 64-bit count of nanoseconds reaches from about 1677 to 2262, so on such a clock both years
  // lie outside and take the nearest end.
  EXPECT_EQ(GiftServiceManager::ParseIsoDate("9999-12-31T23:59:59Z"), system_clock::time_point::max());
  EXPECT_EQ(GiftServiceManager::ParseIsoDate("1000-01-01T00:00:00Z"), system_clock::time_point::min());
  // 10:30 at +01:00 is 09:30 UTC, so the offset is subtracted.
  EXPECT_EQ(system_clock::to_time_t(GiftServiceManager::ParseIsoDate("2026-12-29T10:30:00+01:00")), 1798536600);
}

TEST(GiftAnswer, EachKeyMustBeThereWithItsTypeAndTheRefusalNamesIt) {
  // The refused cases below, apart from the bare text, each change one key of this record, so a
  // refusal has a single cause.
  const nlohmann::ordered_json whole = {{"giftId", "kite_200105"},
                                        {"startDate", "2020-01-05T00:00:00Z"},
                                        {"endDate", "2999-01-01T00:00:00Z"},
                                        {"requiredVersion", 7}};
  const auto without = [&](const char* key) {
    auto record = whole;
    record.erase(key);
    return record;
  };
  const auto with = [&](const char* key, nlohmann::ordered_json value) {
    auto record = whole;
    record[key] = std::move(value);
    return record;
  };
  // A value of 7.5 or a text is no integer, while an integer outside 32 bits has its own message:
  // 1LL << 31 is 2147483648, one above the largest, and -(1LL << 31) - 1 is -2147483649, one below
  // the smallest. Refusals about missing texts name the list, those about requiredVersion name the
  // gift.
  const struct {
    nlohmann::ordered_json record;
    std::string refusal;
  } cases[] = {
      {whole, ""},
      {"kite_200105", "a record of gifts has no text giftId"},
      {without("giftId"), "a record of gifts has no text giftId"},
      {with("giftId", 5), "a record of gifts has no text giftId"},
      {without("startDate"), "a record of gifts has no text startDate"},
      {with("startDate", "yesterday"), "yesterday is no ISO 8601 date and time"},
      {with("endDate", nullptr), "a record of gifts has no text endDate"},
      {without("requiredVersion"), "the record of kite_200105 has no integer requiredVersion"},
      {with("requiredVersion", "7"), "the record of kite_200105 has no integer requiredVersion"},
      {with("requiredVersion", 7.5), "the record of kite_200105 has no integer requiredVersion"},
      {with("requiredVersion", 1LL << 31), "the record of kite_200105 has no 32-bit version"},
      {with("requiredVersion", -(1LL << 31) - 1), "the record of kite_200105 has no 32-bit version"},
  };
  for (const auto& [record, refusal] : cases) {
    const nlohmann::ordered_json body = {{"gifts", {record}}};
    try {
      const auto gifts = GiftServiceManager::ConvertGifts(body, "gifts");
      // Reached when nothing was thrown, so a case that names a refusal fails here.
      EXPECT_EQ(refusal, "") << record.dump();
      ASSERT_EQ(gifts.Count(), 1);
      EXPECT_EQ(gifts[0].giftId, "kite_200105");
      // Midnight UTC on 5 January 2020, in seconds since 1970.
      EXPECT_EQ(std::chrono::system_clock::to_time_t(gifts[0].startDate), 1578182400);
      EXPECT_EQ(gifts[0].endDate, GiftServiceManager::ParseIsoDate("2999-01-01T00:00:00Z"));
      EXPECT_EQ(gifts[0].requiredVersion, 7);
    } catch (const Exception& error) {
      EXPECT_EQ(error.what(), refusal) << record.dump();
    }
  }
}

TEST_F(GiftService, AClaimIsReportedAfterTheIdsStillToReport) {
  Service::unsyncedGifts = List<std::string>{"teddy_190315"};
  List<std::string> bodies;
  LocalRoutes::Serve(KivoServerAPI::ProductionURL(), [&](const HttpRequest& request) {
    bodies.Add(request.Body.value_or("GET"));
    HttpResponse response;
    response.Status = 200;
    response.Body = R"({"unlockableGifts": [], "unlockedGifts": []})";
    return response;
  });
  Service::I()->UnlockGift("kite_200105", true);
  // The older id stays first, and the claim is stored before a step has sent anything.
  EXPECT_EQ(Settings::GetString(Service::kUnsyncedGiftsKey), "teddy_190315,kite_200105");
  for (int i = 0; i < 600 && bodies.empty(); ++i) test::Step();
  ASSERT_EQ(bodies.Count(), 1);
  // Compared as parsed JSON, so spacing does not matter but the order of the ids does.
  EXPECT_EQ(nlohmann::json::parse(bodies[0]), nlohmann::json::parse(R"({"gifts":["teddy_190315","kite_200105"]})"));
}

TEST_F(GiftService, AGiftThePlayerHasIsNeverOfferedAgain) {
  // Claimed here, but the answer still lists it (an older cached one, or the first of two quick claims).
  GiftSerializationManager::SaveGift("kite_200105", State::Unopened, std::chrono::year(2020) / 1 / 5, false);
  KivoServerAPI::Response response{
      200, std::nullopt,
      std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json::parse(
          R"({"unlockableGifts": [{"giftId": "kite_200105", "startDate": "2020-01-05T00:00:00Z",
                               "endDate": "2999-01-01T00:00:00Z", "requiredVersion": 0}],
          "unlockedGifts": []})"))};
  Service::GiftService().GiftRequestCallback(response);
  EXPECT_FALSE(Service::HasUnlockableGifts());
  // The server does not list kite as unlocked though the file holds it, so it is put down to be
  // reported.
  EXPECT_EQ(*Service::unsyncedGifts, List<std::string>{"kite_200105"});
}

TEST_F(GiftService, RepeatedIdsCountOnceAndAnUnreadableAnswerChangesNothingAndIsNotCached) {
  const auto record = [](const char* id) {
    return nlohmann::ordered_json{{"giftId", id},
                                  {"startDate", "2020-01-01T00:00:00Z"},
                                  {"endDate", "2999-01-01T00:00:00Z"},
                                  {"requiredVersion", 0}};
  };
  nlohmann::ordered_json body = {{"unlockableGifts", {record("sled_200101"), record("sled_200101")}},
                                 {"unlockedGifts", {record("teddy_190315"), record("teddy_190315")}}};
  Service::GiftService().GiftRequestCallback({200, std::nullopt, std::make_shared<nlohmann::ordered_json>(body)});
  EXPECT_EQ(Unlockable(), List<std::string>{"sled_200101"});
  // Teddy was not in the file before; being listed as unlocked is enough to store it as opened.
  EXPECT_EQ(GiftSerializationManager::SaveData().Gifts.Find("teddy_190315")->State, State::Opened)
      << "a reinstalled game gets the gifts back";

  // Each of these is refused whole: the lists, the schedule and the file stay as they were.
  const nlohmann::ordered_json broken[] = {
      {{"unlockableGifts", {record("kite_200105")}}},
      {{"unlockableGifts", {record("kite_200105")}}, {"unlockedGifts", {{{"giftId", "kite_200105"}}}}},
      {{"unlockableGifts",
        {{{"giftId", "kite_200105"}, {"startDate", "yesterday"}, {"endDate", "x"}, {"requiredVersion", 0}}}},
       {"unlockedGifts", nlohmann::ordered_json::array()}},
  };
  const float due = Service::nextGiftRequestTime;
  // The first answer lacks the unlocked list, the second has a record there with nothing but an
  // id, and the third has a date that is none. In the first two the offer of kite is sound, so a
  // reader that applied lists as it went would show it below.
  for (const auto& answer : broken) {
    int served = 0;
    LocalRoutes::Serve(KivoServerAPI::ProductionURL(), [&](const HttpRequest&) {
      ++served;
      HttpResponse response;
      response.Status = 200;
      response.Body = answer.dump();
      return response;
    });
    test::ExpectLog("The gift answer could not be read");
    Service::I()->GetGifts();
    for (int i = 0; i < 600 && served == 0; ++i) test::Step();
    test::Step(2);
    EXPECT_EQ(Unlockable(), List<std::string>{"sled_200101"}) << answer.dump();
    EXPECT_FALSE(GiftSerializationManager::SaveData().Gifts.Contains("kite_200105"));
    // A refused answer must not push the next request an hour away.
    EXPECT_EQ(Service::nextGiftRequestTime, due);
    // Not served from the cache: the next request reaches the server.
    Service::I()->GetGifts();
    for (int i = 0; i < 600 && served == 1; ++i) test::Step();
    EXPECT_EQ(served, 2) << answer.dump();
    // The route refers to this round's served, so the second answer is worked off before that
    // counter goes away.
    test::Step(2);
  }
}

TEST_F(GiftService, NoRequestGoesOutWhileOffline) {
  LocalServices::SetFault("probe", LocalServices::Fault::Unreachable);
  // Due at once, and the fixture reports the network as reachable, so the failing probes are what
  // holds the request back.
  Service::nextGiftRequestTime = 0;
  Service::I();
  test::StepSeconds(20);
  EXPECT_EQ(Requests(), 0);
  LocalServices::ClearFaults();
  test::StepSeconds(45);
  // A good answer moves the next request an hour on, so 45 seconds leave no room for a second.
  EXPECT_EQ(Requests(), 1) << "the first online frame asks once";
  EXPECT_TRUE(Service::HasUnlockableGifts());
}

}  // namespace
}  // namespace kivo
