#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Puts its renderer on a sorting layer.
class SetSortingLayer : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  void Start() override;
};

}  // namespace kivo
