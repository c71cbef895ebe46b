/*
 * Checks the file cache that keeps the game server's JSON answers, and the identifiers and
 * timestamps it relies on. An answer is stored under a request's identifier in a file of its own
 * and handed back only if its version, request, age and content all hold. Most cache tests store
 * an entry or find its path with FileFor, overwrite the file with a chosen text and look it up
 * again. The calendar is set by hand, so ages and stored times are exact.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/storage/files.h"
#include "host/services/service_settings.h"
#include "online/server/kivo_server_api.h"
#include "online/server/kivo_server_cache.h"
#include "support/expected_log.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

class ServerCache : public testing::Test {
 protected:
  ServerCache() {
    // The address is static and one test switches it to staging, so it is set anew for each test.
    KivoServerAPI::BaseURL = KivoServerAPI::ProductionURL();
    Time::SetCalendar(start);
  }
  // Midnight on 1 March 2026 is 63907920000 in the cache's timestamps, the number written into the
  // entries below. Changing this date means changing them too. It is initialised before the
  // constructor body uses it, though declared after it.
  const std::chrono::system_clock::time_point start = std::chrono::sys_days(std::chrono::year(2026) / 3 / 1);
  const nlohmann::ordered_json answer = {{"gifts", nlohmann::ordered_json::array({"a"})}};
};

// The limit is inclusive: an age of exactly 3600 seconds is served, and half a second more is not,
// so the age must not be cut to whole seconds. A maximum of -1 means no limit.
TEST_F(ServerCache, AnEntryIsUsedUpToItsMaximumAgeAndNotAfter) {
  KivoServerCache::CacheJSONResponse("id", answer);
  Time::SetCalendar(start + 3600s);
  const JsonPtr fresh = KivoServerCache::GetCachedJSONResponse("id", 3600);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(*fresh, answer);
  Time::SetCalendar(start + 3600500ms);
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", 3600));
  EXPECT_TRUE(KivoServerCache::GetCachedJSONResponse("id", -1));
}

TEST_F(ServerCache, ForeignVersionedAndDamagedEntriesCountAsAbsent) {
  KivoServerCache::CacheJSONResponse("id", answer);
  const Path file = KivoServerCache::FileFor("id");
  auto entry = nlohmann::ordered_json::parse(*Files::Read(file));

  entry["cacheVersion"] = 2;
  Files::Write(file, entry.dump());
  // Asking with no age limit leaves the version as the only reason to pass the entry over.
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", -1));
  // Another version may keep other keys altogether: it is passed over as quietly, with no error logged.
  Files::Write(file, R"({"answer": {"gifts": ["a"]}, "request": 7, "cacheVersion": 2})");
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", -1));
  Files::Write(file, R"({"cachedJSON": "{}", "requestString": "another", "timestamp": "now", "cacheVersion": 0})");
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", 60));

  // Back to the version that is accepted, so the lookup gets as far as comparing the request.
  entry["cacheVersion"] = 1;
  entry["requestString"] = "another";
  Files::Write(file, entry.dump());
  test::ExpectLog("Seems to be a hash collision between id and another");
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", -1));

  Files::Write(file, "{\"cachedJSON\": ");
  test::ExpectLog("Failed to get cached json for requestString id");
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", -1));
  // A failed lookup leaves the damaged file where it is.
  EXPECT_TRUE(Files::Exists(file));
}

TEST_F(ServerCache, AnEntryIsItsFourKeysInOrderAndEachKeyMustBeThereWithItsType) {
  KivoServerCache::CacheJSONResponse("id", answer);
  const Path file = KivoServerCache::FileFor("id");
  // The answer is kept as text inside the JSON, hence the escaped quotes, and the time is written
  // as a floating-point number. The comparison is exact, so the order of the keys matters as well.
  EXPECT_EQ(*Files::Read(file),
            R"({"cachedJSON":"{\"gifts\":[\"a\"]}","requestString":"id","timestamp":63907920000.0,"cacheVersion":1})");

  // One written earlier, with its keys in another order and a whole number for the time.
  Files::Write(file,
               R"({"cacheVersion": 1, "timestamp": 63907920000, "requestString": "id", "cachedJSON": "{\"b\": 2}"})");
  const JsonPtr earlier = KivoServerCache::GetCachedJSONResponse("id", 60);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(*earlier, (nlohmann::ordered_json{{"b", 2}}));
  // A key that comes twice counts by its later value.
  Files::Write(file, R"({"cachedJSON": "{}", "requestString": "other", "timestamp": 0, "cacheVersion": 1,)"
                     R"( "requestString": "id", "cachedJSON": "{\"c\": 3}", "timestamp": 63907920000})");
  const JsonPtr repeated = KivoServerCache::GetCachedJSONResponse("id", 60);
  ASSERT_TRUE(repeated);
  EXPECT_EQ(*repeated, (nlohmann::ordered_json{{"c", 3}}));

  // Each row breaks a single key and leaves the others valid, with a time equal to the current
  // one, so age cannot be the cause of a refusal.
  const struct {
    const char* why;
    const char* text;
  } damaged[] = {
      {"no time", R"({"cachedJSON": "{}", "requestString": "id", "cacheVersion": 1})"},
      {"no answer", R"({"requestString": "id", "timestamp": 63907920000, "cacheVersion": 1})"},
      {"a version in text",
       R"({"cachedJSON": "{}", "requestString": "id", "timestamp": 63907920000, "cacheVersion": "1"})"},
      {"a time in text", R"({"cachedJSON": "{}", "requestString": "id", "timestamp": "now", "cacheVersion": 1})"},
      {"an identifier in numbers",
       R"({"cachedJSON": "{}", "requestString": 7, "timestamp": 63907920000, "cacheVersion": 1})"},
      {"an answer that is no object",
       R"({"cachedJSON": "[]", "requestString": "id", "timestamp": 63907920000, "cacheVersion": 1})"},
  };
  test::ExpectLog("Failed to get cached json for requestString id");
  // Belongs to the row without an answer. The message prints the entry compactly, without the
  // spaces it has in the file.
  test::ExpectLog(
      R"(because of error Missing key cachedJSON in token {"requestString":"id","timestamp":63907920000,"cacheVersion":1})");
  for (const auto& row : damaged) {
    Files::Write(file, row.text);
    EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", 60)) << row.why;
  }

  // With no age limit the time is not looked at: an entry without one, or with one in text, is served.
  for (const char* text :
       {R"({"cachedJSON": "{\"d\": 4}", "requestString": "id", "cacheVersion": 1})",
        R"({"cachedJSON": "{\"d\": 4}", "requestString": "id", "timestamp": "now", "cacheVersion": 1})"}) {
    Files::Write(file, text);
    const JsonPtr timeless = KivoServerCache::GetCachedJSONResponse("id", -1);
    ASSERT_TRUE(timeless) << text;
    EXPECT_EQ(*timeless, (nlohmann::ordered_json{{"d", 4}}));
  }
}

// The version, the request, the time and the answer are looked at in that order, and a key that is missing or of
// another type counts only once the entry is read that far.
TEST_F(ServerCache, AKeyIsHeldAgainstAnEntryOnlyOnceItIsReadThatFar) {
  KivoServerCache::CacheJSONResponse("id", answer);
  const Path file = KivoServerCache::FileFor("id");
  test::ExpectLog("Seems to be a hash collision between id and another");
  // The first entry lacks the answer and the second the time, yet both are reported as a
  // collision, because the request is compared before either is needed.
  for (const char* collision : {R"({"requestString": "another", "timestamp": 63907920000, "cacheVersion": 1})",
                                R"({"cachedJSON": "{}", "requestString": "another", "cacheVersion": 1})"}) {
    Files::Write(file, collision);
    EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", 60)) << collision;
  }
  // Too old is passed over quietly, whatever the answer.
  for (const char* old : {R"({"requestString": "id", "timestamp": 0, "cacheVersion": 1})",
                          R"({"cachedJSON": 5, "requestString": "id", "timestamp": 0, "cacheVersion": 1})"}) {
    Files::Write(file, old);
    EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("id", 60)) << old;
  }
}

TEST_F(ServerCache, IdentifiersTellServersBodiesAndHeadersApartButNeverHoldTheToken) {
  KivoServerAPI::Request get;
  get.endpointPath = "/gifts";
  get.SetHeader("Authorization", "Bearer secret");
  get.SetHeader("Content-Type", "application/json");
  KivoServerAPI::Request emptyBody = get;
  // An empty object is still a body, so this request must not share an entry with the one that has
  // none.
  emptyBody.postData = MakeJsonObject();
  KivoServerAPI::Request body = get;
  body.postData = std::make_shared<nlohmann::ordered_json>(nlohmann::ordered_json{{"claimed", 1}});

  // Content-Type is part of the identifier, while Authorization is left out together with its
  // token. The trailing space belongs to the expected format.
  EXPECT_EQ(get.GetCacheIdentifier(), KivoServerAPI::BaseURL + "/gifts headers: Content-Type:application/json ");
  EXPECT_NE(get.GetCacheIdentifier(), emptyBody.GetCacheIdentifier());
  EXPECT_NE(emptyBody.GetCacheIdentifier(), body.GetCacheIdentifier());
  EXPECT_EQ(body.GetCacheIdentifier().find("secret"), std::string::npos);

  const std::string production = get.GetCacheIdentifier();
  // The identifier begins with the current base address, so the same request gets another entry
  // once the server changes.
  KivoServerAPI::BaseURL = KivoServerAPI::StagingURL();
  EXPECT_NE(get.GetCacheIdentifier(), production);
  EXPECT_FALSE(KivoServerAPI::IsUsingProductionEnvironment());
}

TEST_F(ServerCache, TheServersAreThoseOfTheServicesSettings) {
  EXPECT_EQ(ServiceSettings().GameServer, KivoServerAPI::BASE_URL_PRODUCTION);
  EXPECT_EQ(ServiceSettings().GameServerStaging, KivoServerAPI::BASE_URL_STAGING);
  EXPECT_TRUE(KivoServerAPI::IsUsingProductionEnvironment());
}

TEST_F(ServerCache, ClearingRemovesOneEntryOrAll) {
  KivoServerCache::CacheJSONResponse("one", answer);
  KivoServerCache::CacheJSONResponse("two", answer);
  KivoServerCache::ClearCache("one");
  EXPECT_FALSE(KivoServerCache::GetCachedJSONResponse("one", -1));
  EXPECT_TRUE(KivoServerCache::GetCachedJSONResponse("two", -1));
  KivoServerCache::ClearAllCaches();
  EXPECT_FALSE(Files::Exists(KivoServerCache::GetCacheRootDirectory()));
  // Clearing again, now that the directory is gone, must do no harm.
  KivoServerCache::ClearAllCaches();
}

// A default time_point is the start of 1970, which lies 719162 days of 86400 seconds after 1
// January of year 1: 62135596800 seconds. Both directions are checked against that number.
TEST_F(ServerCache, TimestampsCountFromTheFirstDayOfTheFirstYear) {
  EXPECT_DOUBLE_EQ(KivoServerTimestamp::FromDate(std::chrono::system_clock::time_point()), 62135596800.0);
  EXPECT_EQ(KivoServerTimestamp::ToDate(62135596800), std::chrono::system_clock::time_point());
}

}  // namespace
}  // namespace kivo
