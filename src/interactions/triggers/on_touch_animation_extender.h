#pragma once

#include "engine/scene/component.h"

namespace kivo {

class MeshAnimator;

/// An extra piece of art that a draggable thing changes while it is held.
class OnTouchAnimationExtender : public Component {
 public:
  Ref<MeshAnimator> OnTouchAnimator;

  void Animate();
  void Jump(int frame);
};

}  // namespace kivo
