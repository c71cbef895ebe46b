#pragma once

#include "engine/scene/component.h"

namespace kivo {

/// The squash and stretch of buttons, and of things that bounce to the music.
class Squash : public Component {
 public:
  enum class StateEnum { Squashing, Pushed, Stopped, Recovering, Idle };

  StateEnum State = StateEnum::Squashing;
  /// The scale at rest.
  Vector3 OriginalocalScale = Vector3::One();
  /// What a pulse adds at its height; a press adds three times as much.
  Vector2 MaxAmount{0.04f, -0.04f};
  /// Pulses a second.
  float Speed = 1;

  /// A fat squash is a slower one. Ignored while pushed, recovering or stopped.
  void DoSquash(bool fatSquash = false);
  void SetPushed(bool isPushedDown) { State = isPushedDown ? StateEnum::Pushed : StateEnum::Recovering; }
  void StartUpdating();
  void StopUpdating();
  void Stop() { State = StateEnum::Stopped; }
  void Reset() { StepScale(0); }

 protected:
  void Start() override;

 private:
  void Update() override;
  void StepScale(float factor);

  bool started_ = false;
  float currentSpeed = 0;
  float alpha = 0;
};

}  // namespace kivo
