#include "engine/base/log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kivo
