#pragma once

#include "core/objects/component_container.h"
#include "world/liquids/liquid_container.h"

namespace kivo {

/// A basin or trough that stays where it is and can be poured into.
class LiquidHolderSimple : public ComponentContainer {
 public:
  LiquidHolderSimple() { LiquidHolder.Enabled = true; }

  LiquidContainer LiquidHolder;

 protected:
};

}  // namespace kivo
