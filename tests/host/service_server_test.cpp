/*
 * Tests the server from outside over raw sockets, then the game service's replies through direct
 * calls to LocalServices::Answer. The socket tests leave requests unfinished on purpose and
 * measure how soon the server answers or hangs up. The Server fixture starts a new server for each
 * of its tests, while faults, gifts and the schedule are static and shared, so the tests that call
 * Answer reset them first.
 */
#include "server/service_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/services/local_services.h"

namespace kivo {
namespace {

using Clock = std::chrono::steady_clock;

/// A raw connection to the server, which may send as little or as slowly as it likes.
class Connection {
 public:
  // Connects to the loopback address at once. A failure is not thrown but kept in connected_, and
  // a failed socket call ends there too, since connect then fails on the invalid descriptor. Port
  // and address go into the structure in network byte order.
  explicit Connection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Connection() { close(socket_); }
  // Each object owns its descriptor. A copy would close the same number twice, and by then it
  // might belong to another connection. Without copy or move, a vector can hold connections only
  // through pointers.
  Connection(const Connection&) = delete;

  bool Connected() const { return connected_; }
  // MSG_NOSIGNAL turns a write to a closed connection into a false result; otherwise SIGPIPE would
  // end the test process. True means that the system took at least some of the bytes, not that the
  // server has read them.
  bool Send(std::string_view bytes) { return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) >= 0; }
  /// What the server says within the time, up to its end of the connection.
  std::string Receive(std::chrono::milliseconds patience) {
    std::string answer;
    const auto deadline = Clock::now() + patience;
    for (char chunk[4096]; Clock::now() < deadline;) {
      pollfd wait{socket_, POLLIN, 0};
      // Waits in slices of 50 ms so that the deadline is looked at regularly; the total can run
      // over by about one slice.
      if (poll(&wait, 1, 50) <= 0) continue;
      const ssize_t count = recv(socket_, chunk, sizeof chunk, 0);
      // Zero is an orderly close and a negative count an error such as a reset. Either way the
      // text received so far is returned.
      if (count <= 0) break;
      answer.append(chunk, count);
    }
    return answer;
  }
  /// Whether the server has hung up.
  bool Dropped(std::chrono::milliseconds patience) {
    const auto deadline = Clock::now() + patience;
    for (char chunk[4096]; Clock::now() < deadline;) {
      pollfd wait{socket_, POLLIN, 0};
      if (poll(&wait, 1, 50) <= 0) continue;
      // Incoming bytes are read and thrown away, so a reply sent before the hang-up is not taken
      // for the hang-up itself. A reset counts as dropped too.
      if (recv(socket_, chunk, sizeof chunk, 0) <= 0) return true;
    }
    return false;
  }

 private:
  int socket_;
  bool connected_ = false;
};

// GoogleTest builds a new fixture object for each test, so no connection is carried over from one
// test's server to the next.
class Server : public testing::Test {
 protected:
  Server() {
    LocalServices::ClearFaults();
    // A constructor cannot use the ASSERT macros, so a failed start is recorded and the test body
    // still runs.
    EXPECT_TRUE(server.Start());
  }

