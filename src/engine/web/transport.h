#pragma once

#include <atomic>
#include <memory>

#include "engine/web/http.h"

namespace kivo {

/// Where the network's thread leaves an answer for the main thread.
class Transfer {
 public:
  void Finish(HttpResponse response) {
    response_ = std::move(response);
    finished_ = true;
  }
  bool IsFinished() const { return finished_; }
  HttpResponse TakeResponse() { return std::move(response_); }

  void Cancel() { cancelled_ = true; }
  bool IsCancelled() const { return cancelled_; }

 private:
  HttpResponse response_;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> cancelled_ = false;
};

/// Sends in the background. Certificates are checked, and plain HTTP goes only to this computer.
/// The thread is started by the first request, so a game that is served in-process never has one.
void SendOverNetwork(const HttpRequest& request, std::shared_ptr<Transfer> transfer);

}  // namespace kivo
