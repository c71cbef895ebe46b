#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class LightSource;
class MeshAnimator;

/// Changes a light's colour along with an animation.
class AnimationLightSyncer : public Behaviour {
 public:
  Ref<MeshAnimator> animator;
  /// At least two, spread evenly over the animation.
  List<Color32> colors;
  Ref<LightSource> ownerLight;
  /// Where along the animation each colour shows fully, from 0 to 1.
  List<float> colorPositionsAlongAnimation;
  /// Whether the light's sprite glow takes the colour too.
  bool updateRasterLight = false;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace kivo
