/*
 * Runs the selected tests, each in a fresh process when there are several, and turns unexpected
 * log messages into test failures. The parent picks names with its own copy of the filter rules
 * and starts this same program once per name. A child then sees a single match and runs it
 * directly, with its storage folders pointed at a temporary one. While a test runs, log entries
 * are held against the list that ExpectLog fills, and what is still unmet at its end fails it.
 */
#include <fnmatch.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "support/expected_log.h"
#include "support/folders.h"

namespace kivo::test {
namespace {

struct Expectation {
  std::string text;
  bool met = false;
};
std::vector<Expectation> expectations;
// Messages may arrive from other threads while a test adds an expectation, so both sides take this
// lock.
std::mutex expectations_lock;

void CheckEntry(const LogEntry& entry) {
  const std::lock_guard guard(expectations_lock);
  bool expected = false;
  for (Expectation& expectation : expectations) {
    // The loop does not stop at the first match, because one message may meet several
    // expectations.
    if (entry.Message.find(expectation.text) != std::string::npos) expected = expectation.met = true;
  }
  if (!expected && entry.IsFailure()) ADD_FAILURE() << "Logged: " << entry.Message;
}

class LogChecker : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    for (const Expectation& expectation : expectations) {
      if (!expectation.met) ADD_FAILURE() << "Never logged: " << expectation.text;
    }
  }
};

/// Whether a pattern of a list split by ':' matches the name.
bool AnyMatches(std::string_view patterns, const std::string& name) {
  // For "a:b" the rounds give "a" and "b", then begin is 4, past the size of 3, and the loop ends.
  // Empty patterns are skipped.
  for (std::size_t begin = 0; begin <= patterns.size();) {
    const std::size_t end = std::min(patterns.find(':', begin), patterns.size());
    const std::string pattern(patterns.substr(begin, end - begin));
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
    begin = end + 1;
  }
  return false;
}

/// GoogleTest's filter: patterns split by ':', and after a '-' those that leave tests out.
bool PassesFilter(const std::string& name) {
  const std::string filter = GTEST_FLAG_GET(filter);
  const std::size_t dash = filter.find('-');
  const std::string_view positive = std::string_view(filter).substr(0, dash);
  const std::string_view negative = dash == std::string::npos ? "" : std::string_view(filter).substr(dash + 1);
  // A filter such as "-A.b" has nothing before the dash, which means all tests except A.b.
  return AnyMatches(positive.empty() ? "*" : positive, name) && !AnyMatches(negative, name);
}

std::vector<std::string> SelectedTests() {
  std::vector<std::string> names;
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string name = fmt::format("{}.{}", suite.name(), suite.GetTestInfo(j)->name());
      if (PassesFilter(name)) names.push_back(name);
    }
  }
  return names;
}

int RunInThisProcess() {
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
    // Set before the tests run, so that code asking for these folders finds the temporary ones and
    // not the user's own.
    setenv(folder, (TemporaryFolder() / folder).c_str(), 1);
  }
  Log::ListenOnAnyThread(CheckEntry);
  // GoogleTest takes ownership of an appended listener, hence the release.
  testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<LogChecker>().release());
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(TemporaryFolder(), ignored);
  return result;
}

/// The game keeps static state, so every test gets a process of its own.
int RunEachInOwnProcess(const char* program, const std::vector<std::string>& names) {
  int failed = 0;
  for (const std::string& name : names) {
    const pid_t child = fork();
    if (child == 0) {
      // The exact name as filter makes the child select one test, so it does not fork again.
      execl("/proc/self/exe", program, ("--gtest_filter=" + name).c_str(), "--gtest_brief=1", "--quiet", nullptr);
      // Reached only when the start failed. The plain exit would also flush output buffers copied
      // from the parent.
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Zero means a normal exit with success, so a crash by signal counts as failed too.
    if (status == 0) continue;
    fmt::print(stderr, "FAILED {}{}\n", name, WIFSIGNALED(status) ? " (crashed)" : "");
    ++failed;
  }
  fmt::print("{} passed, {} failed\n", names.size() - failed, failed);
  return failed == 0 ? 0 : 1;
}

class FailurePrinter : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    fmt::print(stderr, "{}:{}: {}\n", result.file_name() ? result.file_name() : "", result.line_number(),
               result.message());
  }
};

}  // namespace

void ExpectLog(std::string text) {
  const std::lock_guard guard(expectations_lock);
  expectations.push_back({std::move(text)});
}

}  // namespace kivo::test

int main(int argc, char** argv) {
  using namespace kivo::test;
  // Takes the flags it knows out of argv, which is why the quiet flag is looked for in first place
  // below.
  testing::InitGoogleMock(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (const auto names = SelectedTests(); names.size() > 1) return RunEachInOwnProcess(argv[0], names);
  if (argc > 1 && std::string_view(argv[1]) == "--quiet") {
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    // Releasing the default printer hands it over to this pointer, which deletes it.
    const std::unique_ptr<testing::TestEventListener> usual(listeners.Release(listeners.default_result_printer()));
    listeners.Append(std::make_unique<FailurePrinter>().release());
  }
  return RunInThisProcess();
}
