#pragma once

#include <functional>
#include <memory>

#include "engine/animation/ease.h"
#include "engine/scene/object.h"

namespace kivo {

class AnimationCurve;
class Timeline;

/// A handle to a running motion; see tweens.h for how to start one. Dropping the handle leaves it running, and
/// every call on an empty or killed one does nothing.
///
///   tween_ = Tweens::LocalMoveY(panel, 0, 0.4f).SetEase(Ease::OutBack).OnComplete(this, [this] { Shown(); });
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;
  explicit Tween(std::shared_ptr<Timeline> timeline) : timeline_(std::move(timeline)) {}

  /// The default is OutQuad.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  /// Without it a completed tween stays, to be restarted, until it is killed or its target is destroyed.
  Tween& SetAutoKill(bool kill_when_complete);

  /// Each replaces the earlier callback of its kind, and is not called once `owner` is destroyed.
  Tween& OnStart(const Ref<Object>& owner, Callback callback);
  Tween& OnUpdate(const Ref<Object>& owner, Callback callback);
  Tween& OnComplete(const Ref<Object>& owner, Callback callback);

  /// Stops it where it is, for good.
  void Kill();
  /// Jumps to the end, with the callbacks on the way.
  void Complete();
  void Pause();
  void Play();
  /// Plays again from the value that it first started from.
  void Restart();
  /// Plays again from wherever the value is now.
  void RestartFromCurrent();

  /// Not yet killed.
  bool IsActive() const;
  /// Active, and neither paused nor complete. Waiting out the delay counts.
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration() const;
  explicit operator bool() const { return IsActive(); }

 protected:
  friend class Sequence;

  std::shared_ptr<Timeline> timeline_;
};

/// Tweens and callbacks on one line of time. A tween that is added, with its delay, belongs to the sequence from then
/// on.
class Sequence : public Tween {
 public:
  Sequence() = default;
  using Tween::Tween;

  /// After all that is there.
  Sequence& Append(const Tween& tween);
  /// Together with what was last appended.
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(const Ref<Object>& owner, Callback callback);
  Sequence& InsertCallback(float time, const Ref<Object>& owner, Callback callback);
};

}  // namespace kivo
