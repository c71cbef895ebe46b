/*
 * Moves through a recording at the speed its pitch and rate ask for, either silently or while
 * adding sound to a stretch of output. Both ways spend the delay first and then go through Move,
 * which alone wraps a loop or ends the sound.
 */
#include "engine/audio/playhead.h"

#include <algorithm>
#include <cmath>

namespace kivo {

int Playhead::SpendDelay(int count) {
  // With a delay of 100 and a stretch of 480, the sound begins at output frame 100.
  const int spent = std::min(delay, count);
  delay -= spent;
  return spent;
}

void Playhead::Move(double frames) {
  frame += frames;
  if (frame >= 0.0 && frame < format.frames) return;
  if (settings.loop && format.frames > 0) {
    // The floor serves both directions: in a loop of 1000 frames, 1002 becomes 2 and -3 becomes
    // 997.
    frame -= std::floor(frame / format.frames) * format.frames;
    // A tiny negative position can round up to exactly the length, which is no valid frame; it
    // falls through to 0.
    if (frame < format.frames) return;
  } else {
    running = false;
  }
  frame = 0.0;
}

void Playhead::Skip(int count) {
  if (!running || paused) return;
  count -= SpendDelay(count);
  if (count > 0) Move(Step() * count);
}

float Playhead::SampleAt(int index, int channel) const {
  if (index < 0 || index >= format.frames) {
    if (!settings.loop) return 0.0f;
    // Interpolation reaches one frame back and two ahead, so adding the length once is enough to
    // avoid a negative remainder.
    index = (index + format.frames) % format.frames;
  }
  return static_cast<float>((*samples)[static_cast<std::size_t>(index) * format.channels + channel]) / 32768.0f;
}

float Playhead::Interpolate(int channel) const {
  const int index = static_cast<int>(frame);
  const auto t = static_cast<float>(frame - index);
  const float a = SampleAt(index - 1, channel);
  const float b = SampleAt(index, channel);
  const float c = SampleAt(index + 1, channel);
  const float d = SampleAt(index + 2, channel);
  // Catmull-Rom: a straight line would add a faint whistle to bells.
  return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

void Playhead::MixInto(std::span<float> out, float master_volume) {
  if (!running || paused) return;
  const int count = static_cast<int>(out.size() / 2);
  const float volume = settings.volume * master_volume;
  // Panning only lowers the far side: a pan of 0.5 gives left 0.5 and right 1.
  const float left = volume * std::min(1.0f, 1.0f - settings.pan);
  const float right = volume * std::min(1.0f, 1.0f + settings.pan);
  if (left_ < 0.0f) {
    left_ = left;
    right_ = right;
  }

  const double step = Step();
  // Where nothing can be heard, time still passes. The old loudness counts too, or a sound turned
  // down to 0 would stop without its glide.
  if (!samples || format.frames == 0 || step == 0.0 || left + right + left_ + right_ == 0.0f) {
    Skip(count);
  } else {
    // Move clears running at the end of the recording, which leaves the rest of the stretch
    // untouched.
    for (int i = SpendDelay(count); i < count && running; ++i) {
      const float glide = static_cast<float>(i + 1) / static_cast<float>(count);
      const float first = Interpolate(0);
      const float second = format.channels == 2 ? Interpolate(1) : first;
      const auto at = static_cast<std::size_t>(i) * 2;
      out[at] += first * (left_ + (left - left_) * glide);
      out[at + 1] += second * (right_ + (right - right_) * glide);
      Move(step);
    }
  }
  left_ = left;
  right_ = right;
}

}  // namespace kivo
