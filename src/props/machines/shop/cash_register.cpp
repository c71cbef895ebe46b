/*
 * Plays the till's reaction to money: the switch's on animation, an optional second animation and
 * a sound. EatCash starts all three, and the end of the second animation calls
 * StatelessAnimatorReset to put it back at its start. A till joins the shared list
 * AllCashRegisters when it is enabled.
 */
#include "props/machines/shop/cash_register.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/update/behaviour_updater.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "props/machines/shop/serializable_cash_register.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(CashRegister, ComponentContainer, TappableObject, Surface, CashArea, AudioParameters,
                   StatelessAnimator);

namespace {

/// The till is heard across the whole shop.
constexpr float kTillMaxDistance = 200;

}  // namespace

void CashRegister::Awake() {
  // Set before the base class wakes, so that whatever runs there already finds a cash spot.
  Surface.Type = SurfaceType::CashSpot;
  ComponentContainer::Awake();
}

void CashRegister::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.Join(AllCashRegisters, this);
}

void CashRegister::Start() {
  if (!CashArea) Log::Error("{} is missing it's cash area!", Name());
}

void CashRegister::EatCash() {
  TappableObject.PlayOnAnimationRegardlessOfState();
  // Money dropped while the animation still runs neither restarts it nor adds a second reset, but
  // the switch's animation and the sound are triggered again each time.
  if (StatelessAnimator && !StatelessAnimator->IsPlaying) {
    StatelessAnimator->Play(0, 1.0f);
    resetAfterPlay_.Once(StatelessAnimator->OnPlayComplete, this, &CashRegister::StatelessAnimatorReset);
  }
  if (AudioParameters.Clip) {
    AudioManager::Play(AudioParams::Create(GetObject(), AudioParameters));
  } else {
    AudioManager::Play(AudioParams::Create(ResourcePackageGeneral::Instance()->Sfx_CashRegisterOpen, GetObject(),
                                           {.MaxDistance = kTillMaxDistance}));
  }
}

void CashRegister::StatelessAnimatorReset() { StatelessAnimator->Jump(0); }

}  // namespace kivo
