/*
 * Switches the slime machine's effects on or off, either playing them out over time or setting
 * them at once. A run with `instantly` skips what belongs to the show, such as particles, shaking
 * and most sounds, and puts lasting things like dials, lamps and platforms straight into their end
 * state. Effects that take time start a routine on `owner`, so the owner has to be set first or
 * nothing moves. The dial, blink, crackle and flicker routines watch `isEnabled` and end
 * themselves once it no longer suits them, so a later run steers them through that flag alone.
 */
#include "puzzles/haunted_house/slime_machine_events.h"

#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "navigation/scrolling/scrolling_background.h"
#include "puzzles/haunted_house/haunted_house_slime_machine.h"
#include "render/animation/mesh_animator.h"
#include "render/effects/glow_in_the_dark.h"
#include "render/lighting/scene_lamp.h"
#include "render/lighting/scene_lighting.h"

namespace kivo {

// Set-up fields are listed here and in the lines below; the owner, the on/off flags and the dial's
// times and last angle are not.
REGISTER_STRUCT(slime::DialEvent, startLocalEulerZ, targetLocalEulerZ, minToMaxTime, flickering, dial);
REGISTER_STRUCT(slime::ProgressDialEvent, startLocalEulerZ, targetLocalEulerZ, minToMaxTime, flickering, dial);
REGISTER_STRUCT(slime::SetElectricityEvent, startLocalEulerZ, targetLocalEulerZ, minToMaxTime, flickering, dial,
                extraAnimators, Sound);
REGISTER_STRUCT(slime::WarningLightEvent, lamp, blinkLength, Sound);
REGISTER_STRUCT(slime::ParticleEvent, particles);
REGISTER_STRUCT(slime::MoveEvent, moveObjects, startLocalPosY, targetLocalPosY, moveTime, SoundOnEnabled,
                SoundOnDisabled);
REGISTER_STRUCT(slime::CameraShakeEvent, ShakeDuration, Magnitude, shouldFlickerLights, flickerMod,
                flickerLightLevelMin);
REGISTER_STRUCT(slime::SetFacialExpressionEvent, expression, transformToApplyTo);
REGISTER_STRUCT(slime::PlaySound, Sound);
REGISTER_STRUCT(slime::ActivateSlimeMask, InactiveSlimeMaskMeshObject);
REGISTER_STRUCT(slime::SetGlowInTheDark, glow, flickerDuration);
REGISTER_STRUCT(slime::SetSceneLamp, Lamp);
REGISTER_SWITCHES(slime::WarningLightEvent, lamp);
REGISTER_SWITCHES(slime::SetSceneLamp, Lamp);

namespace slime {

namespace {

/// How often the camera shake's pulses come.
constexpr float kShakeInterval = 0.05f;
/// How often the lights may flicker while the view shakes.
constexpr float kFlickerStep = 0.05f;

}  // namespace

// Dials

void DialEvent::Run(bool enabled, bool instantly) {
  // Set before the routine starts, because the routine's loop compares its own state with this
  // flag.
  isEnabled = enabled;
  if (owner) owner->StartRoutine(UpdateDialRotation(enabled, instantly));
}

// Each state keeps the other's clock at the present, so a switch measures its time from the last
// frame of the state before. With rest 0, target -90, `minToMaxTime` 2 and no flickering, half a
// second on gives t = 0.25 and -22.5 degrees; half a second after switching off the dial is
// halfway back, at -11.25. The loop goes on after the target is reached, which keeps the needle
// trembling.
Routine DialEvent::UpdateDialRotation(bool enabledWhenEnumeratorStarted, bool instantly) {
  // A later run of the other state takes over at its next frame.
  while (enabledWhenEnumeratorStarted == isEnabled) {
    const float now = Time::Now();
    if (isEnabled) {
      const float t = instantly ? 1 : Clamp01(minToMaxTime > 0 ? (now - timeEnabled) / minToMaxTime : 1);
      // The stored angle includes the flicker, so the way back begins exactly where the needle was
      // last shown.
      localEulerZWhenLastEnabled = Lerp(startLocalEulerZ, targetLocalEulerZ, t) + flickering.GetRandomValueInRange();
      if (dial) dial->SetLocalEulerAngles(Vector3(0, 0, localEulerZWhenLastEnabled));
      timeDisabled = now;
    } else {
      // The way back always takes a second.
      const float t = instantly ? 1 : Clamp01(now - timeDisabled);
      if (dial) dial->SetLocalEulerAngles(Vector3(0, 0, Lerp(localEulerZWhenLastEnabled, startLocalEulerZ, t)));
      timeEnabled = now;
    }
    co_await NextFrame();
  }
}

void SetElectricityEvent::Run(bool enabled, bool instantly) {
  // `DialEvent::Run` sets this too, but only after the crackle routine below has been started, and
  // that routine loops on the flag.
  isEnabled = enabled;
  if (!instantly) {
    for (const Ref<MeshAnimator>& animator : extraAnimators) {
      if (!animator) continue;
      if (enabled) {
        // Playing from the current frame lets the sparks carry on where they stand instead of
        // jumping to their first frame.
        animator->SetLoop(MeshAnimator::kEndless);
        animator->Play(animator->CurrentFrame, 1.0f);
      } else {
        animator->SetLoop(0);
      }
    }
    if (enabled && owner) owner->StartRoutine(PlaySoundWhenAppropriate());
  }
  DialEvent::Run(enabled, instantly);
}

Routine SetElectricityEvent::PlaySoundWhenAppropriate() {
  Sound.Parameters.Loop = false;
  while (isEnabled) {
    // Each crackle starts with the sparks' first frame; one still sounding is not started again.
    if (!extraAnimators.empty() && extraAnimators[0] && extraAnimators[0]->CurrentFrame == 0) Sound.Play(-1, false);
    co_await NextFrame();
  }
}

// Lamps

void WarningLightEvent::Run(bool enabled, bool instantly) {
  isEnabled = enabled;
  // Set at once, as when a running machine is loaded, a blinking light comes on steady.
  if (blinkLength == kSteady || instantly) {
    if (enabled) {
      Sound.Play(-1, false);
    } else {
      Sound.Stop();
    }
    if (lamp) lamp->Tappable.SetState(TappableObject::StateFor(enabled), false, false);
    return;
  }
  // Switched off, a blinking light leaves its lamp and sound as they are; the script ends it with a steady request.
  if (enabled && owner) owner->StartRoutine(UpdateBlink());
}

// Each pass flips the lamp, so a full on-and-off cycle takes twice `blinkLength`: at 0.5 it lasts
// one second. The sound follows the state the lamp has after the flip, which keeps the two
// together whichever state the lamp began in. The flag is read between waits, so blinking can end
// up to one `blinkLength` after the switch.
Routine WarningLightEvent::UpdateBlink() {
  while (isEnabled) {
    if (lamp) {
      lamp->Tappable.SwitchState(false);
      if (lamp->Tappable.IsOn()) {
        Sound.Play(-1, false);
      } else {
        Sound.Stop();
      }
    }
    co_await Seconds(blinkLength);
  }
}

void SetSceneLamp::Run(bool enabled, bool instantly) {
  if (Lamp) Lamp->Tappable.SetState(TappableObject::StateFor(enabled), instantly, false);
}

// Effects

void ParticleEvent::Run(bool enabled, bool instantly) {
  // Setting at once neither starts nor stops the particles; they stay as they are.
  if (instantly) return;
  for (const Ref<ParticleSystem>& system : particles) {
    if (!system) continue;
    if (enabled) {
      system->Play();
    } else {
      system->Stop();
    }
  }
}

void PlaySound::Run(bool enabled, bool instantly) {
  if (instantly) return;
  if (enabled) {
    Sound.Play(-1, false);
  } else {
    Sound.Stop();
  }
}

void MoveEvent::Run(bool enabled, bool instantly) {
  if (!instantly) (enabled ? SoundOnEnabled : SoundOnDisabled).Play(-1, false);
  if (owner) owner->StartRoutine(Move(enabled, instantly));
}

// Travels between the two fixed heights, not from where the objects happen to stand, and changes
// only their y. From 0 to 3 with `moveTime` 2, half a second gives p = 0.25 and a height of 0.75.
Routine MoveEvent::Move(bool moveToTarget, bool instantly) {
  const float from = moveToTarget ? startLocalPosY : targetLocalPosY;
  const float to = moveToTarget ? targetLocalPosY : startLocalPosY;
  const float start = Time::Now();
  for (;;) {
    // A `moveTime` of zero or less counts as finished, which also avoids dividing by zero.
    const float p = instantly || moveTime <= 0 ? 1 : (Time::Now() - start) / moveTime;
    for (const Ref<GameObject>& object : moveObjects) {
      if (!object) continue;
      Vector3 local = object->LocalPosition();
      local.y = Lerp(from, to, Clamp01(p));
      object->SetLocalPosition(local);
    }
    co_await NextFrame();
    // Tested after p has been applied, so the last pass has already put the objects exactly at
    // their end height.
    if (p >= 1) co_return;
  }
}

void CameraShakeEvent::Run(bool enabled, bool instantly) {
  isEnabled = enabled;
  // Switching off sends no pulse and does not cut short one already sent; it only tells the
  // flicker routine, through the flag, to let go of the lights.
  if (instantly || !enabled) return;
  if (const Ref<ScrollingBackground> scroller = ScrollingBackground::GetInstance()) {
    scroller->CamShakePulse(Magnitude, ShakeDuration, kShakeInterval);
  }
  if (shouldFlickerLights && owner) owner->StartRoutine(FlickerLights());
}

// The flag records that this event holds the override, so it releases only one it has set itself.
void CameraShakeEvent::DropOverride() {
  if (!isLightingOverriden) return;
  if (SceneLighting::instance) SceneLighting::instance->DisableLightLevelOverride();
  isLightingOverriden = false;
}

// Both ways out go through `DropOverride`, so the lights are not left dimmed when the shake fades
// or the event is switched off.
Routine CameraShakeEvent::FlickerLights() {
  for (;;) {
    if (!isEnabled) {
      DropOverride();
      co_return;
    }
    co_await Seconds(kFlickerStep);
    const Ref<ScrollingBackground> scroller = ScrollingBackground::GetInstance();
    const float strength = scroller ? scroller->GetCurrentShakeMod() : 0;
    if (strength <= 0) {
      DropOverride();
      co_return;
    }
    // The flicker thins out as the shake weakens. With strength 0.5 and `flickerMod` 0.4 the
    // chance is 0.2 per step; at 20 steps a second that is about four changes a second.
    if (Random::Range(0.0f, 1.0f) <= strength * flickerMod) {
      if (isLightingOverriden) {
        DropOverride();
      } else {
        if (SceneLighting::instance) SceneLighting::instance->EnableLightLevelOverride(flickerLightLevelMin);
        isLightingOverriden = true;
      }
    }
  }
}

// Switching off gives the pets a neutral face, not the one they wore before. Faces change in the
// same way whether or not the run is instant.
void SetFacialExpressionEvent::Run(bool enabled, bool /*instantly*/) {
  isEnabled = enabled;
  if (!transformToApplyTo) return;
  for (const Ref<GameObject>& child : transformToApplyTo->Children()) {
    const Ref<Pet> pet = child->GetComponent<Pet>();
    if (pet && pet->FaceAnimator)
      pet->FaceAnimator->SetExpressionAndStay(enabled ? expression : FaceExpressionEnum::Neutral);
  }
}

void ActivateSlimeMask::Run(bool enabled, bool /*instantly*/) {
  Ref<Item> mask;
  if (owner && owner->container) {
    // Inactive items are searched too, since switching off deactivates the mask and it could not
    // be found again otherwise. The first item with the tag is taken.
    for (const Ref<Item>& item : owner->container->GetObject()->GetComponentsInChildren<Item>(Inactive::Include)) {
      if (item->HasTag(Tag::SlimeMask)) {
        mask = item;
        break;
      }
    }
  }
  if (mask) {
    mask->GetObject()->SetActive(enabled);
    // While there is a mask, exactly one of the two is shown; without a mask the mesh object is
    // hidden whichever way the event is switched.
    if (InactiveSlimeMaskMeshObject) InactiveSlimeMaskMeshObject->SetActive(!enabled);
  } else if (InactiveSlimeMaskMeshObject) {
    InactiveSlimeMaskMeshObject->SetActive(false);
  }
  // Comes last, when the mask and the mesh object already have their new active states.
  if (owner) owner->DepthSorting.CalculateBaseThickness();
}

// Only a switch-on that is played out flickers; switching off is immediate either way.
void SetGlowInTheDark::Run(bool enabled, bool instantly) {
  if (!glow) return;
  if (instantly) {
    glow->SetGlow(enabled);
  } else if (enabled) {
    glow->SetGlowWithFlicker(true, flickerDuration);
  } else {
    glow->SetGlow(false);
  }
}

}  // namespace slime
}  // namespace kivo
