/*
 * Checks the local services for promotion, saves and gifts, mostly by calling
 * LocalServices::Answer in-process, with one test sending its requests over HTTP through a
 * ServiceServer. Replies are compared as exact text where key order counts, and as parsed JSON
 * where only the values do. Faults, the saves folder and the account and gift files are static
 * members of LocalServices, so what one test leaves there is still there for the next test in the
 * same process.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>
#include <vector>
#include "engine/graphics/image.h"
#include "engine/storage/paths.h"

#include "engine/web/http.h"
#include "engine/web/web_request.h"
#include "host/services/local_services.h"
#include "server/service_server.h"
#include "support/folders.h"

namespace kivo {
namespace {

// Sends no headers, so a request that needs a bearer token has to call Answer itself, as the gift
// test does. The last argument is the base address that comes back in the absolute picture links.
HttpResponse Ask(const std::string& service, const std::string& method, const std::string& path,
                 const std::string& body = "") {
  return LocalServices::Answer(service, method, path, {}, body, "https://promo.example");
}

TEST(PromotionServices, TheAppListGivesTheGameUnderTheServicesKeys) {
  LocalServices::ClearFaults();
  // Compared as raw text, so a change in key order or spacing fails here as well as a changed
  // value.
  EXPECT_EQ(Ask("promo", "GET", "/api/appList").Body,
            R"([{"bundle_id":"com.kivovorn.dollhouse","name":"Kivo Dollhouse","installed":true,)"
            R"("url_scheme":"com.kivovorn.dollhouse","company_name":"Kivovorn"}])");
}

TEST(PromotionServices, TheSettingsTileAndPicturesAreAbsoluteAndDecode) {
  LocalServices::ClearFaults();
  EXPECT_EQ(Ask("promo", "GET", "/api/settings").Body,
            R"({"icon_image":"https://promo.example/pictures/promo_button.png","icon_size":"medium"})");
  const auto settings = nlohmann::json::parse(Ask("promo", "GET", "/api/settings").Body);
  EXPECT_EQ(settings["icon_size"], "medium");
  // The button's address is taken from the reply; the tile's is written out, because the settings
  // do not name it.
  for (const std::string& address :
       {settings["icon_image"].get<std::string>(), std::string("https://promo.example/pictures/promo_tile.png")}) {
    ASSERT_TRUE(address.starts_with("https://promo.example/pictures/")) << address;
    const HttpResponse picture = Ask("promo", "GET", address.substr(std::string("https://promo.example").size()));
    ASSERT_EQ(picture.Status, 200) << address;
    const std::string& bytes = picture.Body;
    // The body is a string that holds binary data. Pointer and size are passed together, so a zero
    // byte inside the picture does not end it.
    const auto image = Image::Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(image) << address;
    EXPECT_GT(image->Width, 100);
  }
  // Only shipped pictures by name: no path reaches the files as it stands.
  EXPECT_EQ(Ask("promo", "GET", "/pictures/../../etc/passwd").Status, 404);
  // A shipped name at the start is not enough: the whole rest of the path has to be the name.
  EXPECT_EQ(Ask("promo", "GET", "/pictures/promo_tile.png/..").Status, 404);
}

TEST(PromotionServices, TheNewsPageLinksIntoTheGameAndTheOtherPagesAnswer) {
  const HttpResponse news = Ask("promo", "GET", "/news/");
  ASSERT_EQ(news.Status, 200);
  // Both quotes belong to the searched text, so the link must be the whole attribute and not the
  // start of a longer one.
  EXPECT_NE(news.Body.find("href=\"pobinews://;gotoscene;PostOffice;0\""), std::string::npos) << news.Body;
  for (const char* page : {"/mix/", "/store/", "/news/dollhouse"}) EXPECT_EQ(Ask("promo", "GET", page).Status, 200);
  EXPECT_EQ(Ask("promo", "GET", "/nowhere/").Status, 404);
}

TEST(SaveServer, SavesAreListedFetchedAndRemovedAndNoIdBecomesAPath) {
  LocalServices::SavesFolder = test::TemporaryFolder() / "saves";
  const std::string upload =
      R"({"apptitle":"Dollhouse","partOfTestSuite":false,"binaryVersionNumber":21,"versionNumber":"abc123",)"
      R"("title":"Tea party","Home.dat":"AAEC"})";
  const HttpResponse stored = Ask("saves", "POST", "/saves", upload);
  ASSERT_EQ(stored.Status, 200);
  const std::string id = nlohmann::json::parse(stored.Body)["id"];
  // The refused upload must store nothing: the list below has two entries, "Tea party" and
  // "Second".
  ASSERT_EQ(Ask("saves", "POST", "/saves", "not json").Status, 400);
  Ask("saves", "POST", "/saves", R"({"title":"Second"})");

  const auto list = nlohmann::json::parse(Ask("saves", "GET", "/saves").Body);
  ASSERT_EQ(list.size(), 2u);
  // The entry is picked by its id, because the order of two saves stored so close together is not
  // relied on.
  const auto& entry = list[0]["id"] == id ? list[0] : list[1];
  EXPECT_EQ(entry["title"], "Tea party");
  EXPECT_EQ(entry["binaryVersionNumber"], 21);
  EXPECT_EQ(entry["apptitle"], "Dollhouse");
  EXPECT_EQ(entry["apps"][0]["title"], "Dollhouse");
  // The upload's versionNumber comes back in the list under another key, buildversion.
  EXPECT_EQ(entry["buildversion"], "abc123");
  EXPECT_TRUE(entry["ts"].is_number_integer());
  EXPECT_EQ(nlohmann::json::parse(Ask("saves", "GET", "/saves/" + id).Body)["Home.dat"], "AAEC");

  // Unknown, empty and path-like ids are not found, and remove nothing.
  for (const std::string& bad : std::vector<std::string>{"/saves/0000", "/saves/../local_accounts", "/saves/remove/",
                                                         "/saves/remove/..%2F" + id, "/saves/remove/0000"}) {
    EXPECT_EQ(Ask("saves", "GET", bad).Status, 404) << bad;
  }
  // Removal is a plain GET, so a wrongly matched id would delete at once. The statuses alone would
  // not show that; the unchanged count does.
  EXPECT_EQ(nlohmann::json::parse(Ask("saves", "GET", "/saves").Body).size(), 2u);
  EXPECT_EQ(Ask("saves", "GET", "/saves/remove/" + id).Status, 200);
  EXPECT_EQ(Ask("saves", "GET", "/saves/" + id).Status, 404);
  // Here "clear" stands where an id would. "Second" is still stored at this point, so the empty
  // list below shows that it was taken away.
  EXPECT_EQ(Ask("saves", "GET", "/saves/clear/").Status, 200);
  EXPECT_TRUE(nlohmann::json::parse(Ask("saves", "GET", "/saves").Body).empty());
}

TEST(SaveServer, AListEntryIsItsSevenKeysInOrderWithWhatTheUploadLacksOrMistypesLeftAtItsDefault) {
  // The path is emptied before the clear request, so that the request works on the saves this test
  // will use and not on a folder set by another test.
  LocalServices::SavesFolder.clear();
  Ask("saves", "GET", "/saves/clear/");
  Ask("saves", "POST", "/saves",
      R"({"apptitle":"Dollhouse","binaryVersionNumber":21,"versionNumber":"abc123","title":"Tea party"})");
  // Each value has the wrong type, 21.5 included, since the version must be an integer. The upload
  // is still accepted, and its entry shows "Unnamed Save", 0 and empty texts.
  Ask("saves", "POST", "/saves", R"({"apptitle":7,"binaryVersionNumber":21.5,"versionNumber":false,"title":["x"]})");
  const std::string body = Ask("saves", "GET", "/saves").Body;
  const auto list = nlohmann::json::parse(body);
  ASSERT_EQ(list.size(), 2u);
  // Both were stored in the same instant, in either order.
  std::string expected = "[";
  // Only id and ts are copied from the reply, as they cannot be known beforehand. The rest is
  // literal, so the comparison also fixes the key order.
  for (const auto& entry : list) {
    const bool full = entry["title"] == "Tea party";
    // The text starts as "[", one character long, so the first entry gets no comma and the second
    // does.
    expected += (expected.size() > 1 ? ",{\"id\":\"" : "{\"id\":\"") + entry["id"].get<std::string>() +
                (full ? R"(","title":"Tea party","binaryVersionNumber":21,"ts":)"
                      : R"(","title":"Unnamed Save","binaryVersionNumber":0,"ts":)") +
                std::to_string(entry["ts"].get<int64_t>()) +
                (full ? R"(,"apptitle":"Dollhouse","apps":[{"title":"Dollhouse"}],"buildversion":"abc123"})"
                      : R"(,"apptitle":"","apps":[{"title":""}],"buildversion":""})");
  }
  EXPECT_EQ(body, expected + "]");
  Ask("saves", "GET", "/saves/clear/");
}

TEST(SaveServer, AWorldOfSeveralMegabytesIsTakenOverHttp) {
  ServiceServer server;
  ASSERT_TRUE(server.Start());
  LocalServices::SavesFolder.clear();
  // 5 << 20 is 5,242,880 characters, and the letter A needs no escaping in JSON.
  const std::string big = R"({"title":"Big","Home.dat":")" + std::string(5 << 20, 'A') + "\"}";
  // Polls for at most 3000 rounds of 10 ms, about 30 seconds. After that the response is returned
  // as it stands, and the caller's status check has to catch an unfinished request.
  const auto finish = [](WebRequest request) {
    for (int i = 0; i < 3000 && !request.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return request.Response();
  };
  const HttpResponse stored =
      finish(WebRequest::Post(server.Address() + "/saves", big, {{"content-type", "application/json"}}));
  ASSERT_EQ(stored.Status, 200) << stored.Body;
  const HttpResponse list = finish(WebRequest::Get(server.Address() + "/saves"));
  ASSERT_EQ(list.Status, 200);
  EXPECT_EQ(nlohmann::json::parse(list.Body)[0]["title"], "Big");
}

TEST(GameServerGifts, TheShippedScheduleOffersGiftsAndWhatAnAccountUnlockedIsKept) {
  LocalServices::ClearFaults();
  const List<LocalServices::ScheduledGift> shipped = LocalServices::GiftSchedule();
  ASSERT_GE(shipped.Count(), 3);
  // Both files are set before the token is asked for, so that the account and its gifts belong to
  // the temporary folder.
  LocalServices::AccountsFile = test::TemporaryFolder() / "local_accounts";
  LocalServices::GiftsFile = test::TemporaryFolder() / "local_gifts";
  const std::string token = LocalServices::TokenForDevice("kept-device");
  const HttpHeaders bearer = {{"Authorization", "Bearer " + token}};
  const auto gifts = [&](const std::string& method, const std::string& body) {
    return nlohmann::json::parse(LocalServices::Answer("game", method, "/gifts", bearer, body).Body);
  };
  const auto first = gifts("GET", "");
  ASSERT_FALSE(first["unlockableGifts"].empty());
  const std::string claimed = first["unlockableGifts"][0]["giftId"];
  // The inner braces make an array of one, giving {"gifts":["<id>"]}. A bare text in its place
  // would be refused.
  gifts("POST", nlohmann::json({{"gifts", {claimed}}}).dump());

  // As after a restart: the files are read again.
  LocalServices::GiftsFile = test::TemporaryFolder() / "elsewhere";
  // This relies on TemporaryFolder giving the same folder throughout a test. The accounts file is
  // left alone, so the token still names the same account.
  LocalServices::GiftsFile = test::TemporaryFolder() / "local_gifts";
  const auto again = gifts("GET", "");
  ASSERT_EQ(again["unlockedGifts"].size(), 1u);
  EXPECT_EQ(again["unlockedGifts"][0]["giftId"], claimed);
  for (const auto& offered : again["unlockableGifts"]) EXPECT_NE(offered["giftId"], claimed);

  // A version that is not a number from 0 on leaves out its gift, as a missing text does.
  const List<LocalServices::ScheduledGift> read = LocalServices::ParseGiftSchedule(
      R"([{"giftId":"a_260101","startDate":"2026-01-01T00:00:00Z","endDate":"2100-01-01T00:00:00Z"},)"
      R"({"giftId":7}, "b", {"giftId":"c","startDate":"s","endDate":"e","requiredVersion":"3"},)"
      R"({"giftId":"d","startDate":"s","endDate":"e","requiredVersion":-1},)"
      R"({"giftId":"e","startDate":"s","endDate":"e","requiredVersion":12}])");
  // Of six entries two remain: "a_260101", whose absent version counts as 0, and "e" with 12. The
  // number as id, the bare text, the version "3" and the version -1 each drop their own entry
  // without spoiling the others.
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read[0].RequiredVersion, 0);
  // The dates "s" and "e" come through unchanged: the parser wants texts there but does not check
  // that they are dates.
  EXPECT_EQ((std::tuple{read[1].GiftId, read[1].StartDate, read[1].EndDate, read[1].RequiredVersion}),
            (std::tuple{"e", "s", "e", 12}));
}

}  // namespace
}  // namespace kivo
