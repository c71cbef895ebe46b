#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"

namespace kivo {

class AudioParams;
class CameraTrigger;
class EffectObject;
class MeshFilter;
class ParticleSystem;
class Sun;

/// The comet in its crater: a seat that shoots high into the sky, has its photo taken up there, falls back with a
/// crash and a shake, and settles glowing.
class CometCrater : public ComponentContainer {
 public:
  enum class CometCraterState { None = 0, MovingUp = 1, MovingDown = 2, MovingBackUp = 3, Finished = 4 };
  class SerializableCometCrater;

  /// Heights are the couch's local y.
  Ref<GameObject> couch;
  Ref<CameraTrigger> cameraTrigger;
  Ref<GameObject> screenshotPosition;
  Ref<GameObject> glowGradient;
  float defaultPosition = 1;
  float topPosition = 20;
  float bottomPosition = 0;
  float topGradientPos = 1;
  float bottomGradientPos = 0;
  Ref<EffectObject> playButton;
  float delay = 1;
  float moveUpAcceleration = 3;
  float moveUpMaxSpeed = 10;
  float fallAcceleration = 5;
  /// Seconds of one jolt of the climb.
  float jaggednessFrequency = 0.3f;
  Ref<ParticleSystem> rocksParticles;
  AudioParameters introSfx, upLoopSfx, downLoopSfx, crashSfx, outtroSfx;
  Ref<MeshFilter> skyMeshFilter;
  Ref<Sun> sun;

  void Play(bool silently, bool remotely);
  static float BackOut(float p);
  static float Elastic(float p);
  void UpdateSoundLoopVolume();
  void UpdateSkyMeshColors();

  /// What a record brings back; an unknown state rests as None and a lost height at the resting one, with a warning.
  void TakeSavedStep(int32_t savedState);
  void TakeSavedCouchY(float couchY);
  CometCraterState State() const { return state; }
  float CouchY() const;

 protected:
  void OnEnable() override;
  void OnValidate() override;
  void Update() override;

 private:
  void MoveUp();
  void MoveDown();
  void Finished();
  void SetCouchY(float y);
  void SetGlowY(float y);
  void PlayOnce(const AudioParameters& sound);
  void SwitchLoop(const AudioParameters& loop);
  void StopLoop();
  void SetButtonBusy(bool busy);

  CometCraterState state = CometCraterState::None;
  float delayCounter = 0;
  float speed = 0;
  Ref<AudioParams> loopAudioParams;
};

}  // namespace kivo
