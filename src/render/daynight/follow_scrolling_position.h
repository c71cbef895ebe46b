#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class ScrollingBackground;

/// Keeps a thing in the sky in view while the location scrolls.
class FollowScrollingPosition : public Behaviour {
 public:
  static constexpr float SUN_Y_OFFSET = -4.44f;

  float MinPosX = 0;
  float MaxPosX = 0;
  float AltScrollAreaMinPosX = 0;
  float AltScrollAreaMaxPosX = 0;
  bool followBackgroundY = false;
  /// Over the scrolled fraction.
  AnimationCurve heightCurve;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  float defaultLocalPosY = 0;
  Ref<ScrollingBackground> scrollingBackground;
  bool isSun = false;
};

}  // namespace kivo
