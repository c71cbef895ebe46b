#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class SceneLamp;

/// Ties a lamp's fade-in to the animation of its switch.
class LightSourceExtender : public Behaviour {
 public:
  Ref<SceneLamp> LightSourceExtendee;

  void TurnOn();
  void TurnOff();
  /// Ends a turn-on in progress, and only that.
  void CancelTurnOn() { cancel = turning_on_.IsRunning(); }

 protected:
  void Awake() override;

 private:
  Routine TurnOnRoutine();

  Routine turning_on_;
  bool cancel = false;
};

}  // namespace kivo
