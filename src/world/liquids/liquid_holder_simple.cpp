#include "world/liquids/liquid_holder_simple.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(LiquidHolderSimple, ComponentContainer, LiquidHolder);
HAND_WIRED(LiquidHolderSimple);

void LiquidHolderSimple::Awake() {
  MyComponents.Add(&LiquidHolder);
  ComponentContainer::Awake();
}

void LiquidHolderSimple::OnEnable() {
  LiquidHolder.OnEnable();
  ComponentContainer::OnEnable();
}

void LiquidHolderSimple::OnDisable() {
  LiquidHolder.OnDisable();
  ComponentContainer::OnDisable();
}

void LiquidHolderSimple::Start() {
  LiquidHolder.Start();
  ComponentContainer::Start();
}

void LiquidHolderSimple::OnDestroy() {
  LiquidHolder.OnDestroy();
  ComponentContainer::OnDestroy();
}

}  // namespace kivo
