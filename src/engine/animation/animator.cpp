/*
 * Steps a state machine whose states each play at most one clip. Before the base class advances
 * the clips, ChooseClips enters the first state if there is none, takes at most one transition and
 * applies the speed parameter. Triggers, bools and floats share one map of numbers.
 */
#include "engine/animation/animator.h"

#include "engine/data/register.h"

namespace kivo {

REGISTER_STRUCT(Animator::Transition, To, Trigger, When, Unless, Float, Above, Below, AtEnd);
REGISTER_STRUCT(Animator::State, Clip, SpeedParameter, Transitions);
REGISTER_COMPONENT(Animator, ClipPlayer, States);
REGISTER_STATE(Animator, current_);

float Animator::GetFloat(const std::string& name) const {
  const float* value = parameters_.Find(name);
  return value ? *value : 0;
}

void Animator::Play(const std::string& state) {
  const State* entered = States.Find(state);
  if (!entered) Raise("{} has no state '{}'", GetObject()->HierarchyName(), state);
  current_ = state;
  runs_.clear();
  if (entered->Clip) runs_.Add({.Name = state, .Clip = entered->Clip});
}

void Animator::OnDisable() {
  ClipPlayer::OnDisable();
  // Disabling only the component keeps the state.
  if (!GetObject()->ActiveInHierarchy()) current_.clear();
}

bool Animator::Allows(const Transition& way) const {
  const bool unconditional = way.Trigger.empty() && way.When.empty() && way.Unless.empty() && way.Float.empty();
  // Ended runs are removed by the base class, so an empty list means the clip is over. A state
  // without a clip counts as ended at once.
  if ((way.AtEnd || unconditional) && !runs_.empty()) return false;
  return (way.Trigger.empty() || GetBool(way.Trigger)) && (way.When.empty() || GetBool(way.When)) &&
         !GetBool(way.Unless) && GetFloat(way.Float) > way.Above && GetFloat(way.Float) < way.Below;
}

void Animator::ChooseClips() {
  if (States.empty()) return;
  if (current_.empty()) Play(States.begin()->first);
  for (const Transition& transition : States[current_].Transitions) {
    if (!Allows(transition)) continue;
    ResetTrigger(transition.Trigger);
    Play(transition.To);
    break;
  }
  // Looked up again, because a transition may just have changed the current state.
  const std::string& speed = States[current_].SpeedParameter;
  if (!runs_.empty() && !speed.empty()) runs_[0].Speed = GetFloat(speed);
}

}  // namespace kivo
