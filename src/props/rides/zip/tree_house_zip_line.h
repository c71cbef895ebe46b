#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

class AmusementParkRollercoasterCar;
class EffectObject;

/// The tree house's zip line: a button at either end sends the swing along the rope to the other end.
class TreeHouseZipLine : public ComponentContainer {
 public:
  enum class SideEnum { Left = 0, Right = 1 };

  List<Ref<EffectObject>> buttons;
  /// The seat's height above the left end along the ride.
  AnimationCurve zipLineCurve;
  Ref<GameObject> leftPos, rightPos;
  Ref<GameObject> seat;
  SideEnum currentSide = SideEnum::Left;
  /// Rides a second.
  float speedMult = 1;
  AudioParameters zipLineSfx;

  void StartZipLine(bool silently, bool remotely);

  bool IsPlaying() const { return isPlaying; }
  float MoveDelta() const { return moveDelta; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float moveDelta = 0;
  float direction = 1;
  float currentSpeed = 0;
  bool isPlaying = false;
  Ref<AmusementParkRollercoasterCar> swing;
};

}  // namespace kivo
