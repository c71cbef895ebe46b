#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <gmock/gmock.h>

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
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    execv(program.c_str(), words.data());
    _exit(127);
  }
  close(ends[1]);
  for (char c; read(ends[0], &c, 1) == 1 && c != '\n';) run.said += c;
  close(ends[0]);
  return run;
}

TEST(KivoServer, TakesFaultsInTheFormThatItsHelpGives) {
  ServerRun server = StartServer({"--port", "0", "--fault", "game=broken", "--fault", "probe1=error"});
  ASSERT_GT(server.process, 0) << server.said;
  const std::string address = "Serving on http://127.0.0.1:";
  ASSERT_THAT(server.said, testing::StartsWith(address));
  httplib::Client client("127.0.0.1", std::stoi(server.said.substr(address.size())));
  const auto account = client.Post("/api/accounts", R"({"deviceId": "d"})", "application/json");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->body, R"({"token": "unfinished)");
  const auto probe = client.Get("/probe1");
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->status, 500);
  kill(server.process, SIGTERM);
  waitpid(server.process, nullptr, 0);

  for (const char* wrong : {"game=bogus", "game"}) {
    ServerRun refused = StartServer({"--port", "0", "--fault", wrong});
    ASSERT_EQ(waitpid(refused.process, &refused.status, 0), refused.process);
    EXPECT_TRUE(WIFEXITED(refused.status) && WEXITSTATUS(refused.status) != 0) << wrong;
    EXPECT_THAT(refused.said, testing::HasSubstr("fault")) << wrong;
  }
}

}  // namespace
}  // namespace kivo
