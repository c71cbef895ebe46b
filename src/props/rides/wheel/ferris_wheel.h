#pragma once

#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

class AmusementRideCar;
class EffectObject;
class InputSlider;

/// The Ferris wheel: its frame turns and its baskets hang level from it; stopped, the baskets swing out and settle.
class FerrisWheel : public ComponentContainer {
 public:
  class SerializableFerrisWheel;

  /// The slider's value, 0 to 1.
  float speed = 0.5f;
  /// Seconds to full rate after a start; 0 or less means at once.
  float accelerationTime = 2;
  /// Degrees a second at full speed in each gear.
  float fastAngleStep = 120;
  float defaultAngleStep = 60;
  float slowAngleStep = 20;
  float fastSpeedThreshold = 0.9f;
  float defaultSpeedThreshold = 0.55f;
  List<Ref<AmusementRideCar>> baskets = List<Ref<AmusementRideCar>>(4);
  List<Ref<GameObject>> basketSlots = List<Ref<GameObject>>(4);
  Ref<EffectObject> wheelFrame;
  AnimationCurve wobbleCurve;
  Ref<EffectObject> playButton;
  Ref<EffectObject> pauseButton;
  Ref<InputSlider> speedSlider;
  PlaySoundLoop SoundLoopOn;

  void Play(bool silently, bool remotely);
  void Pause(bool silently, bool remotely);
  void SetSpeed(float value);
  void StartRide();
  void StopRide();
  void Wobble();
  void UpdatePitch();
  float WheelFrameRotation() const;
  void SetWheelFrameRotation(float zRotation);

  bool IsRunning() const { return isActive; }
  float WobbleTimer() const { return wobbleTimer; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void PlaceBasketsAtSlots(float outward);

  float wobbleTimer = 1;
  bool isActive = false;
  float rotationAngleStep = 0;
  float accelerationTimer = 0;
};

}  // namespace kivo