  // Asks the server to close after its answer, because Receive returns early only when the
  // connection ends; on a connection kept open it would wait the full 15 seconds.
  std::string Probe() {
    Connection probe(server.Port());
    probe.Send("GET /probe1 HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    return probe.Receive(std::chrono::seconds(15));
  }

  ServiceServer server;
};

TEST_F(Server, AnOversizedBodyIsRefusedBeforeItIsSent) {
  Connection client(server.Port());
  ASSERT_TRUE(client.Connected());
  // Announces 300 MiB (300 * 1024 * 1024 = 314572800) but sends only the first few characters, so
  // the refusal has to come from the header alone.
  client.Send(
      "POST /api/accounts HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
      "Content-Length: 314572800\r\n\r\n{\"deviceId\": \"");
  const auto started = Clock::now();
  EXPECT_TRUE(client.Receive(std::chrono::seconds(3)).starts_with("HTTP/1.1 413")) << "the answer comes at once";
  // Receive returns before its 3 seconds are up only if the connection ends, so this also demands
  // that the server closes after the refusal.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
}

TEST_F(Server, IdleAndSlowConnectionsAreDroppedAndOthersStillAnswered) {
  std::vector<std::unique_ptr<Connection>> idle;
  // These send nothing at all. They are kept in the vector so that they stay open while the probe
  // is answered.
  for (int i = 0; i < 64; ++i) idle.push_back(std::make_unique<Connection>(server.Port()));
  // One that trickles its header, a byte at a time, to keep the server waiting.
  Connection slow(server.Port());
  const auto started = Clock::now();
  EXPECT_TRUE(Probe().starts_with("HTTP/1.1 200")) << "64 idle connections do not stall the server";
  // Stricter than the probe's own patience of 15 seconds, so a late answer fails here even though
  // it arrived.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
  for (const auto& connection : idle) EXPECT_TRUE(connection->Dropped(std::chrono::seconds(10)));
  bool cut = false;
  for (int i = 0; i < 40 && !cut; ++i) {
    // The byte is no line end, so the header can never be complete. The hang-up shows either as a
    // failed send or as a read that ends. Forty rounds of about half a second limit the wait to
    // some 20 seconds.
    cut = !slow.Send("X") || slow.Dropped(std::chrono::milliseconds(500));
  }
  EXPECT_TRUE(cut) << "a header that never ends is cut off";
  EXPECT_TRUE(Probe().starts_with("HTTP/1.1 200"));
}

TEST(ServiceServer, ItsSettingsPointEveryServiceHere) {
  ServiceServer server;
  ASSERT_TRUE(server.Start());
  const std::string base = server.Address();
  // Built from the address the started server reports, so no port is written down. The comparison
  // is exact: the order of the lines, the slash that only for_parents ends with and the last line
  // break all count.
  EXPECT_EQ(server.SettingsText(), "local_services = false\ngame_server = " + base +
                                       "/api\ngame_server_staging = " + base + "/api\nprobe_1 = " + base +
                                       "/probe1\nprobe_2 = " + base + "/probe2\nprobe_3 = " + base +
                                       "/probe3\ncross_promotion = " + base + "/promo\nfor_parents = " + base +
                                       "/for-parents/\nsave_server = " + base + "\nsave_server_local = " + base + "\n");
  server.Stop();
}

TEST(GameServerAnswers, GiftsFollowTheScheduleAndEveryReportedIdIsListedOnce) {
  LocalServices::ClearFaults();
  LocalServices::ForgetGifts();
  // Each row is id, start, end and required version. The first two are open now, the third starts
  // only in 2999 and the fourth ended in 2019, so two are offered. The test uses the real date,
  // which has to lie between 2021 and 2999.
  LocalServices::SetGiftSchedule({{"Kite_200101", "2020-01-01T00:00:00Z", "2999-01-01T00:00:00Z", 3},
                                  {"Sled_210101", "2021-01-01T00:00:00Z", "2999-01-01T00:00:00Z", 0},
                                  {"Later_990101", "2999-01-01T00:00:00Z", "2999-02-01T00:00:00Z", 0},
                                  {"Gone_190101", "2019-01-01T00:00:00Z", "2019-02-01T00:00:00Z", 0}});
  const std::string token = LocalServices::TokenForDevice("gift-device");
  const HttpHeaders bearer = {{"Authorization", "Bearer " + token}};
  const auto ask = [&](const std::string& method, const std::string& body, const HttpHeaders& headers) {
    return LocalServices::Answer("game", method, "/gifts", headers, body);
  };
  EXPECT_EQ(ask("GET", "", {}).Status, 401);
  // An unknown token is answered just like a missing header.
  EXPECT_EQ(ask("GET", "", {{"Authorization", "Bearer not-a-token"}}).Status, 401);

  // Reduces the records to their ids in the order received, so the comparisons below check order
  // as well as content.
  const auto ids = [](const nlohmann::json& records) {
    std::vector<std::string> out;
    for (const auto& record : records) out.push_back(record["giftId"].get<std::string>());
    return out;
  };
  const HttpResponse first = ask("GET", "", bearer);
  ASSERT_EQ(first.Status, 200);
  const auto json = nlohmann::json::parse(first.Body);
  EXPECT_EQ(ids(json["unlockableGifts"]), (std::vector<std::string>{"Kite_200101", "Sled_210101"}));
  EXPECT_TRUE(json["unlockedGifts"].empty());
  EXPECT_EQ(json["unlockableGifts"][0]["startDate"], "2020-01-01T00:00:00Z");
  EXPECT_EQ(json["unlockableGifts"][0]["requiredVersion"], 3);

  // A report marks first, unknown ids too, each once however often it comes.
  for (int i = 0; i < 2; ++i) {
    // Kite_200101 is named twice in each of two reports, four times in all, and must still be
    // listed once. Mystery_1 is in no schedule and is kept all the same.
    const HttpResponse claimed = ask("POST", R"({"gifts":["Kite_200101","Mystery_1","Kite_200101"]})", bearer);
    ASSERT_EQ(claimed.Status, 200);
    const auto answer = nlohmann::json::parse(claimed.Body);
    EXPECT_EQ(ids(answer["unlockableGifts"]), (std::vector<std::string>{"Sled_210101"}));
    EXPECT_EQ(ids(answer["unlockedGifts"]), (std::vector<std::string>{"Kite_200101", "Mystery_1"}));
    // A claimed gift that is in the schedule keeps the schedule's dates.
    EXPECT_EQ(answer["unlockedGifts"][0]["endDate"], "2999-01-01T00:00:00Z");
  }
  EXPECT_EQ(ask("POST", R"({"gifts":"Kite_200101"})", bearer).Status, 400);
  // Another account has unlocked nothing.
  const HttpHeaders other = {{"Authorization", "Bearer " + LocalServices::TokenForDevice("other-device")}};
  EXPECT_TRUE(nlohmann::json::parse(ask("GET", "", other).Body)["unlockedGifts"].empty());
  // The schedule is static, so these gifts would otherwise still be offered in later tests.
  LocalServices::SetGiftSchedule({});
}

TEST(GameServerAnswers, TheirBodiesKeepTheirTextsAndKeyOrder) {
  LocalServices::ClearFaults();
  LocalServices::ForgetGifts();
  LocalServices::SetGiftSchedule({});
  const std::string token = LocalServices::TokenForDevice("text-device");
  const HttpHeaders bearer = {{"Authorization", "Bearer " + token}};
  // The text is only the beginning of the expected body, because the record of an unscheduled gift
  // goes on with a date that is not fixed here.
  struct Case {
    const char* method;
    const char* path;
    const char* body;
    HttpHeaders headers;
    int status;
    std::string text;
  };
  // The rows run in order on one account, so the GET with two empty lists has to come before the
  // POST that unlocks Kite_1. The first row shows that a device asking again gets the token it
  // already has. An array as the whole body counts as missing gifts, and one empty id refuses the
  // entire report.
  const Case cases[] = {
      {"POST", "/accounts", R"({"deviceId":"text-device"})", {}, 200, R"({"token":")" + token + R"("})"},
      {"POST", "/accounts", R"({"deviceId":7})", {}, 400, R"({"message":"deviceId is missing"})"},
      {"GET", "/gifts", "", bearer, 200, R"({"unlockableGifts":[],"unlockedGifts":[]})"},
      {"POST", "/gifts", R"({"gifts":["Kite_1"]})", bearer, 200,
       R"({"unlockableGifts":[],"unlockedGifts":[{"giftId":"Kite_1","startDate":")"},
      {"POST", "/gifts", R"({"gifts":"Kite_1"})", bearer, 400, R"({"message":"gifts is missing"})"},
      {"POST", "/gifts", R"([1])", bearer, 400, R"({"message":"gifts is missing"})"},
      {"POST", "/gifts", R"({"gifts":["Kite_1",""]})", bearer, 400, R"({"message":"a gift id is no text"})"},
      {"GET", "/gifts", "", {}, 401, R"({"message":"Unauthorized"})"},
  };
  for (const Case& c : cases) {
    const HttpResponse answer = LocalServices::Answer("game", c.method, c.path, c.headers, c.body);
    EXPECT_EQ(answer.Status, c.status) << c.path << " " << c.body;
    EXPECT_TRUE(answer.Body.starts_with(c.text)) << c.path << " " << c.body << ": " << answer.Body;
  }
  // The same request with the same token was answered with 200 in the table, so the 500 comes from
  // the fault alone.
  LocalServices::SetFault("game", LocalServices::Fault::ServerError);
  const HttpResponse failed = LocalServices::Answer("game", "GET", "/gifts", bearer, "");
  EXPECT_EQ(failed.Status, 500);
  EXPECT_EQ(failed.Body, R"({"code":500,"message":"Internal error"})");
  // A fault stays set for its service until it is cleared, and would fail the requests of later
  // tests.
  LocalServices::ClearFaults();
  LocalServices::ForgetGifts();
}

TEST(GameServerAnswers, TheVersionCheckAnswersFromTheScenarioWithoutAToken) {
  LocalServices::ClearFaults();
  LocalServices::ForgetGifts();
  const std::string request = R"({"platform":"android","version":"1.0","os":"Linux","osVersion":"6"})";
  // Passes no headers, where /gifts would answer 401.
  const auto ask = [&](const std::string& body) { return LocalServices::Answer("game", "POST", "/version", {}, body); };
  // Compared as parsed JSON, so here the order of the keys does not count.
  EXPECT_EQ(nlohmann::json::parse(ask(request).Body),
            nlohmann::json({{"updateExists", false}, {"lockApp", false}, {"lockStore", false}}));
  // lockApp stays false between two true values, so an answer that mixed it up with either of the
  // others would be noticed.
  LocalServices::SetVersionScenario({.updateExists = true, .lockApp = false, .lockStore = true});
  EXPECT_EQ(nlohmann::json::parse(ask(request).Body),
            nlohmann::json({{"updateExists", true}, {"lockApp", false}, {"lockStore", true}}));
  // A request with the platform alone is refused; no default is filled in for the missing fields.
  EXPECT_EQ(ask(R"({"platform":"android"})").Status, 400);
  LocalServices::ForgetGifts();
}

}  // namespace
}  // namespace kivo
