/*
 * Ties the photo button's tap to an empty handler when the component is enabled; with no button
 * set, it subscribes to nothing.
 */
#include "props/machines/photo/photo_booth_event_tracker.h"

#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/triggers/increase_decrease_tapper.h"
#include "props/machines/photo/photo_booth.h"

namespace kivo {

REGISTER_COMPONENT(PhotoBoothEventTracker, Behaviour, photoBooth, photoButton, backgroundTapper);

void PhotoBoothEventTracker::OnEnable() {
  if (photoButton) Subscribed.To(photoButton->StatelessTappable.OnTapped, this, &PhotoBoothEventTracker::TrackEvent);
}

}  // namespace kivo
