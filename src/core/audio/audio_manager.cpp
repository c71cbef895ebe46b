/*
 * Lends audio sources to sound descriptions and takes them back. The static calls pass to the
 * current instance; without one, a play discards its description and a stop or fade does nothing.
 * PlayAndForget obtains a source and Begin sets it up, lists the description as active and, for a
 * one-shot, starts the routine that ends it. On the way back, TakeSourceBack must come before
 * Discard, which destroys only temporary descriptions that hold no source.
 */
#include "core/audio/audio_manager.h"

#include "core/audio/audio_helper.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {
namespace {

// Others play sounds as they wake.
constexpr int kWakesEarly = -500;
constexpr int kLoopPriority = 20;
constexpr float kEndMargin = 0.01f;
constexpr float kStopGrace = 0.05f;

// A template, so that a setting that the source has not is never named.
template <class Source>
void Configure(Source& source, const AudioParams& ap) {
#define KIVO_GIVE_SETTING(type, name, start, uses) \
  if constexpr (((uses) & kToSource) != 0) source.name = ap.name;
  KIVO_SOUND_SETTINGS(KIVO_GIVE_SETTING)
#undef KIVO_GIVE_SETTING
  source.Pitch = ap.Pitch + Random::Range(ap.PitchVariation.x, ap.PitchVariation.y);
  // SpatialBlend counts only when Force2D is off.
  source.SpatialBlend = ap.Force2D ? 0 : ap.SpatialBlend;
}

}  // namespace

REGISTER_COMPONENT(AudioManager, Behaviour, Mute);

int AudioManager::ExecutionOrder() const { return kWakesEarly; }

void AudioManager::OnDestroy() {
  // Awake of a newer manager may have replaced the instance already; the active list is then no
  // longer this one's to clear.
  if (instance_ != this) return;
  instance_ = nullptr;
  AudioParams::AllActiveParams.clear();
}

bool AudioManager::StartedThisFrame(const AudioClip& clip) {
  // The list is emptied only at the next one-shot, so without the frame test it could report clips
  // from an earlier frame.
  return instance_ && instance_->startedFrame == Time::FrameCount() &&
         std::ranges::find(instance_->startedClips, &clip) != instance_->startedClips.end();
}

bool AudioManager::AllowedToPlayMusic() { return Settings::GetInt("music_enabled", 1) != 0; }

void AudioManager::Play(const Ref<AudioParams>& ap, bool allowDuplicates, bool ignoreMute) {
  if (!ap) return;
  if (!instance_ || (MUTE && !ignoreMute)) return Discard(ap);
  instance_->PlayAndForget(ap, allowDuplicates);
}

void AudioManager::Play(const Ref<AudioClip>& clip) {
  if (!MUTE) Play(AudioParams::Create(clip));
}

void AudioManager::Stop(const Ref<AudioParams>& ap) {
  if (instance_) instance_->StopSound(ap);
}

void AudioManager::Stop(const Ref<AudioSource>& source) {
  if (instance_) instance_->StopSound(source);
}

void AudioManager::FadeClipToVolume(const Ref<AudioParams>& ap, float volume, float duration, bool stop) {
  if (instance_) instance_->FadeClip(ap, volume, duration, stop);
}

void AudioManager::FadeOutAndStopAllClips(float duration) {
  if (instance_) instance_->FadeOutAllClips(duration);
}

void AudioManager::PlayAndForget(const Ref<AudioParams>& ap, bool allowDuplicates) {
  if (!ap->Clip()) return Discard(ap);
  // Loops are not counted, nor are delayed sounds, which start later than this frame.
  if (!ap->Loop && ap->Delay <= 0) {
    if (startedFrame != Time::FrameCount()) {
      startedFrame = Time::FrameCount();
      startedClips.clear();
    }
    startedClips.push_back(ap->Clip().Get());
  }
  if (ap->Emitter && !allowDuplicates) {
    // A temporary description that is played again has to outlive its earlier play.
    const Ref<AudioParams> duplicate = AudioHelper::GetParametersForClip(ap->Clip(), ap->Emitter);
    // With no earlier play the duplicate is null, which StopSound ignores.
    duplicate == ap ? TakeSourceBack(*ap) : StopSound(duplicate);
  }
  const Ref<AudioSource> source = ap->Emitter ? GetIdleAudioSource3D(*ap) : GetIdleAudioSource(*ap);
  // The 3D pool yields nothing when each of its sources plays something with a lower priority
  // number than this sound.
  if (!source) return Discard(ap);
  if (ap->Emitter) {
    // As a child of the emitter the source moves along with it. Its world z is then set to 0,
    // which Update keeps up for the 3D sources.
    source->GetObject()->SetParent(ap->Emitter, Keep::LocalPose);
    source->GetObject()->SetLocalPosition(Vector3::Zero());
    source->SetPosition(source->Position().WithZ(0));
  }
  Begin(ap, source);
}

