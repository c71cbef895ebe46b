#include "world/liquids/liquid_holder_simple.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(LiquidHolderSimple, ComponentContainer, LiquidHolder);
// The water shows before the basin takes its place in the depth order.
PHASE_ORDER(LiquidHolderSimple, Start, LiquidHolder, DepthSorting);
PHASE_ORDER(LiquidHolderSimple, Destroy, LiquidHolder, OnDestroy, DepthSorting);

}  // namespace kivo
