#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"

namespace kivo {

class AmusementRideCar;
class AudioParams;
class EffectObject;
class InputSlider;

/// The carousel: its cars ride round a tilted ring and bob up and down on their poles; stopped, it rocks to rest.
class AmusementParkCarousel : public ComponentContainer {
 public:
  class SerializableAmusementParkCarousel;

  Ref<InputSlider> speedController;
  Ref<EffectObject> playButton;
  /// Half-axes of the ring, in local units.
  Vector2 tracksSize = {3.6f, 0.8f};
  /// The ring is sheared: y gains x times this.
  float tracksShearY = 0;
  Ref<GameObject> frontParent;
  Ref<GameObject> backParent;
  List<Ref<ComponentContainer>> cars;
  List<Ref<ComponentContainer>> carSeats;
  AudioParameters introSfx, loopSfx, outtroSfx;
  float accelerationTime = 2;
  float wobbleTime = 3;
  float wobbleAmplitude = 1;
  float seatMinY = 1;

  void UpdateNormalizedSpeed(float value);
  void HandleTogglePlayButton(bool silently, bool remotely);
  float GetSoundsPitch() const;
  Vector2 GetEllipsePointLocal(float at) const;
  static float Elastic(float at);

  float Progress() const { return progress; }
  bool IsPaused() const { return paused; }
  int VerticalMovementFrequency() const { return verticalMovementFrequency; }
  float SeatMaxY() const { return seatMaxY; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlayLoop();

  float progress = 0;
  float normalizedSpeed = 0;
  float targetNormalizedSpeed = 0;
  bool paused = true;
  float lastToggleTime = 0;
  float invCarCount = 1;
  float seatMaxY = 1;
  int verticalMovementFrequency = 3;
  float verticalMovementOffset = 0;
  float verticalMovementOffsetMult = 0;
  Ref<AudioParams> loopAudioParams;
  Ref<AudioParams> introOuttroAudioParams;
  List<Ref<AmusementRideCar>> rideCarBehaviours;
};

}  // namespace kivo
