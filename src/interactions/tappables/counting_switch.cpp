#include "interactions/tappables/counting_switch.h"

#include "scenes/records/own_fields_record.h"

namespace kivo {

REGISTER_COMPONENT(CountingSwitch, ComponentContainer, Switch, Taps);
SAVED_FIELDS(CountingSwitch, 60, Taps);

void CountingSwitch::OnEnable() {
  if (const auto parser = TappedThrough()) Subscribed.To(parser->OnRelease, this, &CountingSwitch::Released);
  Subscribed.To(Switch.OnTapped, this, [this] { ++Taps; });
}

void CountingSwitch::Released(const VTouch& touch, bool insideTouchArea) {
  if (insideTouchArea && TappedThrough()->IsTap(0.2)) Switch.OnTap();
}

}  // namespace kivo
