#include "online/connectivity/network_controller.h"

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "engine/web/web_request.h"
#include "host/services/service_settings.h"

namespace kivo {

REGISTER_COMPONENT(NetworkController, Behaviour);
REGISTER_MADE_BY_CODE(NetworkController);

namespace {

constexpr float kDelaySeconds = 1;

}  // namespace

void NetworkController::CheckInternetConnection(std::function<void(bool)> callback, float timeout, bool delayed) {
  if (!checking) {
    maxFailures = kProbeCount;
    checking = waitingForSuccess = true;
    StartRoutine(CheckInternetConnectionRoutine(timeout, delayed ? kDelaySeconds : 0));
  }
  // A check that already answered "online" and has not wound up yet answers a late caller at once, so that it is
  // not dropped and left offline until the next check.
  if (checking && !waitingForSuccess) {
    callback(true);
    return;
  }
  callbacks.Add(std::move(callback));
}

void NetworkController::Callback(bool online) {
  const List<std::function<void(bool)>> waiting = std::exchange(callbacks, {});
  for (const auto& callback : waiting) {
    if (callback) callback(online);
  }
}

Routine NetworkController::CheckInternetConnectionRoutine(float timeout, float delay) {
  if (delay > 0) co_await RealSeconds(delay);
  const double started = Time::PreciseReal();
  for (const std::string& probe : ServiceSettings::Current().Probes) StartRoutine(CheckUrlRoutine(probe));
  while (waitingForSuccess && maxFailures > 0 && Time::PreciseReal() - started <= timeout) co_await NextFrame();
  if (waitingForSuccess) Callback(false);
  checking = false;
  callbacks.clear();
  // Probes still under way are abandoned.
  StopAllRoutines();
}

Routine NetworkController::CheckUrlRoutine(std::string url) {
  const WebRequest probe = WebRequest::Get(std::move(url));
  while (!probe.IsDone()) co_await NextFrame();
  if (!waitingForSuccess) co_return;
  if (probe.Failed()) {
    --maxFailures;
  } else {
    waitingForSuccess = false;
    Callback(true);
  }
}

}  // namespace kivo
