#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

/// A little building on the globe with a ferris wheel that turns with its carts hanging level, and a cable car that
/// travels to and fro between two stations and rests at each.
class CloudVillageBuildingAnimation : public Component {
 public:
  Ref<GameObject> FerrisWheel;
  List<Ref<GameObject>> FerrisWheelCarts;
  /// Degrees a second.
  float FerrisWheelSpeed = 20;
  Ref<GameObject> Gondola;
  /// The share of the way between the stations over the share of the time of a crossing.
  AnimationCurve GondolaAnimation = AnimationCurve::EaseInOut(0, 0, 1, 1);
  /// Crossings a second.
  float GondolaSpeed = 0.25f;
  /// In the gondola's parent's space.
  Ref<GameObject> GondolaLeft;
  Ref<GameObject> GondolaRight;
  float GondolaEndPointWaitTime = 1.5f;

  float gondolaWaitTimer = 0;
  float gondolaDirection = 1;
  float gondolaPercent = 0;

 private:
  void Update() override;
  void MoveGondola(float deltaTime);
  void TurnWheel(float deltaTime);
};

}  // namespace kivo
