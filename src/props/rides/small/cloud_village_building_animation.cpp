/*
 * Moves a gondola between two points and turns a wheel, both once per update and independently of
 * each other.
 */
#include "props/rides/small/cloud_village_building_animation.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(CloudVillageBuildingAnimation, Component, FerrisWheel, FerrisWheelCarts, FerrisWheelSpeed, Gondola,
                   GondolaAnimation, GondolaSpeed, GondolaLeft, GondolaRight, GondolaEndPointWaitTime);
REGISTER_STATE(CloudVillageBuildingAnimation, gondolaWaitTimer, gondolaDirection, gondolaPercent);

void CloudVillageBuildingAnimation::Update() {
  const float step = Time::Delta();
  MoveGondola(step);
  TurnWheel(step);
}

void CloudVillageBuildingAnimation::MoveGondola(float deltaTime) {
  if (!Gondola || !GondolaLeft || !GondolaRight) return;
  if (gondolaWaitTimer > 0) {
    gondolaWaitTimer -= deltaTime;
    return;
  }
  const Vector3 from = (gondolaDirection > 0 ? GondolaLeft : GondolaRight)->LocalPosition();
  const Vector3 to = (gondolaDirection > 0 ? GondolaRight : GondolaLeft)->LocalPosition();
  // The percent is a share of time, which the curve turns into distance; at GondolaSpeed 0.25 a
  // crossing takes 4 seconds.
  gondolaPercent = Clamp01(gondolaPercent + GondolaSpeed * deltaTime);
  Gondola->SetLocalPosition(LerpUnclamped(from, to, GondolaAnimation.Evaluate(gondolaPercent)));
  if (gondolaPercent >= 1) {
    gondolaWaitTimer = GondolaEndPointWaitTime;
    gondolaDirection = -gondolaDirection;
    gondolaPercent = 0;
    // Puts the gondola exactly on the station, even if the curve does not end at 1. The next
    // crossing starts from here, as the flipped direction swaps the two ends.
    Gondola->SetLocalPosition(to);
  }
}

void CloudVillageBuildingAnimation::TurnWheel(float deltaTime) {
  if (!FerrisWheel) return;
  // The wheel turns before the carts are levelled, because its turn would tilt carts that are its
  // children.
  FerrisWheel->Rotate({0, 0, FerrisWheelSpeed * deltaTime});
  // Upright carts: their up is the world's up.
  for (const Ref<GameObject>& cart : FerrisWheelCarts) {
    if (cart) cart->SetRotation(Quaternion::Identity());
  }
}

}  // namespace kivo
