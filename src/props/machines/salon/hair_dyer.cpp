/*
 * Colours hair that touches HairDetectionArea, in two ways: while the item is held, a hair has to
 * stay under it for timeToDye, and on release the hair is coloured at once. Both end in Dye, which
 * changes the colour and then tries for the effects. The static curActiveDye is shared by all
 * dyers and lets one at a time puff and sound; OnOwnerLateUpdate frees it after LOCKTIME.
 */
#include "props/machines/salon/hair_dyer.h"

#include "characters/character/character.h"
#include "characters/spots/hair_spot.h"
#include "core/audio/audio_manager.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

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

void HairDyer::OnOwnerStart() {
  if (Enabled && !HairDetectionArea) Log::Error("{}'s HairDyer is missing its HairDetectionArea!", MyTransform->Name());
}

void HairDyer::OnOwnerHold() {
  if (!Enabled || !HairDetectionArea) return;
  // A hair that has left the area loses its time, so coming back starts the wait afresh.
  if (lastHairTouched.hair && !lastHairTouched.hair->Hairea->Touches(HairDetectionArea)) lastHairTouched = {};
  // Walks a copy, so a change to AllHairSpots during the loop cannot upset the iteration.
  for (const Ref<HairSpot>& hair : List<Ref<HairSpot>>(HairSpot::AllHairSpots)) {
    if (!hair || !hair->CanBeDyed() || !hair->Hairea || !hair->Hairea->Touches(HairDetectionArea)) continue;
    // Without this, holding on would dye the same hair again after each further timeToDye.
    if (hair->CurrentColor == DyeColor) continue;
    // One hair at a time is timed; another one under the dyer starts the timing again.
    if (!lastHairTouched.hair || lastHairTouched.hair != hair) {
      lastHairTouched = {hair, Time::Now()};
      continue;
    }
    // With a timeToDye of 0.5, a hair first touched at second 10 is dyed by the first hold call
    // from 10.5 on.
    if (Time::Now() - lastHairTouched.since < timeToDye) continue;
    return Dye(hair);
  }
}

void HairDyer::OnOwnerRelease() {
  if (!Enabled || !HairDetectionArea) return;
  // Let go over someone, the dye colours her hair at once, as a child drops it on her; her hair first, if two are
  // near.
  Ref<HairSpot> onBody;
  for (const Ref<HairSpot>& hair : List<Ref<HairSpot>>(HairSpot::AllHairSpots)) {
    if (!hair || !hair->CanBeDyed() || !hair->Hairea || hair->CurrentColor == DyeColor) continue;
    if (hair->Hairea->Touches(HairDetectionArea)) return Dye(hair);
    const Ref<CollisionArea> body =
        hair->owner && hair->owner->TouchParser ? hair->owner->TouchParser->CBArea : nullptr;
    // A touched body is only remembered, since a hair later in the list may be touched directly
    // and then wins. Among several bodies, the first found counts.
    if (!onBody && body && body->Touches(HairDetectionArea)) onBody = hair;
  }
  if (onBody) Dye(onBody);
}

void HairDyer::Dye(const Ref<HairSpot>& hair) {
  lastHairTouched = {};
  hair->ChangeColor(DyeColor, IsActualDye ? HairSpot::DyeTypeEnum::Real : HairSpot::DyeTypeEnum::Washable, true, false);
  // The colour has changed by now; the lock holds back just the puff and the sound, whichever dyer
  // has it.
  if (curActiveDye) return;
  Puff(hair);
  curActiveDye = Ref<HairDyer>(this);
  AudioManager::Play(AudioParams::Create(ResourcePackageGeneral::Instance()->Sfx_HairChange, MyTransform));
}

void HairDyer::Puff(Ref<HairSpot> hair) {
  if (!OnChangeParticles) return;
  const Ref<ParticleSystem> puff = Instantiate(OnChangeParticles, hair->Position(), Quaternion());
  puff->StartColor.Min = DyeColor.WithAlpha(1);
  puff->GetObject()->SetParent(hair->GetObject(), Keep::WorldPose);
  // Parenting kept the world position, so x and y stay over the hair and only the depth is
  // replaced, measured from the hair.
  const Vector3 at = puff->GetObject()->LocalPosition();
  puff->GetObject()->SetLocalPosition({at.x, at.y, kPuffLocalZ});
}

void HairDyer::OnOwnerLateUpdate() {
  if (!Enabled || curActiveDye != this) return;
  time += Time::Delta();
  if (time < LOCKTIME) return;
  time = 0;
  curActiveDye = nullptr;
}

void HairDyer::OnOwnerDestroy() {
  // A destroyed dyer can no longer count its lock down, so it gives it up here for the others.
  if (curActiveDye == this) curActiveDye = nullptr;
}

}  // namespace kivo
