#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"

namespace kivo {

class AudioClip;
class AudioParams;
class CameraTrigger;
class EffectObject;
class InputSlider;
class ParticleSystem;

/// The UFO: an arm swings a saucer seat round, faster on its way down; high up, once a ride, a photo is taken.
class UfoRide : public ComponentContainer {
 public:
  class SerializableUfoRide;

  /// Above this world height the seat is photographed.
  static constexpr float PHOTO_HEIGHT = 4.32f;

  float speed = 0.5f;
  float accelerationDuration = 2;
  float wobbleDuration = 3;
  Ref<GameObject> basketSlot;
  Ref<GameObject> wheelFrame;
  Ref<EffectObject> playButton;
  Ref<EffectObject> pauseButton;
  Ref<InputSlider> speedSlider;
  AnimationCurve speedMappingCurve = AnimationCurve::Linear(0, 0, 1, 1);
  /// Degrees a second at a speed factor of 1.
  float speedMultiplier = 120;
  Ref<GameObject> couch;
  List<Ref<GameObject>> sticks;
  Ref<CameraTrigger> cameraTrigger;
  Ref<GameObject> screenshotPosition;
  Ref<AudioClip> startSfx, stopSfx, loopSfx;
  AudioParameters audioParameters;
  Ref<ParticleSystem> beamParticles;

  void Play(bool silently, bool remotely);
  void Pause(bool silently, bool remotely);
  void SetSpeed(float value);
  float GetCurrentAngle() const;
  void RotateRide(float targetAngle);
  float ComputeGravityModifier() const;
  static float Elastic(float at);
  float GetLoopPitch() const;
  Ref<AudioParams> CreateAudioParamsForClip(const Ref<AudioClip>& clip);
  /// Silently (a button's saved state applied) the ride starts without its start sound.
  void StartRide(bool silently = false);
  void StopRide(bool silently = false);

  bool IsRunning() const { return isActive; }
  bool PhotoTaken() const { return photoTaken; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool isActive = false;
  float lastPlayPauseToggleTime = 0;
  bool photoTaken = true;
  Ref<AudioParams> loopAudioParams;
};

}  // namespace kivo
