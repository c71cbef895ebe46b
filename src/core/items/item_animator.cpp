/*
 * Shows an item's state as one animation frame and opens or closes the item to match. Awake
 * registers the animator with its item and Start takes over that item's touch parser. Animate then
 * sets the frame first, because the switching of containers and touch area in play depends on the
 * state that comes back from it.
 */
#include "core/items/item_animator.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/scene/application.h"
#include "render/animation/mesh_animator.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ItemAnimator, ComponentContainer, State, ContentAllowedWhileHanging, Animation);

void ItemAnimator::Awake() {
  ComponentContainer::Awake();
  owner = GetComponentInParent<Item>(Inactive::Include);
  if (owner) owner->Animator = this;
}

void ItemAnimator::Start() {
  if (owner) ownerInput = owner->TouchParser;
}

void ItemAnimator::Animate(StateEnum state) {
  if (!animator) animator = GetComponent<MeshAnimator>();
  if (!ownerInput) ownerInput = GetComponentInParent<TouchInputParser>(Inactive::Include);
  State = state;
  if (animator) {
    if (Animation) animator->SetAnimation(Animation);
    animator->Jump(static_cast<int>(state));
    animator->SetLoop(0);
    // The frame is clamped to the animation.
    State = static_cast<StateEnum>(animator->CurrentIndex());
  }
  if (!Application::IsPlaying()) return;

  if (!ContentAllowedWhileHanging) {
    const bool shown = state != StateEnum::Hanging;
    for (const Ref<WorldSurface>& surface : GetComponentsInChildren<WorldSurface>(Inactive::Include)) {
      surface->GetObject()->SetActive(shown);
    }
    if (owner) owner->SetContainerEnabled(shown);
  }
  // This tests State, which may have been clamped, and not the requested state. With a
  // single-frame animation, Held (1) comes back as 0, so State is Default and the item stays
  // usable.
  const bool usable = State == StateEnum::Default || (State == StateEnum::Hanging && ContentAllowedWhileHanging);
  if (owner) owner->SetContainerEnabled(usable);
  if (!ownerInput) return;
  if (usable) {
    ownerInput->ActivateDefaultTouchArea();
  } else {
    ownerInput->ActivateAlternativeArea();
  }
}

}  // namespace kivo
