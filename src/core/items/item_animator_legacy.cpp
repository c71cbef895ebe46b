#include "core/items/item_animator_legacy.h"

#include "engine/animation/animator.h"
#include "engine/data/register.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ItemAnimatorLegacy, ComponentContainer, ParameterName);

void ItemAnimatorLegacy::Awake() {
  animator = GetComponent<kivo::Animator>();
  touchParser = GetComponentInParent<TouchInputParser>(Inactive::Include);
  ComponentContainer::Awake();
}

void ItemAnimatorLegacy::OnEnable() {
  if (touchParser) {
    touchParser->OnPick.Add(this, &ItemAnimatorLegacy::OnPicked);
    touchParser->OnRelease.Add(this, &ItemAnimatorLegacy::OnReleased);
    touchParser->OnForceRelease.Add(this, &ItemAnimatorLegacy::OnReleased);
  }
  ComponentContainer::OnEnable();
}

void ItemAnimatorLegacy::OnDisable() {
  if (touchParser) {
    touchParser->OnPick.Remove(this, &ItemAnimatorLegacy::OnPicked);
    touchParser->OnRelease.Remove(this, &ItemAnimatorLegacy::OnReleased);
    touchParser->OnForceRelease.Remove(this, &ItemAnimatorLegacy::OnReleased);
  }
  ComponentContainer::OnDisable();
}

void ItemAnimatorLegacy::OnPicked(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (animator) animator->SetBool(ParameterName, true);
}

void ItemAnimatorLegacy::OnReleased(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (animator) animator->SetBool(ParameterName, false);
}

}  // namespace kivo
