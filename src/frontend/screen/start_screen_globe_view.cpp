/*
 * Spins the globe, plays a sound and restarts the sparkles whenever the reset controller reports a
 * new world; each of the three is left out when its reference is unset.
 */
#include "frontend/screen/start_screen_globe_view.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/motion/drag_rotator.h"
#include "scenes/entries/reset_controller.h"

namespace kivo {

REGISTER_COMPONENT(StartScreenGlobeView, Behaviour, dragRotator, resetSound, resetSparkles);

void StartScreenGlobeView::Initialize(const std::shared_ptr<ResetController>& controller) {
  // Shared ownership keeps the controller, and with it the event subscribed to below, alive while
  // this view holds it.
  controller_ = controller;
  controller->OnWorldReset.Add(this, &StartScreenGlobeView::OnWorldReset);
}

void StartScreenGlobeView::OnWorldReset() {
  // Also while a finger turns it; its own damping slows it down again.
  if (dragRotator) dragRotator->SetAngularVelocity(kResetSpinSpeed);
  if (resetSound) AudioManager::Play(AudioParams::Create(resetSound), false, false);
  if (resetSparkles) {
    resetSparkles->Stop();
    resetSparkles->Play();
  }
}

}  // namespace kivo
