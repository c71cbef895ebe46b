/*
 * Turns a component's fields into settings for voices in the mixer. One voice carries the main
 * clip and each one-shot has its own. PlayDelayed and PlayOneShot start voices with the settings
 * of that moment; Refresh later computes them anew, so moved objects and changed fields are heard.
 * Settings reads doppler_, which Refresh has to update first.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer.h"
#include "engine/data/register.h"

namespace kivo {
namespace {

constexpr float kSpeedOfSound = 340;
// A thing that is put somewhere else in one frame must not shriek.
constexpr float kMaxDopplerSpeed = kSpeedOfSound / 2;

}  // namespace

REGISTER_COMPONENT(AudioSource, Component, Clip, PlayOnAwake, Loop, Mute, Volume, Pan, Pitch, Priority, SpatialBlend,
                   MinDistance, MaxDistance, Spread, DopplerLevel);

// One extra sound with its own voice. It never loops, since a looping one would not finish and
// Refresh would not drop it.
struct AudioSource::OneShot {
  VoiceSettings Adapt(VoiceSettings settings) const {
    settings.volume *= volume_scale;
    settings.loop = false;
    return settings;
  }

  std::unique_ptr<Voice> voice;
  float volume_scale;
};

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::OnEnable() {
  Subscribed.Join(Audio::Sources(), this);
  if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  voice_.reset();
}

void AudioSource::PlayDelayed(float seconds) {
  if (!Clip || !IsActiveAndEnabled()) return;
  // A paused source resumes where it was, so the delay, a changed Clip and a stored start position
  // have no effect here.
  if (voice_ && voice_->IsPaused()) return UnPause();
  if (!voice_) voice_ = std::make_unique<Voice>();
  doppler_ = 1;
  // Forgets the old distance, so the first Refresh sees no movement and the pitch does not jump.
  last_distance_ = -1;
  // The stored position counts for one start only; the next one begins at 0 again.
  voice_->Start(Clip->Data(), Settings(), std::exchange(start_sample_, 0), seconds);
  Audio::NotePlayed(*Clip, InstanceId());
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volume_scale) {
  if (!clip || !IsActiveAndEnabled()) return;
  const OneShot& shot = one_shots_.emplace_back(std::make_unique<Voice>(), volume_scale);
  shot.voice->Start(clip->Data(), shot.Adapt(Settings()));
  Audio::NotePlayed(*clip, InstanceId());
}

void AudioSource::Stop() {
  if (voice_) voice_->Stop();
  one_shots_.clear();
  start_sample_ = 0;
}

void AudioSource::Pause() {
  if (voice_) voice_->SetPaused(true);
  for (const OneShot& shot : one_shots_) shot.voice->SetPaused(true);
}

void AudioSource::UnPause() {
  if (voice_) voice_->SetPaused(false);
  for (const OneShot& shot : one_shots_) shot.voice->SetPaused(false);
}

bool AudioSource::IsPlaying() const {
  return (voice_ && voice_->IsPlaying()) ||
         std::ranges::any_of(one_shots_, [](const OneShot& shot) { return shot.voice->IsPlaying(); });
}

bool AudioSource::IsUnderWay() const { return voice_ && (voice_->IsPlaying() || voice_->IsPaused()); }

int AudioSource::TimeSamples() const { return IsUnderWay() ? voice_->Frame() : start_sample_; }

void AudioSource::SetTimeSamples(int samples) {
  // A sound that is playing or paused jumps at once; otherwise the position waits for the next
  // start.
  if (IsUnderWay()) {
    voice_->Seek(samples);
  } else {
    start_sample_ = Max(samples, 0);
  }
}

float AudioSource::PlayTime() const {
  return Clip ? static_cast<float>(TimeSamples()) / static_cast<float>(Clip->Frequency()) : 0;
}

void AudioSource::SetPlayTime(float seconds) {
  if (Clip) SetTimeSamples(RoundToInt(seconds * static_cast<float>(Clip->Frequency())));
}

VoiceSettings AudioSource::Settings() const {
  VoiceSettings settings{.volume = Mute ? 0 : Clamp01(Volume), .pan = Pan, .pitch = Pitch, .loop = Loop};
  const Ref<AudioListener> listener = AudioListener::Current();
  if (SpatialBlend <= 0 || !listener) return settings;

  const Vector3 offset = Position() - listener->Position();
  const float distance = offset.Length();
  // With a range of 1 to 500, a distance of 250.5 gives 0.5.
  const float loudness = distance >= MaxDistance ? 0 : 1 - InverseLerp(MinDistance, MaxDistance, distance);
  // The x part of the direction is the pan. A Spread of 180 multiplies it by cos(90°), so the
  // sound stays in the middle.
  const float side = offset.Normalized().x * std::cos(Spread / 2 * kDegToRad);
  settings.volume *= Lerp(1, loudness, SpatialBlend);
  settings.pan = Lerp(Pan, side, SpatialBlend);
  settings.pitch *= Lerp(1, doppler_, SpatialBlend);
  return settings;
}

void AudioSource::Refresh() {
  // Paused shots are kept, or UnPause would have nothing left to resume.
  std::erase_if(one_shots_, [](const OneShot& shot) { return !shot.voice->IsPlaying() && !shot.voice->IsPaused(); });
  if (!IsPlaying()) return;

  doppler_ = 1;
  if (const Ref<AudioListener> listener = AudioListener::Current(); listener && DopplerLevel > 0) {
    const float distance = Distance(Position(), listener->Position());
    const float receding = last_distance_ < 0 ? 0 : (distance - last_distance_) / Time::kStep * DopplerLevel;
    // Moving away at 10 units a second with DopplerLevel 1 gives 340 / 350, a pitch of about 0.97.
    // The clamp at 170 keeps the factor between 2/3 and 2 and the divisor well above zero.
    doppler_ = kSpeedOfSound / (kSpeedOfSound + Clamp(receding, -kMaxDopplerSpeed, kMaxDopplerSpeed));
    last_distance_ = distance;
  }

  const VoiceSettings settings = Settings();
  if (voice_) voice_->Apply(settings);
  for (const OneShot& shot : one_shots_) shot.voice->Apply(shot.Adapt(settings));
}

}  // namespace kivo
