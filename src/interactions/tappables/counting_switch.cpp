#include "interactions/tappables/stateless_tappable_object.h"
#include "scenes/records/own_fields_record.h"

namespace kivo {

/// A switch that counts its taps; the world remembers the count.
struct CountingSwitch : ComponentContainer {
  StatelessTappableObject Switch;
  int Taps = 0;

  void OnEnable() override {
    HearTaps(0.2, [this] { Switch.OnTap(); });
    Subscribed.To(Switch.OnTapped, this, [this] { ++Taps; });
  }
};

REGISTER_COMPONENT(CountingSwitch, ComponentContainer, Switch, Taps);
SAVED_FIELDS(CountingSwitch, 60, Taps);

}  // namespace kivo
