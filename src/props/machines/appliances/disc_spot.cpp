/*
 * Runs a disc player: an item attached to the slot is hidden and its video plays on the screen
 * until it is taken out or the player is switched off. Attach and detach events lead to ReceiveDvd
 * and LoseDisc, switch events to OnTurnedOn and OnTurnedOff, and all four work on containedDvd. A
 * switch-off leaves the disc in the slot, so switching on again plays it; with an empty slot
 * STATIC_VIDEO plays instead.
 */
#include "props/machines/appliances/disc_spot.h"

#include "core/items/item.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "props/machines/appliances/serializable_disc_spot.h"
#include "render/video/tv_animation.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(DiscSpot, ComponentContainer, TappableObject, DiscArea, EjectSpot, Screen, extraTouchParser);
REGISTER_STATE(DiscSpot, containedDvd, recievedDvdFrame);
// The switch takes up its state again before the player hears it.
PHASE_ORDER(DiscSpot, Enable, TappableObject, OnEnable);

namespace {

/// A disc that comes back with the scene stays in a switched-off player.
constexpr float kLoadQuietSeconds = 0.5f;

void MoveTo(const Ref<Item>& disc, Vector3 place) { disc->SetPosition({place.x, place.y, disc->Position().z}); }

}  // namespace

void DiscSpot::OnEnable() {
  Subscribed.Join(AllDiscSpots, this);
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.To(TappableObject.OnTurnedOn, this, &DiscSpot::OnTurnedOn);
  Subscribed.To(TappableObject.OnTurnedOff, this, &DiscSpot::OnTurnedOff);
  Subscribed.To(DepthSorting.OnAttachPost, this, &DiscSpot::ReceiveDvd);
  Subscribed.To(DepthSorting.OnDetachPost, this, &DiscSpot::LoseDisc);
  if (extraTouchParser) Subscribed.To(extraTouchParser->OnRelease, this, &DiscSpot::SwitchState);
}

void DiscSpot::Start() {
  if (!DiscArea) Log::Error("{} is missing it's disc area!", Name());
  if (!EjectSpot) Log::Error("{} is missing it's eject transform!", Name());
  if (!Screen) Log::Error("{} is missing it's screen!", Name());
}

void DiscSpot::SwitchState() { TappableObject.SwitchState(false); }

// Hides or shows the disc together with its touch, so that a disc out of sight takes no touches.
void DiscSpot::ShowDisc(bool shown) {
  if (!containedDvd) return;
  containedDvd->SetRendererEnabled(shown);
  if (const Ref<TouchInputParser> parser = containedDvd->TouchParser) {
    parser->SetEnabled(shown);
    parser->TouchBusy = !shown;
  }
}

// Needs a disc in containedDvd: ReceiveDvd has just set it, and OnTurnedOn tests it first.
void DiscSpot::PlayDisc() {
  ShowDisc(false);
  if (Screen) Screen->PlayDisc(containedDvd->Attachable.VideoFileName, true);
}

void DiscSpot::ReceiveDvd(Ref<ComponentContainer> new_object) {
  const Ref<Item> disc = new_object.As<Item>();
  if (!disc) return;
  MoveTo(disc, Position());
  if (containedDvd && containedDvd != disc) {
    const Ref<Item> old = containedDvd;
    if (EjectSpot) MoveTo(old, EjectSpot->Position());
    // ShowDisc works on containedDvd, so the old disc is shown before the field is cleared;
    // afterwards it would stay hidden at the eject spot.
    ShowDisc(true);
    old->DepthSorting.DetachFromParentDepthSorter();
    containedDvd = nullptr;
  }
  containedDvd = disc;
  recievedDvdFrame = Time::FrameCount();
  // While the scene loads, a player that is off only remembers the disc, which stays in view;
  // OnTurnedOn plays it later. A player that is on plays it at once.
  if (Time::SinceSceneLoad() <= kLoadQuietSeconds && !TappableObject.IsOn()) return;
  if (!TappableObject.IsOn()) TappableObject.TurnOn(false);
  PlayDisc();
}

void DiscSpot::LoseDisc() {
  // Ejecting the old disc is part of taking the new one.
  if (recievedDvdFrame == Time::FrameCount()) return;
  ShowDisc(true);
  containedDvd = nullptr;
  if (Screen) Screen->Unload();
}

void DiscSpot::OnTurnedOn() {
  if (containedDvd) {
    PlayDisc();
    return;
  }
  if (Screen) Screen->PlayDisc(STATIC_VIDEO, false);
}

void DiscSpot::OnTurnedOff() {
  ShowDisc(true);
  if (Screen) Screen->StopDisc();
}

}  // namespace kivo
