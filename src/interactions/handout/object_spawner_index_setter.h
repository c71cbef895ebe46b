#pragma once

#include "engine/scene/component.h"

namespace kivo {

class EffectObject;
class Item;

/// A switch that chooses which of their things a row of boxes hands out next, such as the flavour of a machine.
class ObjectSpawnerIndexSetter : public Component {
 public:
  enum class HowToAddEnum { Replace, Increment, Decrement };

  List<Ref<Item>> objectSpawners;
  HowToAddEnum applyBy = HowToAddEnum::Replace;
  int index = -1;

  void OnTapped();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  Ref<EffectObject> myEffectObject;
};

}  // namespace kivo
