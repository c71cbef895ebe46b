/*
 * Runs a cycle of four states: closed, opening, open and closing. Taps in the right order start
 * the opening, and a tap on the close area starts the closing. Both play the animators, and the
 * end of the first animator completes the change. Touch areas are switched along with the state,
 * and a tap that does not fit the state is ignored.
 */
#include "puzzles/sequences/sightseeing_statue.h"

#include "engine/base/log.h"
#include "engine/data/register.h"
#include "render/animation/mesh_animator.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(SightseeingStatue::TouchPoint, _touchParser, _sound);
REGISTER_COMPONENT(SightseeingStatue, MeshAnimatorDelegate, _tapOrder, _touchPoints, _animators, _closeArea,
                   _shelfBlocker, _shelfBlockerParent, _openSound, _closeSound);
REGISTER_STATE(SightseeingStatue, _tapAmount, _state);

void SightseeingStatue::OnEnable() {
  if (!_shelfBlockerParent) return;
  _shelfBlocker.MyTransform = _shelfBlockerParent;
  _shelfBlocker.Join(Subscribed);
  // Made anew at each enable and destroyed at disable, so repeated enabling leaves no extra
  // blockers behind.
  _shelfTouchBlocker = _shelfBlockerParent->AddComponent<TouchInputParser>();
  _shelfTouchBlocker->DepthTest = DepthTestType::TransformDepth;
  // It shares both areas with the scene blocker, and `SetShelfOpen` switches the two together.
  _shelfTouchBlocker->CBArea = _shelfBlocker.BlockerArea;
  _shelfTouchBlocker->AlternativeArea = _shelfBlocker.AlternativeArea;
  _shelfTouchBlocker->allowedTouches = kBlockedTouches;
}

void SightseeingStatue::OnDisable() {
  if (_shelfTouchBlocker) Destroy(_shelfTouchBlocker);
  _shelfTouchBlocker = nullptr;
}

void SightseeingStatue::Start() {
  // Only the first animator reports its stop, so one run causes one change of state, however many
  // animators play.
  if (!_animators.empty() && _animators[0]) _animators[0]->Delegate = Ref<IMeshAnimatorDelegate>(this);
  if (_closeArea) {
    _closeArea->OnPick.Set(this, &SightseeingStatue::CloseAreaTapped);
    _closeArea->ActivateAlternativeArea();
  }
  SetShelfOpen(false);
  for (int i = 0; i < _touchPoints.Count(); ++i) {
    if (_touchPoints[i]._touchParser)
      _touchPoints[i]._touchParser->OnPick.Set(this, [this, i] { TouchPointTapped(i); });
  }
}

void SightseeingStatue::SetShelfOpen(bool open) {
  if (open) {
    _shelfBlocker.ActivateAlternativeArea();
    if (_shelfTouchBlocker) _shelfTouchBlocker->ActivateAlternativeArea();
  } else {
    _shelfBlocker.ActivateDefaultArea();
    if (_shelfTouchBlocker) _shelfTouchBlocker->ActivateDefaultTouchArea();
  }
}

void SightseeingStatue::RestartSound(TouchPoint& point) {
  // Stopped first, so that quick taps on the same point are each heard from the beginning.
  if (point._sound.IsPlaying()) point._sound.Stop();
  point._sound.Play(-1, false);
}

void SightseeingStatue::TouchPointTapped(int index) {
  if (_state != State::CLOSED || _tapOrder.empty()) return;
  TouchPoint& point = _touchPoints[index];
  // A wrong tap is not counted as the start of a new try. With the order 2, 0, 1 the taps 2, 2 end
  // at zero, and 2 has to be tapped again.
  if (index != _tapOrder[_tapAmount]) {
    Log::Info("Wrong sequence, puzzle reset");
    RestartSound(point);
    _tapAmount = 0;
    return;
  }
  Log::Info("Puzzle progress {}/{}", index + 1, _touchPoints.Count());
  RestartSound(point);
  // With three entries, the tap at `_tapAmount` 2 is the last: 2 + 1 is not below 3, and the
  // opening begins.
  if (_tapAmount + 1 < _tapOrder.Count()) {
    ++_tapAmount;
    return;
  }
  _state = State::TRANSITION_TO_OPEN;
  _tapAmount = 0;
  for (TouchPoint& each : _touchPoints) {
    if (each._touchParser) each._touchParser->ActivateAlternativeArea();
  }
  for (const Ref<MeshAnimator>& animator : _animators) {
    if (animator) animator->Play(0, 1.0f);
  }
  _openSound.Play(-1, false);
}

void SightseeingStatue::CloseAreaTapped(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (_state != State::OPEN) return;
  // Set before the animators start, since their stop handler tells opening from closing by this
  // state alone.
  _state = State::TRANSITION_TO_CLOSED;
  if (_closeArea) _closeArea->ActivateAlternativeArea();
  // The shelf is shut before the statue sinks, while on the way up it opens only once the
  // animation has ended.
  SetShelfOpen(false);
  for (const Ref<MeshAnimator>& animator : _animators) {
    if (animator) animator->PlayReversed(animator->LastIndex(), 1.0f);
  }
  _closeSound.Play(-1, false);
}

// A stop that comes while the statue is fully open or closed changes nothing.
void SightseeingStatue::OnMeshAnimatorStop(MeshAnimator& /*animator*/) {
  if (_state == State::TRANSITION_TO_OPEN) {
    _state = State::OPEN;
    if (_closeArea) _closeArea->ActivateDefaultTouchArea();
    SetShelfOpen(true);
  } else if (_state == State::TRANSITION_TO_CLOSED) {
    _state = State::CLOSED;
    for (TouchPoint& point : _touchPoints) {
      if (point._touchParser) point._touchParser->ActivateDefaultTouchArea();
    }
  }
}

}  // namespace kivo
