#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// What Animation and Animator share: weighted clips that run on the object while the component is enabled.
class ClipPlayer : public Behaviour {
 public:
  /// Of all its clips together.
  float Speed = 1;

 protected:
  struct Run {
    std::string Name;
    Ref<AnimationClip> Clip;
    float Time = 0;
    float Speed = 1;
    float Weight = 1;
    float TargetWeight = 1;
    float WeightPerSecond = 0;
    bool Ended = false;
  };

  void OnEnable() override;
  void OnDisable() override;
  /// Before each step.
  virtual void ChooseClips() {}
  const Run* FindRun(std::string_view name) const;
  Run* FindRun(std::string_view name);

  List<Run> runs_;

 private:
  /// One driven value.
  struct Binding {
    std::function<float()> Get;
    std::function<void(float)> Set;
    Ref<Object> Target;
    /// What it was before any clip drove it; clips whose weights add up to less than 1 blend with it.
    float Rest = 0;
    float Sum = 0;
    float Weight = 0;
  };

  static void StepAll();
  void Step(float seconds);
  Binding& Bind(const std::string& track);

  OrderedMap<std::string, Binding> bindings_;

  static const struct PhaseHook kStepHook;
};

}  // namespace kivo
