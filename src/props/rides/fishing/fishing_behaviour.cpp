#include "props/rides/fishing/fishing_behaviour.h"

#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/animation/animation_timers.h"
#include "scenes/records/record_fields.h"
#include "scenes/world/zell_extensions.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(FishingBehaviour, ComponentContainer, activeParticle, particleTransform, downSound, upSound,
                   biteDelayRange);
REGISTER_STATE(FishingBehaviour, state, holdTime, biteDelay, spawnedParticle);
REGISTER_RECORD(FishingBehaviour::SerializableFishingBehaviour, 4);

void FishingBehaviour::OnEnable() {
  ComponentContainer::OnEnable();
  BehaviourUpdater::UpdateBehaviours.Add(this);
  touchParser = GetComponent<TouchInputParser>();
  followAnimation = GetComponent<FollowAnimationBehaviour>();
  if (!touchParser) return;
  Subscribed.To(touchParser->OnPick, this, &FishingBehaviour::Picked);
  Subscribed.To(touchParser->OnRelease, this, &FishingBehaviour::Released);
}

void FishingBehaviour::OnDisable() {
  ComponentContainer::OnDisable();
  BehaviourUpdater::UpdateBehaviours.Remove(this);
}

void FishingBehaviour::Picked(const VTouch& /*touch*/, bool /*insideTouchArea*/) { holdTime = Time::Now(); }

void FishingBehaviour::Released(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (Time::Now() - holdTime < kTapSeconds) Tapped();
}

void FishingBehaviour::SpawnParticle() {
  if (!activeParticle || !particleTransform) return;
  const Ref<GameObject> copy =
      ZellExtensions::SpawnUnique(activeParticle->GetObject(), particleTransform->Position(), Quaternion(), "");
  if (!copy) return;
  spawnedParticle = copy->GetComponentInChildren<ParticleSystem>();
  copy->SetParent(particleTransform);
  if (const Ref<ComponentContainer> holder = particleTransform->GetComponentInParent<ComponentContainer>()) {
    holder->DepthSorting.CalculateBaseThickness();
  }
  if (spawnedParticle) spawnedParticle->Play();
}

void FishingBehaviour::KillParticle() {
  if (spawnedParticle) spawnedParticle->Stop();
}

RecordPtr FishingBehaviour::ConstructSerializableObject() { return std::make_shared<SerializableFishingBehaviour>(); }

OBJECT_RECORD_FIELDS(FishingBehaviour::SerializableFishingBehaviour, SerializableBaseCC, &_::state);

void FishingBehaviour::SerializableFishingBehaviour::Save() {
  state = static_cast<int>(Live<FishingBehaviour>()->state);
  SerializableBaseCC::Save();
}

void FishingBehaviour::SerializableFishingBehaviour::Load() {
  const Ref<FishingBehaviour> spot = Live<FishingBehaviour>();
  // A damaged record may hold a state that no case knows, after which the spot would take no tap again.
  if (state < static_cast<int>(FishingState::None) || state > static_cast<int>(FishingState::Bite)) {
    Log::Warning("{}: the saved fishing state {} is none of the four; it waits", spot->Name(), state);
    state = static_cast<int>(FishingState::None);
  }
  spot->state = static_cast<FishingState>(state);
  SerializableBaseCC::Load();
}

}  // namespace kivo
