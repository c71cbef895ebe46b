#pragma once

#include "core/objects/component_container.h"
#include "world/touch/v_touch.h"

namespace kivo {

class Animator;
class TouchInputParser;

/// Holds a switch of an engine animation on while its object is touched.
class ItemAnimatorLegacy : public ComponentContainer {
 public:
  /// The boolean parameter of the animation's state machine.
  std::string ParameterName;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnPicked(const VTouch& touch, bool insideTouchArea);
  void OnReleased(const VTouch& touch, bool insideTouchArea);

  Ref<kivo::Animator> animator;
  Ref<TouchInputParser> touchParser;
};

}  // namespace kivo
