/*
 * Sets one boolean animation parameter to true on a pick and to false on a release, by subscribing
 * to the touch parser found in Awake.
 */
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
    Subscribed.To(touchParser->OnPick, this, &ItemAnimatorLegacy::OnPicked);
    Subscribed.To(touchParser->OnRelease, this, &ItemAnimatorLegacy::OnReleased);
    // A forced release ends the touch as well, so it has to clear the parameter too; otherwise the
    // animation would stay switched on.
    Subscribed.To(touchParser->OnForceRelease, this, &ItemAnimatorLegacy::OnReleased);
  }
  ComponentContainer::OnEnable();
}

void ItemAnimatorLegacy::OnPicked(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (animator) animator->SetBool(ParameterName, true);
}

void ItemAnimatorLegacy::OnReleased(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (animator) animator->SetBool(ParameterName, false);
}

}  // namespace kivo
