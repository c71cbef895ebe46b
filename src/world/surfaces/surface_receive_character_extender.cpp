/*
 * Lets a prop respond to touch only while its surface is occupied. Attaching a character wakes the
 * prop, and detaching the last thing puts it back to sleep. The prop's animator is kept here as
 * well, because the turn-off handler takes it away from the tappable and the next change of state
 * returns it.
 */
#include "world/surfaces/surface_receive_character_extender.h"

#include "characters/character/character.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SurfaceReceiveCharacterExtender, WorldSurface, objectToActivate, onReceivedSound);

void SurfaceReceiveCharacterExtender::OnEnable() {
  WorldSurface::OnEnable();
  TappableObject& tappable = objectToActivate->Tappable;
  // A null is not copied, as TurnedOffIntercept may have cleared the tappable's animator before a
  // later enable.
  if (tappable.Animator) animator = tappable.Animator;
  Subscribed.To(tappable.PreTurnedOff, this, &SurfaceReceiveCharacterExtender::TurnedOffIntercept);
}

void SurfaceReceiveCharacterExtender::Start() {
  WorldSurface::Start();
  SetPropAwake(false);
}

void SurfaceReceiveCharacterExtender::AttachThing(Ref<ComponentContainer> thing) {
  WorldSurface::AttachThing(thing);
  if (thing.Is<Character>()) SetPropAwake(true);
  onReceivedSound.Play();
}

void SurfaceReceiveCharacterExtender::DetachThing(Ref<ComponentContainer> thing) {
  WorldSurface::DetachThing(thing);
  // The base call has already lowered the count, so 0 means that the last thing has just left.
  if (AttachedThingsCount() == 0) SetPropAwake(false);
}

void SurfaceReceiveCharacterExtender::TurnedOffIntercept() {
  if (AttachedThingsCount() > 0) return;
  objectToActivate->Tappable.Animator = nullptr;
  objectToActivate->Tappable.TouchParser->TouchBusy = true;
}

void SurfaceReceiveCharacterExtender::SetPropAwake(bool awake) const {
  TappableObject& tappable = objectToActivate->Tappable;
  tappable.TouchParser->TouchBusy = !awake;
  tappable.Animator = animator;
  // Frame 0 is the awake look and frame 1 the sleeping one.
  if (animator) animator->Jump(awake ? 0 : 1);
}

}  // namespace kivo
