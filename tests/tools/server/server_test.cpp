/*
 * Runs the real kivo-server binary as a child process and checks its answers over HTTP, its
 * refusals and its help text. StartServer forks the program with both output streams on a pipe and
 * returns after the first line. PortOf reads the port from that line, so a test can ask for port 0
 * and still find the server. A test that got a server up ends it with Stop, while Refusal waits
 * for the program to end by itself.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <httplib.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kivo {
namespace {

/// kivo-server with these arguments, and its first line of output.
struct ServerRun {
  pid_t process = -1;
  std::string said;
  int status = -1;
};

ServerRun StartServer(std::vector<std::string> arguments) {
  // The link names the running test binary, so kivo-server has to lie in the same directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo-server";
  int ends[2];
  if (pipe(ends) != 0) return {};
  ServerRun run;
  run.process = fork();
  if (run.process == 0) {
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[0]);
    std::vector<char*> words = {const_cast<char*>(program.c_str())};
    // The pointers lead into the strings of the by-value parameter, which live until execv has
    // copied them.
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    execv(program.c_str(), words.data());
    // Reached when execv fails. _exit skips the exit handlers and buffered output that the child
    // inherited from the test.
    _exit(127);
  }
  // The parent gives up its writing end first, or the read below would never see the end of output
  // from a child that ends without a line feed.
  close(ends[1]);
  // One byte at a time, so reading stops at the first line feed, which is not kept. A running
  // server keeps the pipe open, and waiting for its end would block.
  for (char c; read(ends[0], &c, 1) == 1 && c != '\n';) run.said += c;
  close(ends[0]);
  return run;
}

/// The port that a started server says that it serves on, or 0.
int PortOf(const ServerRun& server) {
  const std::string address = "Serving on http://127.0.0.1:";
  // stoi stops at the first character that is no digit, so text after the port does no harm.
  return server.process > 0 && server.said.starts_with(address) ? std::stoi(server.said.substr(address.size())) : 0;
}

void Stop(const ServerRun& server) {
  kill(server.process, SIGTERM);
  // Collects the ended child, which would otherwise stay behind as a zombie.
  waitpid(server.process, nullptr, 0);
}

/// What kivo-server says as it refuses these arguments.
std::string Refusal(std::vector<std::string> arguments) {
  ServerRun refused = StartServer(std::move(arguments));
  if (waitpid(refused.process, &refused.status, 0) != refused.process) return "(no end)";
  // An end by a signal or with status 0 is no refusal. The prefix makes the comparison fail and
  // still shows what was said.
  if (!WIFEXITED(refused.status) || WEXITSTATUS(refused.status) == 0) return "(not refused) " + refused.said;
  return refused.said;
}

/// What kivo-server --help says.
std::string Help() {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kivo-server";
  FILE* run = popen((program.string() + " --help").c_str(), "r");
  std::string help;
  char chunk[4096];
  // Reads to the end, since the help has many lines and StartServer keeps just one.
  for (size_t count = 0; (count = fread(chunk, 1, sizeof chunk, run)) > 0;) help.append(chunk, count);
  pclose(run);
  return help;
}

TEST(KivoServer, TakesFaultsInTheFormThatItsHelpGives) {
  ServerRun server = StartServer({"--port", "0", "--fault", "game=broken", "--fault", "probe1=error"});
  ASSERT_GT(PortOf(server), 0) << server.said;
  httplib::Client client("127.0.0.1", PortOf(server));
  const auto account = client.Post("/api/accounts", R"({"deviceId": "d"})", "application/json");
  ASSERT_TRUE(account);
  // The broken fault cuts the JSON off inside the token's string.
  EXPECT_EQ(account->body, R"({"token": "unfinished)");
  const auto probe = client.Get("/probe1");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->status, 500);
  Stop(server);

  // One has a known service with an unknown kind, the other no kind at all.
  for (const char* wrong : {"game=bogus", "game"}) {
    EXPECT_EQ(Refusal({"--port", "0", "--fault", wrong}),
              fmt::format("kivo-server: no such fault {}; give SERVICE=KIND", wrong));
  }
  EXPECT_THAT(Help(), testing::HasSubstr("  --fault TEXT ...            SERVICE=KIND: game, probe, probe1..3, promo or "
                                         "parents; unauthorized-once, error, late, empty, broken or unreachable\n"));
}

TEST(KivoServer, OffersTheGiftsItWasGivenAndRefusesOthers) {
  ServerRun server = StartServer({"--port", "0", "--gift", "kite,2020-01-01T00:00:00Z,2999-01-01T00:00:00Z,3", "--gift",
                                  "bell,2020-02-01T00:00:00Z,2999-01-01T00:00:00Z"});
  ASSERT_GT(PortOf(server), 0) << server.said;
  httplib::Client client("127.0.0.1", PortOf(server));
  const auto account = client.Post("/api/accounts", R"({"deviceId": "d"})", "application/json");
  ASSERT_TRUE(account);
  // Cuts the token out of the compact JSON: 10 characters stand before it and 2 after. A body
  // {"token":"abc"} of 15 characters gives substr(10, 3), which is abc.
  const std::string token = account->body.substr(10, account->body.size() - 12);
  const auto gifts = client.Get("/api/gifts", {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(gifts);
  EXPECT_EQ(
      gifts->body,
      R"({"unlockableGifts":[{"giftId":"kite","startDate":"2020-01-01T00:00:00Z","endDate":"2999-01-01T00:00:00Z",)"
      R"("requiredVersion":3},{"giftId":"bell","startDate":"2020-02-01T00:00:00Z",)"
      R"("endDate":"2999-01-01T00:00:00Z","requiredVersion":0}],"unlockedGifts":[]})");
  Stop(server);

  // Too few fields, an empty ID and too many fields. The version may be left out, as bell shows
  // with its requiredVersion of 0.
  for (const char* wrong : {"a,b", ",b,c", "a,b,c,d,e"}) {
    EXPECT_EQ(Refusal({"--port", "0", "--gift", wrong}),
              fmt::format("kivo-server: give a gift as ID,START,END[,VERSION], not {}", wrong));
  }
}

TEST(KivoServer, AnswersTheVersionCheckWithTheWordsItWasGivenAndRefusesOthers) {
  // The option adds up when repeated: both named answers become true, and lockApp, which is not
  // named, stays false.
  ServerRun server = StartServer({"--port", "0", "--version-answer", "update", "--version-answer", "lock-store"});
  ASSERT_GT(PortOf(server), 0) << server.said;
  httplib::Client client("127.0.0.1", PortOf(server));
  const auto answer =
      client.Post("/api/version", R"({"platform":"a","version":"1","os":"L","osVersion":"6"})", "application/json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, R"({"updateExists":true,"lockApp":false,"lockStore":true})");
  // Both os and osVersion are left out, and the message names the first.
  const auto incomplete = client.Post("/api/version", R"({"platform":"a","version":"1"})", "application/json");
  ASSERT_TRUE(incomplete);
  EXPECT_EQ(incomplete->status, 400);
  EXPECT_EQ(incomplete->body, R"({"message":"os is missing"})");
  Stop(server);

  EXPECT_EQ(Refusal({"--port", "0", "--version-answer", "bogus"}),
            "--version-answer: bogus not in {update,lock-app,lock-store}");
  // The help names the same words.
  EXPECT_THAT(Help(), testing::HasSubstr("  --version-answer TEXT:{update,lock-app,lock-store} ...\n"
                                         "                              update, lock-app or lock-store: what /version "
                                         "says is true\n"));
}

}  // namespace
}  // namespace kivo
