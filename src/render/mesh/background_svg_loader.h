#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Removes its object once the graphics on it have been built into the cache.
class BackgroundSvgLoader : public Behaviour {
 protected:
  void Start() override;
};

}  // namespace kivo
