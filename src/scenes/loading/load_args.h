#pragma once

#include <memory>
#include <string>

#include "engine/base/ref.h"

namespace kivo {

class District;

/// What a scene change tells its listeners.
struct LoadArgs {
  virtual ~LoadArgs() = default;

  std::string SceneName;
};

/// Makes the globe map open on a district.
struct OnMapLoadedArgs : LoadArgs {
  Ref<District> Destination;
};

using LoadArgsPtr = std::shared_ptr<LoadArgs>;

}  // namespace kivo
