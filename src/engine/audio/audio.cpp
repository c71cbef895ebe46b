/*
 * Connects the mixer to a sound device, to a recording or to nothing, and keeps track of what has
 * played. EndFrame runs at the end of each frame: it refreshes the sources first and then, if no
 * device is open, moves the mixer on by a fixed step. The application's phases pause, resume and
 * close the device through the hooks.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_device.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace kivo {
namespace {

// One frame's worth at 60 frames a second, whatever time the frame really took.
constexpr int kSamplesPerFrame = kMixRate / 60;
constexpr int kRememberedPlays = 512;

std::unique_ptr<SoundDevice> device;
bool recording = false;

void PauseDevice(bool paused) {
  if (device) device->SetPaused(paused);
}

const PhaseHook kFrameEnd(Phase::FrameEnd, &Audio::EndFrame);
const PhaseHook kPause(Phase::Pause, [] { PauseDevice(true); });
const PhaseHook kResume(Phase::Resume, [] { PauseDevice(false); });
const PhaseHook kQuit(Phase::Quit, [] { device.reset(); });

}  // namespace

bool Audio::OpenDevice() {
  // A second call keeps the open device; after a failure it tries again.
  if (!device) device = SoundDevice::Open();
  if (device) Mixer::Get().SetListening(true);
  return device != nullptr;
}

void Audio::StartRecording() {
  recording = true;
  Mixer::Get().SetListening(true);
}

std::vector<float>& Audio::Recording() {
  // Made on first use, so it does not depend on the order in which globals are initialised.
  static std::vector<float> samples;
  return samples;
}

List<std::string>& Audio::PlayedClips() {
  static List<std::string> names;
  return names;
}

List<std::string> Audio::PlayingClips() {
  List<std::string> names;
  for (const Ref<AudioSource>& source : Sources()) {
    if (source->Clip && source->IsUnderWay() && source->IsPlaying()) names.Add(source->Clip->Name());
  }
  return names;
}

List<Ref<AudioSource>>& Audio::Sources() {
  static List<Ref<AudioSource>> sources;
  return sources;
}

List<Audio::Start>& Audio::RecentStarts() {
  static List<Start> starts;
  return starts;
}

void Audio::NotePlayed(const AudioClip& clip, int source) {
  // The oldest entry goes first, which keeps both lists at 512 or fewer.
  if (PlayedClips().Count() >= kRememberedPlays) PlayedClips().RemoveAt(0);
  PlayedClips().Add(clip.Name());
  if (RecentStarts().Count() >= kRememberedPlays) RecentStarts().RemoveAt(0);
  RecentStarts().Add({Time::FrameCount(), clip.Name(), source});
}

void Audio::EndFrame() {
  for (const Ref<AudioSource>& source : Sources()) source->Refresh();
  // An open device comes before recording: nothing is added to the samples while there is one.
  if (device) return;
  // Without a listener the sound still has to move on, so the step is skipped over instead of
  // rendered.
  if (!recording) return Mixer::Get().Skip(kSamplesPerFrame);
  std::vector<float>& samples = Recording();
  // Two floats for each sample step. Growing may move the buffer, so pointers into Recording() do
  // not last beyond a frame.
  samples.resize(samples.size() + 2 * kSamplesPerFrame);
  Mixer::Get().Render(std::span(samples).last(2 * kSamplesPerFrame));
}

}  // namespace kivo
