/*
 * Takes a creel through lowering, waiting, biting and hauling up. Tapped starts the lowering and
 * the hauling, Update counts the time under water, and CatchFish turns the wait into a bite and
 * lets the button be pressed again. Start gives a creel that is already down its matching look.
 */
#include "props/rides/fishing/creel_hauler_behaviour.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/animation/mesh_animator.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(CreelHaulerBehaviour, FishingBehaviour, spawner, ropeAnimator, buttonAnimator, splashAnimator,
                   rippleAnimator, buttonSound);
REGISTER_STATE(CreelHaulerBehaviour, biteCounter);

bool CreelHaulerBehaviour::HasCatchLeft() const {
  return spawner && spawner->SpawnerComponent.GetRemainingSpawnCount() > 0;
}

// Without a rope or its animation this is 0, and the bite delay alone decides the wait.
float CreelHaulerBehaviour::RopeSeconds() const {
  return ropeAnimator && ropeAnimator->Animation() ? ropeAnimator->Animation()->Duration() : 0;
}

void CreelHaulerBehaviour::ToggleButton(TappableObject::StateEnum look) {
  if (!buttonAnimator) return;
  // The look's enum value serves as the frame number, and an empty spawner overrides it.
  buttonAnimator->Jump(!HasCatchLeft() ? kEmptyButtonFrame : static_cast<int>(look), 0);
}

void CreelHaulerBehaviour::Tapped() {
  switch (state) {
    case FishingState::None:
    case FishingState::Up:
      // Tested only before lowering, so the last catch can still be hauled up when nothing is left
      // to spawn.
      if (!HasCatchLeft()) return;
      if (ropeAnimator) {
        ropeAnimator->SetLoop(0);
        ropeAnimator->Play(0, 1.0f);
      }
      downSound.Play();
      ToggleButton(TappableObject::StateEnum::Off);
      biteDelay = biteDelayRange.GetRandomValueInRange();
      state = FishingState::Down;
      // Held until CatchFish releases it.
      if (touchParser) touchParser->TouchBusy = true;
      break;
    case FishingState::Bite:
      if (ropeAnimator) ropeAnimator->PlayReversed(1.0f);
      ToggleButton(TappableObject::StateEnum::Off);
      if (splashAnimator) splashAnimator->Play(0, 1.0f);
      upSound.Play();
      if (rippleAnimator) rippleAnimator->Stop(0);
      KillParticle();
      state = FishingState::Up;
      break;
    case FishingState::Down: buttonSound.Play(); break;
  }
}

void CreelHaulerBehaviour::CatchFish() {
  if (spawner) spawner->SpawnerComponent.SpawnObject();
  state = FishingState::Bite;
  if (touchParser) touchParser->TouchBusy = false;
  SpawnParticle();
  ToggleButton(TappableObject::StateEnum::On);
}

void CreelHaulerBehaviour::Update() {
  if (state == FishingState::Down) {
    biteCounter += Time::Delta();
    // The ripple waits for the rope to finish its descent, and the IsPlaying test keeps it from
    // being restarted each frame.
    if (rippleAnimator && !rippleAnimator->IsPlaying && ropeAnimator && ropeAnimator->IsComplete) {
      rippleAnimator->Play(0, 1.0f);
      if (splashAnimator) splashAnimator->Play(0, 1.0f);
    }
    // The counter runs from the press, so the descent is added to the delay: a rope of 2 seconds
    // and a delay of 3 give a bite after 5.
    if (biteCounter > biteDelay + RopeSeconds()) {
      biteCounter = 0;
      CatchFish();
    }
  }
  // The haul leaves the button in its Off look; once the rope stops, it returns to On, or to the
  // empty frame when no catch is left.
  if (ropeAnimator && !ropeAnimator->IsPlaying && buttonAnimator && buttonAnimator->CurrentIndex() != 0 &&
      state != FishingState::Down) {
    ToggleButton(TappableObject::StateEnum::On);
  }
}

void CreelHaulerBehaviour::Start() {
  FishingBehaviour::Start();
  ToggleButton(TappableObject::StateEnum::On);
  if (state == FishingState::Bite || state == FishingState::Down) {
    // Shows the rope fully lowered at once instead of playing the descent again.
    if (ropeAnimator) ropeAnimator->Jump(ropeAnimator->LastIndex(), 0);
  }
  if (state == FishingState::Bite) {
    if (rippleAnimator) rippleAnimator->Play(0, 1.0f);
    SpawnParticle();
  }
}

}  // namespace kivo
