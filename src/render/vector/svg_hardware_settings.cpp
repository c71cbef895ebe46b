#include "render/vector/svg_hardware_settings.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(SVGHardwareSettings::Setting, defaultTolerance, highDetailTolerance, hardware_index);
REGISTER_ASSET(SVGHardwareSettings, Asset, zOffset, hardware);

}  // namespace kivo
