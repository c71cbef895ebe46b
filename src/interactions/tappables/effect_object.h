#pragma once

#include "core/objects/component_container.h"
#include "interactions/movers/object_mover.h"
#include "interactions/tappables/stateless_tappable_object.h"
#include "interactions/tappables/step_tappable_object.h"
#include "interactions/tappables/tappable_object.h"
#include "render/lighting/light_source.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"
#include "world/collision/scene_blocker.h"

namespace kivo {

class TouchInputParser;
struct VTouch;

/// A fixed prop that answers a tap by switching, replaying, stepping, lighting up or sliding open.
class EffectObject : public ComponentContainer {
 public:
  class SerializableEffectObject;

  SceneBlocker Blocker;
  LightSource LightComponent;
  TappableObject Tappable;
  ObjectMover Mover;
  StatelessTappableObject StatelessTappable;
  StepTappableObject StepTappable;
  /// When not authored, the one on the same object.
  Ref<TouchInputParser> touchParser;
  Ref<TouchInputParser> JudgesTapsThrough() const override { return touchParser; }

  /// The longest press that still counts as a tap, in seconds.
  static constexpr double kTapSeconds = 0.2;

  /// Lets a drag that starts on the prop scroll the scene.
  void RegisterFallthrough();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void OnReleased(const VTouch& touch, bool insideTouchArea);
  void OnTappableTurnOn(bool silently, bool remotely);
  void OnTappableTurnOff(bool silently, bool remotely);
  void FollowSwitch();

  bool hasRunStart = false;
};

/// The switch, light, step and mover of an effect object, saved together.
class EffectObject::SerializableEffectObject : public kivo::SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  SerializableTappableObject serializableTappableObject;
  LightSource::SerializableLightSource serializableLightSource;
  SerializableStepTappableObject serializableStepTappable;
  SerializableObjectMover serializableObjectMover;
};

}  // namespace kivo
