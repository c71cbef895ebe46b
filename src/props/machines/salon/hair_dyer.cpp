#include "props/machines/salon/hair_dyer.h"

#include "characters/spots/hair_spot.h"
#include "core/audio/audio_manager.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_SUBCOMPONENT(HairDyer, KivoComponent, HairDetectionArea, DyeColor, timeToDye, IsActualDye, OnChangeParticles);
REGISTER_STATE(HairDyer, time);

namespace {

/// The puff shows in front of the hair.
constexpr float kPuffLocalZ = -3;

}  // namespace

void HairDyer::Awake(const Ref<ComponentContainer>& container) {
  if (Enabled) KivoComponent::Awake(container);
}

void HairDyer::Start() {
  if (Enabled && !HairDetectionArea) Log::Error("{}'s HairDyer is missing its HairDetectionArea!", MyTransform->Name());
}

void HairDyer::OnHold() {
  if (!Enabled || !HairDetectionArea) return;
  if (lastHairTouched.hair && !lastHairTouched.hair->Hairea->Touches(HairDetectionArea)) lastHairTouched = {};
  for (const Ref<HairSpot>& hair : List<Ref<HairSpot>>(HairSpot::AllHairSpots)) {
    if (!hair || !hair->CanBeDyed() || !hair->Hairea || !hair->Hairea->Touches(HairDetectionArea)) continue;
    if (hair->CurrentColor == DyeColor) continue;
    // One hair at a time is timed; another one under the dyer starts the timing again.
    if (!lastHairTouched.hair || lastHairTouched.hair != hair) {
      lastHairTouched = {hair, Time::Now()};
      continue;
    }
    if (Time::Now() - lastHairTouched.since < timeToDye) continue;
    lastHairTouched = {};
    hair->ChangeColor(DyeColor, IsActualDye ? HairSpot::DyeTypeEnum::Real : HairSpot::DyeTypeEnum::Washable, true,
                      false);
    if (curActiveDye) return;
    Puff(hair);
    curActiveDye = Ref<HairDyer>(this);
    AudioManager::Play(AudioParams::Create(ResourcePackageGeneral::Instance()->Sfx_HairChange, MyTransform));
    return;
  }
}

void HairDyer::Puff(Ref<HairSpot> hair) {
  if (!OnChangeParticles) return;
  const Ref<ParticleSystem> puff = Instantiate(OnChangeParticles, hair->Position(), Quaternion());
  puff->StartColor.Min = Color(DyeColor.r, DyeColor.g, DyeColor.b, 1);
  puff->GetObject()->SetParent(hair->GetObject(), Keep::WorldPose);
  const Vector3 at = puff->GetObject()->LocalPosition();
  puff->GetObject()->SetLocalPosition({at.x, at.y, kPuffLocalZ});
}

void HairDyer::Update() {
  if (!Enabled || curActiveDye != this) return;
  time += Time::Delta();
  if (time < LOCKTIME) return;
  time = 0;
  curActiveDye = nullptr;
}

void HairDyer::OnDestroy() {
  if (curActiveDye == this) curActiveDye = nullptr;
}

}  // namespace kivo
