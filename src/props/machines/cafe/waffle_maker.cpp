/*
 * A tap on the Item next to this component starts one bake, which runs as a routine: batter, lid,
 * spawn, steam, then everything back. The flag sequenceIsPlaying and the content of the tray
 * decide between them whether a tap bakes or only shakes the machine. Update watches the same two,
 * plus the spawn count, to light the button again and give it back its sound. Disabling cuts a
 * bake off, and the next enabling tidies up after it.
 */
#include "props/machines/cafe/waffle_maker.h"

#include <tuple>

#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/motion/shake_behaviour.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(WaffleMaker, Behaviour, waffleContainer, batterAnimator, batterAnimation, lidAnimator, lidAnimation,
                   buttonOnAnimation, buttonOffAnimation, bakeTime, steamParticle, shakeBehaviour, touchBlocker,
                   SpawnSoundClip, EmptySoundClip);
REGISTER_STATE(WaffleMaker, spawner, sequenceIsPlaying);

namespace {

// Waits by checking once per frame, so a caller can await several animations in a row. The
// animator is taken by value because the routine outlives the call, and it is tested again on each
// pass in case it is gone by then. A missing animator ends the wait at once, so its step is
// skipped and the bake goes on.
Routine PlayUntilComplete(Ref<MeshAnimator> animator, bool reversed) {
  if (!animator) co_return;
  if (reversed) {
    animator->PlayReversed(1.0f);
  } else {
    animator->Play(1.0f);
  }
  while (animator && animator->IsPlaying) co_await NextFrame();
}

// What the button takes of another tap sound: its clips, and the clip and volume it plays. The button keeps its own
// place to sound from.
constexpr std::tuple kPlayed{&PlayRandomClip::AudioClips, [](auto& sound) { return &sound.Parameters.Clip; },
                             [](auto& sound) { return &sound.Parameters.Volume; }};

}  // namespace

bool WaffleMaker::TrayHolds() const { return waffleContainer && waffleContainer->HasContent; }

// Clears the whole tag list first, so any other tag put on the tray is lost with each call. The
// tray ends up with NoArcSurface alone or with no tag at all.
void WaffleMaker::MarkTray(bool noArc) {
  if (!waffleContainer || !waffleContainer->TagBehaviour) return;
  waffleContainer->TagBehaviour->Tags.clear();
  if (noArc) waffleContainer->TagBehaviour->Tags.Add(Tag::NoArcSurface);
}

// Stores the look in the tappable as well as in its animator. Update compares that stored look
// with buttonOnAnimation to tell whether the button still has to be lit.
void WaffleMaker::ShowButton(const Ref<MeshAnimationAsset>& look) {
  if (!spawner || !look) return;
  spawner->StatelessTappable.Animation = look;
  if (const Ref<MeshAnimator>& animator = spawner->StatelessTappable.Animator) {
    animator->SetAnimation(look);
    animator->Jump(0);
  }
}

// Reads spawner without a test, so callers must have checked it first, as both do.
void WaffleMaker::UseTapSound(const PlayRandomClip& sound) {
  CopyInto(spawner->StatelessTappable.TapSounds, sound, kPlayed);
}

void WaffleMaker::Rest() {
  // A bake broken off by disabling leaves nothing half done: the next tap bakes again. A waffle already in the tray
  // stays there.
  sequenceIsPlaying = false;
  if (touchBlocker) touchBlocker->SetActive(false);
  if (steamParticle) steamParticle->Stop();
  if (batterAnimator) batterAnimator->Stop(0);
  if (lidAnimator) lidAnimator->Stop(0);
}

void WaffleMaker::OnEnable() {
  spawner = GetComponent<Item>();
  if (batterAnimator && batterAnimation) batterAnimator->SetAnimation(batterAnimation);
  if (lidAnimator && lidAnimation) lidAnimator->SetAnimation(lidAnimation);
  // A flag still set here means that a bake was cut off: OnDisable stops the routine before Bake
  // can reach the line that clears it. Rest has to run before the touch blocker is looked at
  // below, since that test reads the flag.
  if (sequenceIsPlaying) Rest();
  if (spawner) {
    Subscribed.To(spawner->StatelessTappable.OnTapped, this, &WaffleMaker::StartAnimationSequence);
    if (spawner->SpawnerComponent.GetRemainingSpawnCount() < 1) ShowButton(buttonOffAnimation);
  }
  if (touchBlocker && !sequenceIsPlaying) touchBlocker->SetActive(false);
  MarkTray(true);
}

void WaffleMaker::OnDisable() {
  StopAllRoutines();
  if (touchBlocker) touchBlocker->SetActive(true);
}

void WaffleMaker::StartAnimationSequence() {
  if (!spawner) return;
  const int left = spawner->SpawnerComponent.GetRemainingSpawnCount();
  if (left < 1 || sequenceIsPlaying || TrayHolds()) {
    if (shakeBehaviour) shakeBehaviour->Shake();
    return;
  }
  // This is the last waffle: with left at 1 the tap still bakes, but the button goes dark and
  // takes the empty sound already now. With left at 2 neither changes.
  if (left <= 1) {
    ShowButton(buttonOffAnimation);
    UseTapSound(EmptySoundClip);
  }
  StartRoutine(Bake());
  if (touchBlocker) touchBlocker->SetActive(true);
  sequenceIsPlaying = true;
  MarkTray(true);
  // Taps stay silent from here until Update finds both the bake over and the tray empty.
  spawner->StatelessTappable.TapSounds.Enabled = false;
}

Routine WaffleMaker::Bake() {
  co_await PlayUntilComplete(batterAnimator, false);
  co_await PlayUntilComplete(lidAnimator, false);
  // The waffle is spawned behind the shut lid, and the bake time is only counted after that.
  if (spawner) spawner->SpawnerComponent.SpawnObject();
  if (steamParticle) steamParticle->Play();
  co_await Seconds(bakeTime);
  // The batter goes back to its first frame while the lid is still down, before the lid plays
  // backwards to open.
  if (batterAnimator) batterAnimator->Jump(0);
  co_await PlayUntilComplete(lidAnimator, true);
  if (steamParticle) steamParticle->Stop();
  // Taps are let through only once the lid has opened fully.
  if (touchBlocker) touchBlocker->SetActive(false);
  sequenceIsPlaying = false;
  MarkTray(false);
}

void WaffleMaker::Update() {
  if (!spawner) return;
  // The check on sequenceIsPlaying keeps the dark button of a last waffle from being lit again
  // while its bake runs and the count may still be above zero.
  if (spawner->SpawnerComponent.GetRemainingSpawnCount() > 0 &&
      spawner->StatelessTappable.Animation != buttonOnAnimation && !sequenceIsPlaying) {
    ShowButton(buttonOnAnimation);
    UseTapSound(SpawnSoundClip);
  }
  if (!spawner->StatelessTappable.TapSounds.Enabled && !TrayHolds() && !sequenceIsPlaying) {
    spawner->StatelessTappable.TapSounds.Enabled = true;
  }
}

}  // namespace kivo
