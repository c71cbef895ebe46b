/*
 * Saves and restores the player's switch, and on load sets the screen's light to match it.
 */
#include "props/machines/appliances/serializable_disc_spot.h"

#include "render/video/tv_animation.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_RECORD(DiscSpot, DiscSpot::SerializableDiscSpot, 15);

namespace {

/// The screen shows whether the player plays.
void LightTheScreen(DiscSpot& spot) {
  if (!spot.Screen) return;
  // Any state but Off lights the screen. State is read directly, so it must hold the restored
  // value by the time this runs.
  if (spot.TappableObject.State == TappableObject::StateEnum::Off) {
    spot.Screen->LightComponent.TurnOff(true);
  } else {
    spot.Screen->LightComponent.TurnOn(true);
  }
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(DiscSpot::SerializableDiscSpot, SerializableInternalCC, DiscSpot,
                          records::Kept(&_::serializableTappableObject, &DiscSpot::TappableObject),
                          records::OnLoad(&LightTheScreen));

}  // namespace kivo
