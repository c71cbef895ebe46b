#include "engine/animation/timeline.h"

#include "engine/base/log.h"
#include "engine/math/math.h"

namespace kivo {
namespace {

/// Frame times do not add up exactly; without this a tween could end a frame late.
constexpr float kTimeTolerance = 1e-5f;

}  // namespace

void Timeline::OwnedCall::operator()() const {
  // A copy runs, since a callback may replace itself.
  if (Call && Owner) Guarded(std::function(Call));
}

Timeline::Timeline(const Ref<Object>& target, float duration) : Target(target), Duration(Max(0.0f, duration)) {}

bool Timeline::IsAlive() const {
  return !killed_ && Target && std::ranges::all_of(children_, [](const Child& child) {
    return child.Line->killed_ || child.Line->IsAlive();
  });
}

void Timeline::Seek(float time) {
  time -= Delay;
  if (complete_ || time < -kTimeTolerance) return;
  const auto goes_on = [this, run = run_] { return run == run_ && !complete_ && IsAlive(); };
  const bool at_end = time >= Duration - kTimeTolerance;

  if (goes_on() && !std::exchange(started_, true)) OnStart();
  if (Apply && goes_on()) {
    const float t = at_end ? 1 : Clamp01(time / Duration);
    killed_ |= !Guarded([&] {
      if (!std::exchange(knows_start_, true) && Begin) Begin();
      Apply(Curve ? Curve->Evaluate(t * Curve->Duration()) : Eased(Easing, t, Overshoot));
    });
  }
  for (int i = 0; i < children_.Count() && goes_on(); ++i) {
    children_[i].Line->Seek(at_end ? kInfinity : time - children_[i].Time);
  }
  if (goes_on()) OnUpdate();
  if (!at_end || !goes_on()) return;
  complete_ = true;
  OnComplete();
  if (complete_ && AutoKill && !nested_) Kill();
}

void Timeline::Rewind(bool read_start_again) {
  ++run_;
  elapsed_ = 0;
  started_ = complete_ = Paused = false;
  if (read_start_again) knows_start_ = false;
  for (const Child& child : children_) child.Line->Rewind(read_start_again);
}

void Timeline::Add(float time, std::shared_ptr<Timeline> child) {
  if (child->nested_ || child.get() == this) Raise("A tween can be in one sequence only");
  child->nested_ = true;
  time += std::exchange(child->Delay, 0);
  Duration = Max(Duration, time + child->Duration);
  // In order of time, so that one long step ends an earlier tween before a later one reads its start.
  children_.insert(std::ranges::upper_bound(children_, time, {}, &Child::Time), {time, std::move(child)});
}

}  // namespace kivo
