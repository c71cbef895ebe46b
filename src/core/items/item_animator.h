#pragma once

#include "core/objects/component_container.h"

namespace kivo {

class Item;
class MeshAnimationAsset;
class MeshAnimator;
class TouchInputParser;

/// Gives an item three looks, as three frames of one animation: lying about, held and hanging.
class ItemAnimator : public ComponentContainer {
 public:
  enum class StateEnum { Default, Held, Hanging };

  StateEnum State = StateEnum::Default;
  /// Whether the item keeps its containers, surfaces and normal touch area while it hangs.
  bool ContentAllowedWhileHanging = false;
  Ref<MeshAnimationAsset> Animation;

  void Animate(StateEnum state);

 protected:
  void Awake() override;
  void Start() override;

 private:
  Ref<MeshAnimator> animator;
  Ref<TouchInputParser> ownerInput;
  Ref<Item> owner;
};

}  // namespace kivo
