#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"

namespace kivo {

class AudioClip;
class MeshAnimator;
class ParticleSystem;
class SceneLamp;
class SceneObject;

/// The big machine in the offices: every button switched on lights its lamp, kicks its gauge and spins the fan
/// faster; with all of them on its glass door opens on a golden star.
class MachinePuzzle : public ComponentContainer {
 public:
  static constexpr float GAUGE_FLICKER_MIN = -5.0f;
  static constexpr float GAUGE_FLICKER_MAX = 5.0f;
  static constexpr float GAUGE_START_ROTATION = 50.0f;
  static constexpr float GAUGE_INCREASE_PER_BUTTON = -22.0f;
  static constexpr float FAN_BASESPEED = 0.5f;

  /// A button with its lamp, its gauge and its animation.
  struct PuzzlePiece {
    Ref<SceneLamp> Button;
    Ref<SceneLamp> Lamp;
    bool Active = false;
    float LastTimeActive = 0;
    float LastEulerZActive = GAUGE_START_ROTATION;
    Ref<GameObject> Gauge;
    Ref<MeshAnimator> Animator;
  };

  int activeAmount = 0;
  int oldActiveAmount = 0;
  int lastButtonActivated = -1;
  float timeLastButtonPush = 0;
  List<PuzzlePiece> PuzzlePieces;
  Ref<AudioClip> WhileOnAudio_1, WhileOnAudio_2, WhileOnAudio_3, WhileOnAudio_4, WhileOnAudio_5;
  PlayRandomClip OnStartAudio;
  PlayRandomClip WhileOnAudio;
  PlayRandomClip ExtraWhileOnAudio;
  PlayRandomClip OnStopAudio;
  Ref<SceneObject> GlassDoor;
  Ref<SceneObject> Lever;
  Ref<GameObject> MyBiggestFan;
  Ref<ParticleSystem> OnFinishedParticles;
  Ref<MeshAnimator> LightStringAnimator;
  float currentFanSpeed = 0;
  float oldEulerZ = GAUGE_START_ROTATION;
  float newEulerZ = GAUGE_START_ROTATION;

  /// Degrees per frame with this many buttons on.
  static float FanSpeed(int activeButtons);
  void ManagedLateUpdate() override;
  void SetPuzzlePieceActive(bool active, PuzzlePiece& piece, int index);

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace kivo
