#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class EffectObject;
class MeshAnimator;

/// The ski lift: its buttons start and stop it, and while it runs its gondolas ride round the loop of its cable, with
/// a clatter as each passes a pillar.
class SkiLift : public ComponentContainer {
 public:
  class SerializableSkiLift;
  struct Gondola {
    Ref<ComponentContainer> CC;
    int CurrentSection = 0;
  };
  /// How near a gondola must come to its point to head for the next, in world units.
  static constexpr float kArrived = 0.1f;
  /// The points at the pillars, where the gondolas clatter.
  static constexpr int kPillarA = 0;
  static constexpr int kPillarB = 12;

  List<Ref<GameObject>> liftSections;
  List<Gondola> gondolas;
  float liftSpeed = 5;
  List<Ref<EffectObject>> toggleButtons;
  List<Ref<MeshAnimator>> liftWheelAnimators;
  PlayRandomClip PassPillarSound;
  bool isRunning = true;

  void TurnOn(bool silently, bool remotely);
  void TurnOff(bool silently, bool remotely);

  void ManagedUpdate() override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void ConfigureWheels(bool play);
  void StepGondola(Gondola& gondola, float deltaTime);
  void PlayPillarSound(const Ref<GameObject>& at);
};

/// The point that each gondola is heading for; whether the lift runs is kept by its buttons.
class SkiLift::SerializableSkiLift : public SerializableBaseCC {
 public:
  List<int> gondolasIndexes;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