void AudioManager::Begin(const Ref<AudioParams>& ap, const Ref<AudioSource>& source) {
  const Ref<AudioClip> clip = ap->Clip();
  source->Clip = clip;
  Configure(*source, *ap);
  if (ap->Loop && ap->Priority == AudioParams::kDefaultPriority) ap->Priority = kLoopPriority;
  ap->Source = source;
  // Marks this play, so that the timer of an earlier one cannot end it: after a replay has raised
  // 1 to 2, the first timer still holds 1 and does nothing.
  ++ap->play_number_;
  // Removing first keeps a replayed description from being listed twice.
  AudioParams::AllActiveParams.Remove(ap);
  AudioParams::AllActiveParams.Add(ap);

  if (ap->Delay > 0) {
    source->PlayDelayed(ap->Delay);
  } else {
    source->SetEnabled(true);
    // Keeps the start position inside the clip: at most 1.99 for a clip of 2 seconds.
    source->SetPlayTime(Clamp(source->PlayTime(), 0, clip->Length() - kEndMargin));
    source->Play();
  }
  // A 2-second clip with a delay of 0.5 is ended after 2.55 seconds. A loop gets no timer and runs
  // until it is stopped or its source is taken.
  if (!ap->Loop) StartRoutine(StopWhenOver(ap, ap->play_number_, clip->Length() + ap->Delay + kStopGrace));
}

Routine AudioManager::StopWhenOver(Ref<AudioParams> ap, int play_number, float seconds) {
  co_await RealSeconds(seconds);
  if (ap && ap->play_number_ == play_number) StopSound(ap);
}

void AudioManager::StopSound(const Ref<AudioParams>& ap) {
  if (ap && ap->Source && !LoadingManager::IsLoadingScene && !ApplicationQuitting) End(ap);
}

void AudioManager::StopSound(const Ref<AudioSource>& source) {
  if (!source) return;
  const auto found = std::ranges::find_if(AudioParams::AllActiveParams,
                                          [&](const Ref<AudioParams>& ap) { return ap && ap->Source == source; });
  // Passes a copy of the reference, since ending the sound removes the very list entry that found
  // points to.
  if (found != AudioParams::AllActiveParams.end()) StopSound(Ref(*found));
}

void AudioManager::End(const Ref<AudioParams>& ap) {
  // A 3D source goes back under the manager, or it would be destroyed together with the emitter.
  // This needs ap->Source, which TakeSourceBack clears.
  if (ap->Source && instance_ && instance_->sources3D.Contains(ap->Source)) {
    ap->Source->GetObject()->SetParent(instance_->GetObject(), Keep::LocalPose);
  }
  TakeSourceBack(*ap);
  Discard(ap);
}

void AudioManager::TakeSourceBack(AudioParams& ap) {
  if (const Ref<AudioSource> source = std::exchange(ap.Source, nullptr)) {
    source->Stop();
    if (ap.Unload && source->Clip) source->Clip->Unload();
    // Update also reads a null clip as the sign that a 3D source may be brought home.
    source->Clip = nullptr;
  }
  // Outside the branch, so that a description whose source was destroyed leaves the list as well.
  AudioParams::AllActiveParams.Remove(&ap);
}

void AudioManager::Discard(const Ref<AudioParams>& ap) {
  // A temporary description that still sounds, say when it is played again while muted, stays
  // until that sound ends.
  if (ap->Temp && !ap->Source) Destroy(ap);
}

void AudioManager::FadeClip(const Ref<AudioParams>& ap, float volume, float duration, bool stop) {
  if (!ap) return;
  // Two fades on one description would both write its volume, so the new one replaces the old.
  fadeCoroutines.GetOrDefault(ap).Stop();
  fadeCoroutines.Remove(ap);
  if (!ap->Source) return;
  const Routine fade = StartRoutine(Fade(ap, volume, duration, stop));
  // A fade with nothing to wait for may be over by now and has done its own Remove; adding it
  // would leave a dead entry.
  if (fade.IsRunning()) fadeCoroutines.Add(ap, fade);
}

void AudioManager::FadeOutAllClips(float duration) {
  for (const Ref<AudioParams>& ap : FindAllInScene<AudioParams>()) {
    if (ap->Source) FadeClip(ap, 0, duration, true);
  }
}

Routine AudioManager::Fade(Ref<AudioParams> ap, float volume, float duration, bool stop) {
  // Starts from the volume heard now, so a fade that replaces another goes on from where that one
  // stood.
  const float start = ap->Source->Volume;
  // If the volume is already at its target there is no wait, and a requested stop follows at once.
  for (float elapsed = 0; elapsed < duration && start != volume;) {
    co_await EndOfFrame();
    elapsed += Time::Delta();
    if (ap && ap->Source) ap->Source->Volume = Abs(Lerp(start, volume, elapsed / duration));
  }
  // The last frame seldom lands exactly on the duration, so the target is set outright.
  if (ap && ap->Source) ap->Source->Volume = volume;
  if (stop) StopSound(ap);
  fadeCoroutines.Remove(ap);
}

}  // namespace kivo
