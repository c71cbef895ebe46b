#pragma once

#include <array>

#include "core/objects/component_container.h"
#include "engine/scene/routine.h"
#include "world/touch/v_touch.h"

namespace kivo {

class EffectObject;
class ParticleSystem;
class TouchInputParser;

/// The little round door in the rock: the wishing stone calls three mushrooms up out of the moss, and tapping all
/// three within a few seconds opens the door; a touch on the rock shuts it again.
class CavePuzzle : public ComponentContainer {
 public:
  static constexpr float MUSHROOM_COUNTDOWN_TIME = 5.0f;

  Ref<TouchInputParser> touchParser;
  Ref<EffectObject> stoneButton;
  Ref<EffectObject> mushroomButton1, mushroomButton2, mushroomButton3;
  /// Templates that remove themselves when done.
  Ref<GameObject> mushroomActiveParticle;
  Ref<GameObject> mushroomPopParticle;
  Ref<ParticleSystem> caveDoorParticles;
  Ref<EffectObject> caveDoor;
  std::array<bool, 3> mushroomButtonsToggled{};
  bool mushroomsActivated = false;
  float countDownTimer = 0;

  void ManagedUpdate() override;
  void ToggleMushroomsUp(bool silently, bool remotely);
  void OpenCaveDoor();
  void CloseCaveDoor(const VTouch& touch, bool insideTouchArea);

 protected:
  void OnEnable() override;

 private:
  /// The particles appear this far above what they mark.
  static constexpr float kParticlesAbove = 1;

  std::array<Ref<EffectObject>, 3> Mushrooms() const { return {mushroomButton1, mushroomButton2, mushroomButton3}; }
  void TappedMushroom(int index);
  void EnableMushroomTaps(bool enabled);
  void SpawnParticles(const Ref<GameObject>& particleTemplate, const Ref<EffectObject>& target);
  Routine DelayedDisableMushrooms();
};

}  // namespace kivo
