#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class TouchInputParser;
struct VTouch;

/// The big red button at the counter: a touch drops the metal curtains over the windows, another raises them.
class BankLockdownButton : public Behaviour {
 public:
  Ref<TouchInputParser> touchParser;
  List<Ref<EffectObject>> MetalCurtains;
  Ref<EffectObject> AnimatedMetalCurtain;

  void Lockdown(const VTouch& touch, bool insideTouchArea);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace kivo
