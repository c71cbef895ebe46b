#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class MeshRenderer;

/// Turns, scales and fades a decoration along curves, over and over.
class TransformCurves : public Component {
 public:
  /// Curve time in a second.
  float Speed = 1;
  bool UseRotationZ = false;
  AnimationCurve RotationZ;
  bool UseScaleX = false;
  AnimationCurve ScaleX;
  bool UseScaleY = false;
  AnimationCurve ScaleY;
  bool UseAlpha = false;
  AnimationCurve Alpha;

 protected:
  void Awake() override;
  void OnEnable() override { t = 0; }
  void LateUpdate() override;

 private:
  float t = 0;
  Ref<MeshRenderer> MyRenderer;
};

}  // namespace kivo
