#include "engine/base/log.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

#include <thread>

namespace kivo {
namespace {

TEST(Log, ListenersHearTheirThreadsAndNeverRecurse) {
  int on_main = 0;
  int on_any = 0;
  const int first = Log::Listen([&](const LogEntry&) {
    ++on_main;
    Log::Info("from inside a listener");
  });
  const int second = Log::ListenOnAnyThread([&](const LogEntry&) { ++on_any; });
  Log::Info("main");
  std::thread([] { Log::Info("other"); }).join();
  Log::StopListening(first);
  Log::StopListening(second);
  Log::Info("unheard");
  EXPECT_EQ(on_main, 1);
  EXPECT_EQ(on_any, 2);
}

// The program's own functions are named in a trace, from its file, though it exports none of their names.
TEST(Log, AnExceptionsTraceNamesTheProgramsOwnFunctions) {
  try {
    Raise("the shelf fell");
  } catch (const Exception& raised) {
    EXPECT_THAT(
        raised.Trace(),
        testing::HasSubstr("  at (anonymous namespace)::Log_AnExceptionsTraceNamesTheProgramsOwnFunctions_Test::"
                           "TestBody()\n"));
  }
}

}  // namespace
}  // namespace kivo
