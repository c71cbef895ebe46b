#pragma once

#include <cstdint>
#include <memory>

namespace kivo {

/// The computer's loudspeakers, which pull sound from the mixer for as long as this lives.
class SoundDevice {
 public:
  /// None when the computer has no sound.
  static std::unique_ptr<SoundDevice> Open();

  explicit SoundDevice(std::uint32_t id) : id_(id) {}
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  /// A paused device pulls nothing, so every sound waits where it is.
  void SetPaused(bool paused) const;

 private:
  std::uint32_t id_;
};

}  // namespace kivo
