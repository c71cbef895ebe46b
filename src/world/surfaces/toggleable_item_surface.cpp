/*
 * Switches an item's surface on and off according to where the item is. Being attached, detached,
 * touched or landed picks one of the configured states, which goes through Apply to Enable or
 * TryDisable and ends in Show. Each switch also changes which touch area the owner's parser uses.
 * Things lying on the surface can mark that parser busy until the last of them has left.
 */
#include "world/surfaces/toggleable_item_surface.h"

#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ToggleableItemSurface, WorldSurface, State, InHandState, OnHookState, TouchingState, GroundState,
                   Animator, MeshAnimationAsset, Owner, canBeLiftedWhenThingsAreAttached, useHookStateOnShelf,
                   dontToggleOnTag);
REGISTER_RECORD(ToggleableItemSurface, ToggleableItemSurface::SerializableToggleableItemSurface, 25);

void ToggleableItemSurface::OnEnable() {
  // ownerItem was found in WorldSurface::Awake. Owner must be filled in before the lines below,
  // which dereference it.
  if (!Owner) Owner = ownerItem;
  if (Animator && MeshAnimationAsset) Animator->SetAnimation(MeshAnimationAsset);
  Owner->ItemSurface = this;
  OwnersParser().TouchBusy = false;
  WorldSurface::OnEnable();
}

void ToggleableItemSurface::Start() {
  WorldSurface::Start();
  // The owner may already sit in a container when the scene starts, so the steps of an attach are
  // run for that parent here.
  const Ref<GameObject> above = Owner->GetObject()->Parent();
  if (const auto parent = above ? above->GetComponent<ComponentContainer>() : nullptr) OnOwnerItemAttachedToCC(parent);
}

// Not the owner's field, which is only set once the owner has woken.
TouchInputParser& ToggleableItemSurface::OwnersParser() const { return *Owner->GetComponent<TouchInputParser>(); }

// Forcing skips only the comparison with State; the touch area and the object's activity are then
// set again.
void ToggleableItemSurface::Enable(bool force) {
  if (!force && State == StateEnum::On) return;
  OwnersParser().ActivateDefaultTouchArea();
  Show(StateEnum::On);
}

bool ToggleableItemSurface::TryDisable(bool force) {
  if (!force && State == StateEnum::Off) return false;
  OwnersParser().ActivateAlternativeArea();
  Show(StateEnum::Off);
  return true;
}

void ToggleableItemSurface::Show(StateEnum state) {
  State = state;
  GetObject()->SetActive(state == StateEnum::On);
  // With things on top the state and activity still change, but the animator keeps its frame.
  if (!Animator || AttachedThingsCount() > 0) return;
  Animator->Jump(state == StateEnum::On ? 1 : 0);
  Animator->SetLoop(0);
}

void ToggleableItemSurface::Apply(StateEnum state) {
  if (state == StateEnum::On) return Enable();
  TryDisable();
}

void ToggleableItemSurface::OnOwnerItemAttachedToCC(Ref<ComponentContainer> parent) {
  WorldSurface::OnOwnerItemAttachedToCC(parent);
  FollowOwnerTo(parent);
}

// The container being left decides here, by the same rule as on attaching: leaving a hand applies
// InHandState again, and the state then holds until a touch, a landing or another container
// changes it.
void ToggleableItemSurface::OnOwnerItemDetachedFromCC(Ref<ComponentContainer> parent) {
  WorldSurface::OnOwnerItemDetachedFromCC(parent);
  FollowOwnerTo(parent);
}

void ToggleableItemSurface::FollowOwnerTo(const Ref<ComponentContainer>& parent) {
  const bool on_shelf = parent.Is<WorldSurface>() && parent.As<WorldSurface>()->Kind() == SurfaceType::Shelf;
  // Other containers, including a shelf without useHookStateOnShelf, leave the state as it is.
  if (parent.Is<Hand>()) {
    Apply(InHandState);
  } else if (parent.Is<Hook>() || (on_shelf && useHookStateOnShelf)) {
    Apply(OnHookState);
  }
}

void ToggleableItemSurface::AttachThing(Ref<ComponentContainer> thing) {
  WorldSurface::AttachThing(thing);
  if (!canBeLiftedWhenThingsAreAttached) OwnersParser().TouchBusy = true;
}

void ToggleableItemSurface::DetachThing(Ref<ComponentContainer> thing) {
  WorldSurface::DetachThing(thing);
  // The count is read after the base call has lowered it; with two things on top, the first to
  // leave keeps the parser as it was.
  if (AttachedThingsCount() == 0) OwnersParser().TouchBusy = false;
}

KEPT_OBJECT_RECORD_FIELDS(ToggleableItemSurface::SerializableToggleableItemSurface, SerializableBaseCC,
                          ToggleableItemSurface,
                          records::SavedFrom(records::OnOff<StateEnum::On>(&_::state), &ToggleableItemSurface::State),
                          // A loaded surface switches silently.
                          records::OnLoad([](const _& record, ToggleableItemSurface& surface) {
                            // Forced, because State starts as On: an unforced Enable for a saved
                            // On would return before activating the default touch area.
                            if (record.state == StateEnum::On) {
                              surface.Enable(true);
                            } else {
                              surface.TryDisable(true);
                            }
                          }));

}  // namespace kivo
