#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/animation/animation_curve.h"
#include "engine/animation/ease.h"
#include "engine/scene/object.h"

namespace kivo {

/// What stands behind a Tween or a Sequence: a stretch of time, what it drives and the timelines inside it.
class Timeline {
 public:
  /// A call that is dropped with its owner.
  struct OwnedCall {
    Ref<Object> Owner;
    std::function<void()> Call;

    void operator()() const;
  };

  struct Child {
    float Time;
    std::shared_ptr<Timeline> Line;
  };

  Timeline(const Ref<Object>& target, float duration);

  /// Goes forward to `time`, counted from before the delay.
  void Seek(float time);
  void Advance(float seconds) { Seek(static_cast<float>(elapsed_ += seconds)); }
  void Rewind(bool read_start_again);
  void Add(float time, std::shared_ptr<Timeline> child);
  void Kill() { killed_ = true; }

  bool IsAlive() const;
  bool IsComplete() const { return complete_; }
  bool IsPlaying() const { return IsAlive() && !Paused && !complete_; }
  bool IsNested() const { return nested_; }

  Ref<Object> Target;
  float Duration;
  float Delay = 0;
  Ease Easing = Ease::OutQuad;
  float Overshoot = kDefaultOvershoot;
  std::optional<AnimationCurve> Curve;
  bool AutoKill = true;
  bool Paused = false;
  float LastAppendTime = 0;
  std::function<void()> Begin;
  std::function<void(float)> Apply;
  OwnedCall OnStart;
  OwnedCall OnUpdate;
  OwnedCall OnComplete;

 private:
  List<Child> children_;
  double elapsed_ = 0;
  /// Counts rewinds, so that a Seek notices when one of its own callbacks restarts it.
  int run_ = 0;
  bool knows_start_ = false;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool nested_ = false;
};

}  // namespace kivo
