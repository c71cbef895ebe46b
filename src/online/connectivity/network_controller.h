#pragma once

#include <functional>

#include "core/app/singleton.h"

namespace kivo {

/// Tells whether the internet is really reachable, by asking three independent sites at once.
class NetworkController : public Singleton<NetworkController> {
 public:
  using ResultCallback = std::function<void(bool online)>;

  static constexpr int kProbeCount = 3;

  /// `callback` hears once. A caller that asks while a check runs joins it, whatever its own timeout and delay.
  void CheckInternetConnection(ResultCallback callback, float timeout, bool delayed);

  List<ResultCallback> callbacks;
  int32_t maxFailures = kProbeCount;
  bool checking = false;
  bool waitingForSuccess = false;

 private:
  Routine CheckInternetConnectionRoutine(float timeout, float delay);
  Routine CheckUrlRoutine(std::string url);
  void Callback(bool online);
};

}  // namespace kivo
