/*
 * Mixes all voices into one stereo stream. A Voice owns its playhead and lists a pointer to it in
 * the shared Mixer; Render adds up the listed playheads and the fading copies, then limits the
 * sum. The mutex guards the playheads and both lists, since Render may run on the sound device's
 * thread while the game changes voices.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

constexpr float kLimiterKnee = 0.7f;
constexpr float kMaxPitch = 5.0f;
constexpr float kMaxDelaySeconds = 3600.0f;

// Many props at once must get dense, not crackle.
float Limit(float sample) {
  // Up to 0.7 a sample passes unchanged. Above that tanh bends it towards 1 without a kink: 1.0
  // becomes about 0.93.
  const float excess = std::abs(sample) - kLimiterKnee;
  if (excess <= 0.0f) return sample;
  constexpr float kHeadroom = 1.0f - kLimiterKnee;
  return std::copysign(kLimiterKnee + kHeadroom * std::tanh(excess / kHeadroom), sample);
}

// std::clamp would let NaN through, and it would then spread into the sum.
float Bounded(float value, float low, float high) { return std::isnan(value) ? 0.0f : std::clamp(value, low, high); }

VoiceSettings Bounded(const VoiceSettings& settings) {
  return {.volume = Bounded(settings.volume, 0.0f, 1.0f),
          .pan = Bounded(settings.pan, -1.0f, 1.0f),
          .pitch = Bounded(settings.pitch, -kMaxPitch, kMaxPitch),
          .loop = settings.loop};
}

// An empty recording gives frame 0, as the outer max comes last.
int InsideRecording(int frame, const SoundFormat& format) { return std::max(0, std::min(frame, format.frames - 1)); }

}  // namespace

Mixer& Mixer::Get() {
  // Never destroyed: voices in static objects may outlive any other static.
  static Mixer& mixer = *std::make_unique<Mixer>().release();
  return mixer;
}

void Mixer::Render(std::span<float> out) {
  std::ranges::fill(out, 0.0f);
  {
    const std::scoped_lock lock(mutex_);
    for (Playhead* playhead : playheads_) playhead->MixInto(out, volume_);
    // Master volume 0 makes each copy glide from its last loudness to silence within this one
    // stretch, after which it is dropped.
    for (Playhead& playhead : cut_off_) playhead.MixInto(out, 0.0f);
    cut_off_.clear();
  }
  std::ranges::transform(out, out.begin(), Limit);
}

void Mixer::Skip(int frames) {
  const std::scoped_lock lock(mutex_);
  for (Playhead* playhead : playheads_) playhead->Skip(frames);
  cut_off_.clear();
}

void Mixer::SetVolume(float volume) {
  const std::scoped_lock lock(mutex_);
  volume_ = Bounded(volume, 0.0f, 1.0f);
}

// A wave that is cut off in mid-swing clicks, so a copy of it fades over the next stretch.
void Mixer::LetRingOut(const Playhead& playhead) {
  // The caller must hold the mutex. The playhead has to be copied before it is changed, since a
  // stopped or paused one no longer counts as audible.
  if (playhead.IsAudible()) cut_off_.push_back(playhead);
}

Voice::Voice() {
  const std::scoped_lock lock(mixer_.mutex_);
  // The mixer keeps this address until the destructor removes it, which is why a Voice cannot be
  // copied.
  mixer_.playheads_.push_back(&playhead_);
}

Voice::~Voice() {
  const std::scoped_lock lock(mixer_.mutex_);
  mixer_.LetRingOut(playhead_);
  std::erase(mixer_.playheads_, &playhead_);
}

void Voice::Start(SoundData& sound, const VoiceSettings& settings, int frame, float delay_seconds) {
  // Prepared before locking: Samples() may decode a whole file, and Render would have to wait for
  // it.
  Playhead started;
  started.format = sound.Format();
  // Without samples the playhead still keeps time, so the sound ends when it should.
  if (mixer_.listening_) started.samples = sound.Samples();
  started.settings = Bounded(settings);
  // One past the end, which the next line brings back to the last frame: 999 of 1000.
  if (frame == 0 && settings.pitch < 0.0f) frame = started.format.frames;
  started.frame = InsideRecording(frame, started.format);
  // Counted in output frames: half a second is 24000. The upper bound keeps the product within an
  // int.
  started.delay = static_cast<int>(Bounded(delay_seconds, 0.0f, kMaxDelaySeconds) * kMixRate);
  started.running = true;

  const std::scoped_lock lock(mixer_.mutex_);
  mixer_.LetRingOut(playhead_);
  playhead_ = std::move(started);
}

void Voice::Stop() {
  const std::scoped_lock lock(mixer_.mutex_);
  mixer_.LetRingOut(playhead_);
  playhead_ = {};
}

void Voice::SetPaused(bool paused) {
  const std::scoped_lock lock(mixer_.mutex_);
  // Only the step into pause fades. Pausing again adds no second copy, because the playhead is
  // already silent.
  if (paused) mixer_.LetRingOut(playhead_);
  playhead_.paused = paused;
}

void Voice::Apply(const VoiceSettings& settings) {
  const std::scoped_lock lock(mixer_.mutex_);
  playhead_.settings = Bounded(settings);
}

void Voice::Seek(int frame) {
  const std::scoped_lock lock(mixer_.mutex_);
  mixer_.LetRingOut(playhead_);
  playhead_.frame = InsideRecording(frame, playhead_.format);
}

bool Voice::IsPlaying() const {
  const std::scoped_lock lock(mixer_.mutex_);
  return playhead_.running && !playhead_.paused;
}

bool Voice::IsPaused() const {
  const std::scoped_lock lock(mixer_.mutex_);
  return playhead_.running && playhead_.paused;
}

int Voice::Frame() const {
  const std::scoped_lock lock(mixer_.mutex_);
  return static_cast<int>(playhead_.frame);
}

}  // namespace kivo
