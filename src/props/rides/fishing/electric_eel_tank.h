#pragma once

#include "core/audio/audio_parameters.h"
#include "core/audio/looping_audio_intensity_container.h"
#include "core/audio/play_sound_loop.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"

namespace kivo {

class AudioClip;
class BobStuffOnSurfaceModifiable;
class ComponentContainer;
class GlowInTheDark;
class SceneLamp;
class WorldSurface;

/// The tank that the electric eel powers: while the eel swims in it a meter fills bar by bar, and when it is full the
/// tank throws a pool party with a disco ball, music and bathers who bob and smile.
class ElectricEelTank : public Component {
 public:
  static constexpr float POWERUP_SPEED = 0.3f;
  static constexpr float POWERDOWN_SPEED = -1.0f;
  static constexpr float WOBBLE_X = 0.01f;
  static constexpr float WOBBLE_Y = 0.017f;
  static constexpr float BOB_SPEED_NORMAL = 1.0f;
  static constexpr float BOB_SPEED_DISCO = 10.0f;
  static constexpr float BOB_LENGTH_NORMAL = 0.1f;
  static constexpr float BOB_LENGTH_DISCO = 0.3f;
  static constexpr float DISCO_BALL_HIDDEN_POSITION_Y = 5.0f;
  static constexpr float DISCO_BALL_ANIM_TIME = 1.5f;
  static constexpr float BLIP_PITCH_MIN = 0.77f;
  static constexpr float BLIP_PITCH_MAX = 1.1f;
  static constexpr float kBlipVolume = 0.5f;

  AnimationCurve powerupCurve = AnimationCurve::Linear(0, 0, 1, 1);
  List<Ref<GameObject>> powerupBarStates;
  Ref<GameObject> poolParty;
  Ref<GameObject> powerupWobbler;
  Ref<BobStuffOnSurfaceModifiable> surfaceBob;
  Ref<GameObject> discoBallMover;
  Ref<SceneLamp> discoBallLamp;
  Ref<GlowInTheDark> glowInTheDark;
  PlaySoundLoop discoLoop;
  LoopingAudioIntensityContainer generatorLoop;
  Ref<AudioClip> panelBlipSound;
  AudioParameters turnOffSound;

  bool theEelIsInTheTank = false;
  float powerupValue = 0;
  int currentPowerupState = -1;
  bool isPoolParty = false;

  void CheckForAddedEel(Ref<ComponentContainer> thing);
  void CheckForRemovedEel(Ref<ComponentContainer> thing);
  void RefreshPowerupState(bool isFromSceneStartup);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void Update() override;
  void SetParty(bool party, bool isFromSceneStartup);

  Ref<WorldSurface> surface;
  Tween discoBallTween;
};

}  // namespace kivo
