/*
 * Forwards each call on a handle to the Timeline that it shares with the other copies of the
 * handle. Setters write straight into the timeline and return the handle for chaining; an empty
 * handle ignores them. Sequence builds on the same timeline, using Duration as its end and
 * LastAppendTime as the place where Join puts things.
 */
#include "engine/animation/tween.h"

#include "engine/animation/timeline.h"
#include "engine/math/math.h"

namespace kivo {

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (!timeline_) return *this;
  timeline_->Easing = ease;
  timeline_->Overshoot = overshoot;
  // Timeline::Seek prefers a curve over the named ease, so an earlier curve has to go for this
  // ease to count.
  timeline_->Curve.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (timeline_) timeline_->Curve = curve;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (timeline_) timeline_->Delay = seconds;
  return *this;
}

Tween& Tween::SetAutoKill(bool kill_when_complete) {
  if (timeline_) timeline_->AutoKill = kill_when_complete;
  return *this;
}

Tween& Tween::OnStart(const Ref<Object>& owner, Callback callback) {
  if (timeline_) timeline_->OnStart = {owner, std::move(callback)};
  return *this;
}

Tween& Tween::OnUpdate(const Ref<Object>& owner, Callback callback) {
  if (timeline_) timeline_->OnUpdate = {owner, std::move(callback)};
  return *this;
}

Tween& Tween::OnComplete(const Ref<Object>& owner, Callback callback) {
  if (timeline_) timeline_->OnComplete = {owner, std::move(callback)};
  return *this;
}

void Tween::Kill() {
  if (IsActive()) timeline_->Kill();
}

void Tween::Pause() {
  if (IsActive()) timeline_->Paused = true;
}

void Tween::Play() {
  if (IsActive()) timeline_->Paused = false;
}

// The start value read the first time is kept. Rewinding also lifts a pause and waits out the
// delay again.
void Tween::Restart() {
  if (IsActive()) timeline_->Rewind(false);
}

void Tween::RestartFromCurrent() {
  if (IsActive()) timeline_->Rewind(true);
}

void Tween::Complete() {
  // A callback may assign to this handle.
  if (const auto timeline = timeline_) timeline->Seek(kInfinity);
}

bool Tween::IsActive() const { return timeline_ && timeline_->IsAlive(); }
bool Tween::IsPlaying() const { return timeline_ && timeline_->IsPlaying(); }
bool Tween::IsComplete() const { return timeline_ && timeline_->IsComplete(); }
float Tween::Duration() const { return timeline_ ? timeline_->Duration : 0; }

Sequence& Sequence::Append(const Tween& tween) {
  // Noted before the insert lengthens the sequence: with 0.4 s there already, this tween and any
  // joined to it start at 0.4.
  if (timeline_) timeline_->LastAppendTime = Duration();
  return Join(tween);
}

Sequence& Sequence::Join(const Tween& tween) { return timeline_ ? Insert(timeline_->LastAppendTime, tween) : *this; }

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (IsActive() && tween.IsActive()) timeline_->Add(time, tween.timeline_);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The old end becomes the join point, so a tween joined next starts along with the interval, not
  // after it.
  if (timeline_) timeline_->LastAppendTime = std::exchange(timeline_->Duration, Duration() + seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(const Ref<Object>& owner, Callback callback) {
  return InsertCallback(Duration(), owner, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, const Ref<Object>& owner, Callback callback) {
  if (!IsActive()) return *this;
  // A callback is a timeline of no length that completes once reached. Its target is the
  // sequence's own, not `owner`: a dead child target would end the whole sequence, whereas a dead
  // `owner` only drops the call.
  return Insert(time,
                Tween(std::make_shared<Timeline>(timeline_->Target.Get(), 0)).OnComplete(owner, std::move(callback)));
}

}  // namespace kivo
