#pragma once

#include "engine/animation/clip_player.h"

namespace kivo {

/// A state machine over clips. It enters its first state whenever its object becomes active.
class Animator : public ClipPlayer {
 public:
  /// Taken when all that it names holds; one that names nothing is taken when the clip has ended.
  struct Transition {
    std::string To;
    std::string Trigger;
    /// Bools that must be true, and false.
    std::string When;
    std::string Unless;
    /// A float that must lie between the two bounds.
    std::string Float;
    float Above = -kInfinity;
    float Below = kInfinity;
    bool AtEnd = false;
  };

  struct State {
    Ref<AnimationClip> Clip;
    /// The float that scales the clip's speed, if any.
    std::string SpeedParameter;
    List<Transition> Transitions;
  };

  OrderedMap<std::string, State> States;

  /// It stays set until a transition uses it.
  void SetTrigger(const std::string& name) { SetBool(name, true); }
  void ResetTrigger(const std::string& name) { SetBool(name, false); }
  void SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }
  void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
  bool GetBool(const std::string& name) const { return GetFloat(name) != 0; }
  float GetFloat(const std::string& name) const;

  /// Enters a state at its start. Raises for an unknown one.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }

 protected:
  void OnDisable() override;
  void ChooseClips() override;

 private:
  bool Allows(const Transition& way) const;

  OrderedMap<std::string, float> parameters_;
  std::string current_;
};

}  // namespace kivo
