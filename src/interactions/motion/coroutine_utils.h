#pragma once

#include <iterator>

#include "core/util/pair.h"
#include "engine/math/math.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"

namespace kivo {

/// A sequence that takes one frame's time with each step, and ends after the step that reaches its duration.
template <class Progress>
class TimedSequence {
 public:
  class Step {
   public:
    explicit Step(Progress progress) : progress_(progress) {}

    auto operator*() const { return progress_.At(elapsed_); }
    void operator++() {
      ended_ = !(elapsed_ < progress_.Duration());
      elapsed_ += Time::Delta();
    }
    bool operator==(std::default_sentinel_t) const { return ended_; }

   private:
    Progress progress_;
    float elapsed_ = Time::Delta();
    bool ended_ = false;
  };

  explicit TimedSequence(Progress progress) : progress_(progress) {}
  Step begin() const { return Step(progress_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Progress progress_;
};

/// `for (float t : CoroutineUtils::ZeroToOne(seconds)) { ...; co_await NextFrame(); }`; the last value is exactly 1.
struct CoroutineUtils {
  struct Single {
    float Duration() const { return seconds; }
    float At(float elapsed) const { return elapsed < seconds ? elapsed / seconds : 1; }
    float seconds;
  };

  struct Dual {
    float Duration() const { return Max(first.seconds, second.seconds); }
    Pair<float> At(float elapsed) const { return {first.At(elapsed), second.At(elapsed)}; }
    Single first, second;
  };

  static TimedSequence<Single> ZeroToOne(float duration) { return TimedSequence(Single{duration}); }
  /// The shorter one reaches 1 early and stays there.
  static TimedSequence<Dual> ZeroToOne(float duration1, float duration2) {
    return TimedSequence(Dual{{duration1}, {duration2}});
  }
};

/// Waits at least one frame.
inline Routine WaitForFrames(int framesToWait) {
  do co_await NextFrame();
  while (--framesToWait > 0);
}

}  // namespace kivo
