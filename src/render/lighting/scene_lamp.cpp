/*
 * Ties a lamp's switch to its light through two subscriptions, so a tap reaches the light without
 * the lamp checking any state. The phase orders enable the switch first, then make those
 * subscriptions, and only then enable the light. The touch fallthrough is registered by Start the
 * first time and by the enable phase on later enables.
 */
#include "render/lighting/scene_lamp.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "navigation/scrolling/scrolling_background.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

REGISTER_COMPONENT(SceneLamp, ComponentContainer, lightSource, Tappable);
REGISTER_RECORD(SceneLamp, SceneLamp::SerializableSceneLamp, 14);
// The light follows the switch from when the switch is enabled; the lamp updates only its switch.
PHASE_ORDER(SceneLamp, Start, DepthSorting, Tappable, lightSource, Start);
PHASE_ORDER(SceneLamp, Enable, OnEnable, Tappable, FollowSwitch, lightSource, ScrollWhenStarted);
PHASE_ORDER(SceneLamp, Update, Tappable);

void SceneLamp::Start() {
  RegisterFallthrough();
  hasRunStart = true;
}

void SceneLamp::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
}

void SceneLamp::FollowSwitch() {
  Subscribed.To(Tappable.PreTurnedOn, &lightSource, &LightSource::TurnOn);
  Subscribed.To(Tappable.PreTurnedOff, &lightSource, &LightSource::TurnOff);
}

// The first enable comes before Start has run, so hasRunStart is still false and Start does the
// registering. Without the flag the first enable would register the fallthrough twice.
void SceneLamp::ScrollWhenStarted() {
  if (hasRunStart) RegisterFallthrough();
}

void SceneLamp::RegisterFallthrough() { ScrollingBackground::RegisterFallthrough(Tappable.TouchParser, Subscribed); }

KEPT_OBJECT_RECORD_FIELDS(SceneLamp::SerializableSceneLamp, SerializableBaseCC, SceneLamp,
                          records::KeptWhile(&_::serializableTappableObject, &SceneLamp::Tappable,
                                             &TappableObject::IsEnabled),
                          records::KeptWhile(&_::serializableLightSource, &SceneLamp::lightSource,
                                             &LightSource::Enabled));

}  // namespace kivo
