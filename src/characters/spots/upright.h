#pragma once

#include "core/util/cs_transform.h"
#include "engine/scene/game_object.h"

namespace kivo {

/// Turns a spot upright for as long as this lives. A thing that starts to glide onto the spot meanwhile ends at its own
/// angle to the spot, however the wearer is tilted.
class Upright {
 public:
  explicit Upright(const Ref<GameObject>& spot) : spot_(spot), angle_(spot->LocalEulerAngles().z) {
    CSTransform::SetWorldEulerAngleZ(spot_, 0);
  }
  Upright(const Upright&) = delete;
  ~Upright() { CSTransform::SetLocalEulerAngleZ(spot_, angle_); }

 private:
  Ref<GameObject> spot_;
  float angle_;
};

}  // namespace kivo
