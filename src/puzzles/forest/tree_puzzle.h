#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

/// Switches with one right combination: while every switch stands right, the target is on.
class TreePuzzle : public ComponentContainer {
 public:
  struct PuzzleSwitch {
    Ref<ComponentContainer> SwitchObject;
    TappableObject::StateEnum CorrectState = TappableObject::StateEnum::On;
    Ref<TappableObject> tappableCached;

    /// The first two-state tappable of the switch, found once.
    Ref<TappableObject> GetTappable();
  };

  List<PuzzleSwitch> puzzleSwitches;
  /// Every two-state tappable among its sub-components follows the combination.
  Ref<ComponentContainer> TappableToTrigger;

  bool IsSwitchCorrect(PuzzleSwitch& puzzleSwitch);
  void UpdateOnOffState();
  void HandleSwitchToggle(bool silently, bool remotely);

 protected:
  void Start() override;
};

}  // namespace kivo
