#include "engine/data/register.h"

namespace kivo {

/// Marks the globe's bar of district buttons.
class MapNavigationBar : public Behaviour {};

/// Marks one entry of that bar.
class MapNavigationBarEntry : public Behaviour {};

/// Marks the signpost beside the globe.
class MapStreetSign : public Behaviour {};

REGISTER_COMPONENT(MapNavigationBar, Behaviour);
REGISTER_COMPONENT(MapNavigationBarEntry, Behaviour);
REGISTER_COMPONENT(MapStreetSign, Behaviour);

}  // namespace kivo
