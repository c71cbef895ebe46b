#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// Rocks a thing on the map from side to side with the music.
class Sway : public Component {
 public:
  /// How far the music is into its double beat, from 0 to 1.
  static inline float GlobalSwayAlpha = 0;

  /// Degrees.
  float BopAmount = 2;
  bool isEnabled = true;

  void Enable() { isEnabled = true; }
  void Disable() { isEnabled = false; }
  /// Stands it upright.
  void ResetSway() { SetAngle(0); }

 protected:
  void Start() override;

 private:
  void LateUpdate() override;
  void SetAngle(float amount);

  float timer = 0;
  float timeOffset = 1;
};

}  // namespace kivo
