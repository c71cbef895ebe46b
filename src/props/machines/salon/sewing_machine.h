#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "props/machines/machine_shake.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class TouchInputParser;
struct VTouch;

/// The salon's sewing machine: a tap sets it sewing, its body trembling and its needle going up and down, and the
/// next tap stops it.
class SewingMachine : public ComponentContainer {
 public:
  class SerializableSewingMachine;

  static constexpr float SHAKE_INTERVAL = MachineShake::kStepSeconds;
  static constexpr float NEEDLE_DOWN_POSITION = -0.2f;
  static constexpr float NEEDLE_UP_POSITION = 0.1f;

  TappableObject Tappable;
  Ref<GameObject> ShakeTransform;
  Ref<GameObject> Needle;
  float NeedleMovementTime = 0.5f;

  bool shaking = false;
  Vector3 shakeStartPos;
  Vector3 startPosition;
  float startAng = 0;
  float currentNeedleLerpValue = 0;
  float needleFrom = 0;
  float needleTo = NEEDLE_DOWN_POSITION;

  void OnRelease(const VTouch& touch, bool insideTouchArea);
  void TurnOn(bool switchState);
  void TurnOff(bool switchState);
  /// Puts the machine at rest without switching it; a world save does not call it, since the record keeps it running.
  void OnWillSaveWorld();

  void ManagedUpdate() override;
  Ref<TouchInputParser> JudgesTapsThrough() const override { return touchParser; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Rest();
  void MoveNeedle(float deltaTime);

  Ref<TouchInputParser> touchParser;
  MachineShake shake;
};

/// Whether the machine sews. Its place is not saved with it.
class SewingMachine::SerializableSewingMachine : public SerializableInternalCC {
 public:
  TappableObject::SerializableTappableObject serializableTappableObject;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
