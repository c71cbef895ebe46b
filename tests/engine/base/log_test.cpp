#include "engine/base/log.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/base/error.h"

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

// Its frame has no name that the program exports, as a resumed routine's has none.
[[gnu::noinline]] void RaiseFromAnUnnamedFrame() { Raise("deep down"); }

TEST(Log, ATraceShowsAFrameWithoutANameByItsPlaceInItsFile) {
  try {
    RaiseFromAnUnnamedFrame();
    FAIL() << "nothing was raised";
  } catch (const Exception& exception) {
    EXPECT_THAT(exception.Trace(), testing::ContainsRegex("at engine_base_tests\\+0x[0-9a-f]+\n"));
  }
}

}  // namespace
}  // namespace kivo
