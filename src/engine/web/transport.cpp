/*
 * Sends requests on one background thread that drives a curl multi handle. `SendOverNetwork`
 * finishes a refused request on the spot and queues the others. The thread moves them from
 * `waiting_` to `running_`, lets curl work and leaves each result in its `Transfer`. While it
 * runs, `running_` belongs to it alone, and `waiting_` is shared under the mutex.
 */
#include "engine/web/transport.h"

#include <list>
#include <mutex>
#include <thread>

#include "engine/web/curl_exchange.h"
#include "engine/web/curl_library.h"

namespace kivo {
namespace {

// Cancelling a transfer does not wake the thread, so this limits how long the poll can delay
// noticing it.
constexpr int kBusyPollMilliseconds = 100;
// May be long, because `Add` and the destructor wake the poll.
constexpr int kIdlePollMilliseconds = 60'000;

/// Drives all transfers. It has a thread because loading the system's certificates alone takes two frames.
class NetworkThread {
 public:
  NetworkThread() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

  ~NetworkThread() {
    // The stop is requested before the wakeup, so that the woken loop sees it. Only after the join
    // may the lists be used without the lock, and each handle leaves the multi handle before
    // either is cleaned up.
    thread_.request_stop();
    curl_.multi_wakeup(multi_);
    thread_.join();
    for (const Job& job : running_) curl_.multi_remove_handle(multi_, job.exchange.Handle());
    running_.clear();
    curl_.multi_cleanup(multi_);
  }

  void Add(const HttpRequest& request, std::shared_ptr<Transfer> transfer) {
    const std::scoped_lock lock(mutex_);
    waiting_.emplace_back(request, std::move(transfer));
    curl_.multi_wakeup(multi_);
  }

 private:
  struct Job {
    Job(const HttpRequest& request, std::shared_ptr<Transfer> to) : exchange(request), transfer(std::move(to)) {}

    CurlExchange exchange;
    std::shared_ptr<Transfer> transfer;
  };

  void Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      StartWaiting();
      int active = 0;
      curl_.multi_perform(multi_, &active);
      DeliverFinished();
      running_.remove_if([this](const Job& job) {
        const bool over = job.transfer->IsFinished() || job.transfer->IsCancelled();
        if (over) curl_.multi_remove_handle(multi_, job.exchange.Handle());
        return over;
      });
      curl_.multi_poll(multi_, nullptr, 0, running_.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
    }
  }

  void StartWaiting() {
    const std::scoped_lock lock(mutex_);
    for (const Job& job : waiting_) curl_.multi_add_handle(multi_, job.exchange.Handle());
    // Splicing relinks the list nodes without moving the jobs, which hold an exchange that cannot
    // be copied or moved.
    running_.splice(running_.end(), waiting_);
  }

  void DeliverFinished() {
    int left = 0;
    while (const CURLMsg* message = curl_.multi_info_read(multi_, &left)) {
      for (Job& job : running_) {
        if (message->msg != CURLMSG_DONE || job.exchange.Handle() != message->easy_handle) continue;
        // The handle stays attached for now: removing it would invalidate the message. `Run`
        // removes it afterwards, when it finds the transfer finished.
        job.transfer->Finish(job.exchange.Conclude(message->data.result));
      }
    }
  }

  const CurlLibrary& curl_ = *Curl();
  CURLM* multi_ = curl_.multi_init();
  std::mutex mutex_;
  std::list<Job> waiting_;
  std::list<Job> running_;
  // Declared last, so that everything `Run` uses exists before the thread starts.
  std::jthread thread_;
};

}  // namespace

void SendOverNetwork(const HttpRequest& request, std::shared_ptr<Transfer> transfer) {
  if (std::string reason = ReasonToRefuse(request); !reason.empty()) {
    transfer->Finish({.Error = std::move(reason)});
    return;
  }
  static NetworkThread network;
  network.Add(request, std::move(transfer));
}

}  // namespace kivo
