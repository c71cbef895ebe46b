#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Renderer;

/// Scrolls its object's texture, as on a belt or a waterfall.
class UVMover : public Behaviour {
 public:
  /// Degrees: 0 is down, 90 to the right.
  float Angle = 0;
  float Speed = 0;

  static Vector2 DegreeToVector2(float degree);
  static Vector2 RadianToVector2(float radian);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Vector2 progress;
  Ref<Renderer> myRenderer;
};

}  // namespace kivo
