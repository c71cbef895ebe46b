#pragma once

#include "world/bobbing/bob_stuff_on_surface.h"

namespace kivo {

/// A bobbing surface that can be stirred up and calmed down.
class BobStuffOnSurfaceModifiable : public BobStuffOnSurface {
 public:
  float lerpSpeed = 5;

  void SetValues(float newHeight, float newSpeed);

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  float targetBobHeight = 0;
  float targetBobSpeed = 0;
};

}  // namespace kivo
