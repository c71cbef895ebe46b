#include "engine/audio/sound_device.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/mixer.h"

namespace kivo {
namespace {

// 11 ms: short enough that a tap and its sound are one event, and that the beat clock moves in every frame.
constexpr Uint16 kBufferFrames = 512;

void Pull(void* /*user*/, Uint8* stream, int bytes) {
  Mixer::Get().Render({reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)});
}

/// The sound libraries below SDL write lines of their own to standard error while they look for a device that is not
/// there (eight of them without one); the game says so in one line of its own. Standard error goes nowhere while
/// this lives.
class QuietErrors {
 public:
  QuietErrors() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
  ~QuietErrors() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open() {
  const QuietErrors quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  const SDL_AudioSpec wanted{
      .freq = kMixRate, .format = AUDIO_F32SYS, .channels = 2, .samples = kBufferFrames, .callback = Pull};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(id, 0);
  return std::make_unique<SoundDevice>(id);
}

SoundDevice::~SoundDevice() {
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::SetPaused(bool paused) const { SDL_PauseAudioDevice(id_, paused ? 1 : 0); }

}  // namespace kivo
