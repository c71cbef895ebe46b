/*
 * Lowers the body mesh into a belly flop while its owner is on ice and untouched, and raises it
 * again otherwise. Update moves moveTimer between 0, standing, and 1, flopped, and the mesh's
 * place follows from that alone.
 */
#include "characters/pets/hazel_nut_pet_behaviour.h"

#include "characters/face/face_animator.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_COMPONENT(HazelNutPetBehaviour, Behaviour, bodyMesh, owner, faceAnimator);
REGISTER_STATE(HazelNutPetBehaviour, isInSceneWithIce, moveTimer);

namespace {

/// The belly flop takes a fifth of a second.
constexpr float kSlideSpeed = 5;
constexpr float kHappySeconds = 3;
constexpr Vector3 kStanding{0, 0, -0.105f};
constexpr Vector3 kSliding{0, -0.415f, -0.105f};

}  // namespace

void HazelNutPetBehaviour::Start() { isInSceneWithIce = WorldSurface::SceneContainsIceSurface; }

void HazelNutPetBehaviour::Update() {
  if (!isInSceneWithIce || !owner || !bodyMesh) return;
  if (owner->IsOnIce() && !owner->IsBeingTouched()) {
    if (moveTimer < 1) {
      moveTimer += kSlideSpeed * Time::Delta();
      if (faceAnimator) faceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappySeconds);
    }
  } else if (moveTimer > 0) {
    moveTimer -= kSlideSpeed * Time::Delta();
  }
  // The timer can overshoot by one step, to 1.05 for instance, so it is clamped here, where it is
  // used.
  bodyMesh->SetLocalPosition(Lerp(kStanding, kSliding, Clamp01(moveTimer)));
}

}  // namespace kivo
