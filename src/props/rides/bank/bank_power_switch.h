#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class SceneLamp;

/// The bank's lamp switch: once its lever has flipped, the lamps go on or off.
class BankPowerSwitch : public Behaviour {
 public:
  Ref<EffectObject> thisObject;
  List<Ref<SceneLamp>> Lamps;

  void OnTurnedOn(bool silently, bool remotely);
  void OnTurnedOff(bool silently, bool remotely);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Switch(bool on);
  Routine Toggle(bool on);

  Routine toggleRoutine;
};

}  // namespace kivo
