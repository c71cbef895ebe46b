#pragma once

#include "engine/scene/component.h"

namespace kivo {

class MeshAnimator;

/// Shows another frame of a thing while it floats.
class AnimateOnBobSurface : public Component {
 public:
  Ref<MeshAnimator> Animator;
  int OnSurfaceFrame = 0;

  void Animate(bool on);

 private:
  int savedFrame = -1;
};

}  // namespace kivo
