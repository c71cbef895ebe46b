#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "props/machines/machine_shake.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class Container;
class ParticleSystem;
class TouchInputParser;
struct VTouch;

/// A washing machine: what is put in its drum slides in with it at a tap, the machine shakes until the next tap, and
/// the drum comes back out; what went through a wash sparkles as it is taken out.
class WashingMachine : public ComponentContainer {
 public:
  class SerializableWashingMachine;

  TappableObject Tappable;
  Ref<Container> Contents;
  float closeOffset = 0;
  float closeTime = 0.5f;
  float closeScale = 0.6f;
  Ref<GameObject> ShakeTransform;
  bool shouldHideContent = true;
  List<Ref<ParticleSystem>> onWashStopParticles;

  /// Run the sequences without switching the tappable and without looking at `busy`; for scene data to bind.
  void TurnOn() { StartCountedCoroutine(IETurnOn()); }
  void TurnOff() { StartCountedCoroutine(IETurnOff()); }
  bool IsBusy() const { return busy; }
  bool IsShaking() const { return shaking; }

  void ManagedUpdate() override;
  Ref<TouchInputParser> JudgesTapsThrough() const override { return TouchParser; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  friend class SerializableWashingMachine;

  void OnRelease(const VTouch& touch, bool insideTouchArea);
  void OnWillSaveWorld(bool pauseSaving);
  Routine IETurnOn();
  Routine IETurnOff();
  Routine MoveContents(float lerpTime, bool moveBack);
  void ShowDrum(bool shown);
  void RestShakePart();

  Ref<TouchInputParser> TouchParser;
  float startY = 0;
  Vector3 startScale{1, 1, 1};
  Vector3 startPos;
  float startAng = 0;
  bool busy = false;
  bool shaking = false;
  MachineShake shake;
};

/// Whether the machine washes; its tappable's state, then the base record.
class WashingMachine::SerializableWashingMachine : public SerializableBaseCC {
 public:
  TappableObject::SerializableTappableObject serializableTappable;

  DECLARE_KEPT_OBJECT_RECORD();
};

}  // namespace kivo
