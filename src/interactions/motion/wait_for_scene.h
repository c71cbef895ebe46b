#pragma once

#include "engine/base/event.h"
#include "engine/scene/routine.h"

namespace kivo {

/// `co_await WaitForScene(3)` lets the scene come to rest before it is saved, and cuts off what still runs after that.
class WaitForScene {
 public:
  /// Tells those with long routines to end them.
  static inline Event<> WaitForSceneStart;

  explicit WaitForScene(float timeout);

  bool KeepWaiting() const;
  /// Asks once a frame, from the next one on.
  Routine operator co_await() const { return Wait(*this); }

 private:
  static Routine Wait(WaitForScene wait);

  float timeout;
  float startedAt = 0;
};

}  // namespace kivo
