#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "props/machines/machine_shake.h"

namespace kivo {

class Item;
class TouchInputParser;
class WorldSurface;
struct VTouch;

/// The café's dish washer: a tap slides its hood down over the dishes, and it rumbles until the next tap, when
/// every dish and all that is in it sparkles clean and the hood slides up again.
class DishWasher : public ComponentContainer {
 public:
  static constexpr float SHAKE_INTERVAL = MachineShake::kStepSeconds;
  /// The hood's local y when open and when closed.
  static constexpr float OPEN_Y = 2.44f;
  static constexpr float CLOSED_Y = 0.18f;

  TappableObject Tappable;
  Ref<WorldSurface> Contents;
  float CloseTime = 0.6f;
  Ref<GameObject> ItemShimmerParticles;
  PlayRandomClip ShimmerSound;

  Ref<TouchInputParser> touchParser;
  bool shaking = false;
  float startAng = 0;

  void OnRelease(const VTouch& touch, bool insideTouchArea);
  void OnWillSaveWorld(bool pauseSaving);
  void SpawnShimmerParticles(const Ref<GameObject>& thing);
  void SpawnShimmerParticlesInHierarchy(const Ref<Item>& item);

  void ManagedUpdate() override;
  /// The machine decides what its tappable does on a tap.
  Ref<TouchInputParser> JudgesTapsThrough() const override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  Routine TurnOn();
  Routine TurnOff();
  Routine MoveIt(float moveTo);
  Routine LerpLocalPosition(Vector3 point);

  MachineShake shake_;
  /// The door slides under way, which stopping the machine's counted routines leaves running.
  List<Routine> slides_;
};

}  // namespace kivo
