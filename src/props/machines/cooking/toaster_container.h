#pragma once

#include "core/containers/container.h"

namespace kivo {

class Animation;

/// The slot of a toaster: what is put in sinks, the lever goes down, and a little later the lever springs back and the
/// slice jumps up until it sticks out of the slot. A tap on the toaster sends the first slice down again.
class ToasterContainer : public Container {
 public:
  static constexpr float kLeverDownTime = 0.15f;
  static constexpr float kToastTime = 1.9f;
  static constexpr float kLeverUpTime = 0.1f;
  static constexpr float kPopLift = 0.4f;
  /// How far the popped slice's bottom stays below the rim.
  static constexpr float kPopDepth = 0.2f;
  static constexpr float kPopFlyTime = 0.2f;
  static constexpr float kPopHeight = 4;

  /// The lever, which slides down to its marker and springs back to the toaster's own position.
  Ref<ComponentContainer> popUpSwitch;
  Ref<GameObject> popUpSwitchDownPosition;
  Ref<Animation> popUpAnimation;

  void AddContent(Ref<ComponentContainer> arrival) override;
  Vector2 CalculateContainedPosition(Ref<Item> item) override;
  void RemoveContent(Ref<ComponentContainer> leaver) override;

  void OnTapped();
  void StartToaster(Ref<Item> item);
  void PopSwitchBackUp();
  bool IsToasting() const { return static_cast<bool>(runningCycle); }

 protected:
  void OnEnable() override;

 private:
  Routine Cycle(Ref<Item> item);

  Routine runningCycle;
};

}  // namespace kivo
