/*
 * This is the common base of fishing spots: it turns a short touch into a call of Tapped, spawns
 * and stops the bite particles, and defines how the state is saved. Tapped is empty here, so a
 * derived class decides what a tap does and when the state changes. A loaded state passes through
 * KnownState before it is used.
 */
#include "props/rides/fishing/fishing_behaviour.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/animation/animation_timers.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_extensions.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(FishingBehaviour, ComponentContainer, activeParticle, particleTransform, downSound, upSound,
                   biteDelayRange);
REGISTER_STATE(FishingBehaviour, state, biteDelay, spawnedParticle);
REGISTER_RECORD(FishingBehaviour, FishingBehaviour::SerializableFishingBehaviour, 4);

void FishingBehaviour::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  touchParser = GetComponent<TouchInputParser>();
  followAnimation = GetComponent<FollowAnimationBehaviour>();
  // Without a touch parser the spot is still updated but takes no taps.
  if (!touchParser) return;
  Subscribed.To(touchParser->OnRelease, this, &FishingBehaviour::Released);
}

void FishingBehaviour::Released(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (touchParser->IsTap(kTapSeconds)) Tapped();
}

void FishingBehaviour::SpawnParticle() {
  if (!activeParticle || !particleTransform) return;
  const Ref<GameObject> copy =
      ZellExtensions::SpawnUnique(activeParticle->GetObject(), particleTransform->Position(), Quaternion(), "");
  if (!copy) return;
  spawnedParticle = copy->GetComponentInChildren<ParticleSystem>();
  copy->SetParent(particleTransform);
  // The thickness is calculated after the copy has been given its parent, so that the holder can
  // count it in.
  if (const Ref<ComponentContainer> holder = particleTransform->GetComponentInParent<ComponentContainer>()) {
    holder->DepthSorting.CalculateBaseThickness();
  }
  if (spawnedParticle) spawnedParticle->Play();
}

void FishingBehaviour::KillParticle() {
  if (spawnedParticle) spawnedParticle->Stop();
}

namespace {

using FishingState = FishingBehaviour::FishingState;

/// A damaged record may hold a state that no case knows, after which the spot would take no tap again: it waits.
int KnownState(const FishingBehaviour::SerializableFishingBehaviour& record, const FishingBehaviour& spot) {
  // The test relies on None being the first state and Bite the last: a saved 2 is kept as Down,
  // while 7 or -1 becomes None.
  if (record.state >= static_cast<int>(FishingState::None) && record.state <= static_cast<int>(FishingState::Bite)) {
    return record.state;
  }
  Log::Warning("{}: the saved fishing state {} is none of the four; it waits", spot.Name(), record.state);
  return static_cast<int>(FishingState::None);
}

}  // namespace

// The state is saved as its number, so reordering FishingState would change the meaning of
// existing records.
KEPT_OBJECT_RECORD_FIELDS(FishingBehaviour::SerializableFishingBehaviour, SerializableBaseCC, FishingBehaviour,
                          records::LoadedAs(&_::state, &KnownState),
                          records::Kept<records::AsNumber>(&_::state, &FishingBehaviour::state));

}  // namespace kivo
