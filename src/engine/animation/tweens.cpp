/*
 * Keeps the list of started timelines and steps it once per animation phase. Custom, NewSequence
 * and DelayedCall add to the list through Start; the step advances whatever is playing and then
 * drops what is dead or has moved into a sequence. Killing only marks a timeline, so entries leave
 * the list nowhere but at the end of a step.
 */
#include "engine/animation/tweens.h"

#include "engine/animation/timeline.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"

namespace kivo {
namespace {

// Shares ownership with the handles, which is why a motion goes on after its handle is dropped.
List<std::shared_ptr<Timeline>> running;

std::shared_ptr<Timeline> Start(const Ref<Object>& target, float seconds) {
  running.Add(std::make_shared<Timeline>(target, seconds));
  return running.back();
}

/// Leaves out the tweens that callbacks start on the way, so that a chain of them cannot run for ever.
void ForEachRunning(auto visit) {
  // Goes by index, since a callback may start a tween and make the list reallocate. The timeline
  // itself stays put on the heap.
  for (int i = 0, count = running.Count(); i < count; ++i) {
    Timeline& timeline = *running[i];
    if (!timeline.IsNested() && timeline.IsAlive()) visit(timeline);
  }
}

void ForEachOf(const Ref<Object>& target, auto visit) {
  ForEachRunning([&](Timeline& timeline) {
    if (timeline.Target == target) visit(timeline);
  });
}

void Finish(Timeline& timeline) { timeline.Seek(kInfinity); }

void StepTweens() {
  ForEachRunning([](Timeline& timeline) {
    if (timeline.IsPlaying()) timeline.Advance(Time::Delta());
  });
  // A completed tween without AutoKill is still alive and stays, ready for a restart.
  running.RemoveIf([](const auto& timeline) { return timeline->IsNested() || !timeline->IsAlive(); });
}

const PhaseHook kStepHook(Phase::Animation, &StepTweens, 1);

}  // namespace

Tween Tweens::Custom(const Ref<Object>& target, std::function<void()> begin, std::function<void(float)> apply,
                     float seconds) {
  const auto timeline = Start(target, seconds);
  timeline->Begin = std::move(begin);
  timeline->Apply = std::move(apply);
  return Tween(timeline);
}

Sequence Tweens::NewSequence(const Ref<Object>& owner) { return Sequence(Start(owner, 0)); }

Tween Tweens::DelayedCall(const Ref<Object>& owner, float seconds, Tween::Callback callback) {
  // Nothing is applied on the way; the duration alone is the wait, and the callback fires at its
  // end.
  return Tween(Start(owner, seconds)).OnComplete(owner, std::move(callback));
}

void Tweens::Kill(const Ref<Object>& target) { ForEachOf(target, std::mem_fn(&Timeline::Kill)); }
void Tweens::Complete(const Ref<Object>& target) { ForEachOf(target, Finish); }
void Tweens::KillAll() { ForEachRunning(std::mem_fn(&Timeline::Kill)); }
void Tweens::CompleteAll() { ForEachRunning(Finish); }

bool Tweens::IsTweening(const Ref<Object>& target) {
  bool playing = false;
  ForEachOf(target, [&](const Timeline& timeline) { playing |= timeline.IsPlaying(); });
  return playing;
}

}  // namespace kivo
