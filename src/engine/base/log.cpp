/*
 * Every entry passes through Write, which prints it to stderr and then hands it to the listeners;
 * Format, Assert and Exception only build it. The subscriptions sit in one shared state behind a
 * lock, while the verbose flag is atomic, so printing takes no lock. When a listener throws,
 * Guarded logs that through Write again on the same thread, where it is printed only.
 */
#include "engine/base/log.h"

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/error.h"

namespace kivo {
namespace {

struct Subscription {
  int id;
  bool any_thread;
  Log::Listener listener;
};

struct State {
  std::mutex lock;
  std::vector<Subscription> subscriptions;
  int last_id = 0;
  std::atomic<bool> verbose = false;
};

// Never destroyed, so that code running while the program exits, such as another static's
// destructor, can still log.
State& Shared() {
  [[clang::no_destroy]] static State state;
  return state;
}

int Subscribe(Log::Listener listener, bool any_thread) {
  const std::lock_guard guard(Shared().lock);
  Shared().subscriptions.push_back({++Shared().last_id, any_thread, std::move(listener)});
  return Shared().last_id;
}

void Print(const LogEntry& entry) {
  // In the order of LogType, whose value is the index: Warning is 2 and gives "warning".
  constexpr const char* kLabels[] = {"error", "assertion", "warning", "log", "exception"};
  if (entry.Type == LogType::Log && !Shared().verbose) return;
  const std::string line = fmt::format("{}: {}\n{}", kLabels[static_cast<int>(entry.Type)], entry.Message, entry.Trace);
  std::fputs(line.c_str(), stderr);
}

}  // namespace

void Log::Write(const LogEntry& entry) {
  Print(entry);
  thread_local bool inside_listener = false;
  if (inside_listener) return;

  std::unique_lock guard(Shared().lock);
  // A copy, so that listeners run without the lock, which is not recursive, and may themselves
  // subscribe or stop. One stopped meanwhile can still hear this entry.
  const std::vector<Subscription> subscriptions = Shared().subscriptions;
  guard.unlock();

  // On Linux the main thread's id equals the process's.
  const bool on_main_thread = gettid() == getpid();
  inside_listener = true;
  for (const Subscription& subscription : subscriptions) {
    if (on_main_thread || subscription.any_thread) Guarded([&] { subscription.listener(entry); });
  }
  inside_listener = false;
}

void Log::Format(LogType type, fmt::string_view format, fmt::format_args args) {
  Write({type, fmt::vformat(format, args)});
}

void Log::Assert(bool condition, std::string_view message) {
  if (!condition) Write({LogType::Assert, std::string(message)});
}

void Log::Exception(const std::exception& exception) {
  const auto* own = dynamic_cast<const kivo::Exception*>(&exception);
  Write({LogType::Exception, exception.what(), own ? own->Trace() : ""});
}

int Log::Listen(Listener listener) { return Subscribe(std::move(listener), false); }

int Log::ListenOnAnyThread(Listener listener) { return Subscribe(std::move(listener), true); }

void Log::StopListening(int id) {
  const std::lock_guard guard(Shared().lock);
  std::erase_if(Shared().subscriptions, [id](const Subscription& subscription) { return subscription.id == id; });
}

void Log::SetVerbose(bool verbose) { Shared().verbose = verbose; }

}  // namespace kivo
