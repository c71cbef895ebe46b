#pragma once

#include <optional>

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"
#include "props/rides/coaster/track_geometry.h"

namespace kivo {

class AudioParams;
class EffectObject;
class InputSlider;
class Spline;
class SplineExtensionValueCurve;

/// The rollercoaster: cars that run round a track in front of the ride and back behind it, started and stopped by
/// a button, as fast as its lever says.
class AmusementParkRollercoaster : public ComponentContainer {
 public:
  struct RailStruct {
    /// What the cars on this rail are placed and sorted under.
    Ref<GameObject> ParentTransform;
    Ref<kivo::Spline> Spline;
    /// How fast the cars go along the rail, by how far along it they are.
    Ref<SplineExtensionValueCurve> SpeedCurve;
  };

  class SerializableAmusementParkRollercoaster;

  static constexpr int SPLINE_RESOLUTION = 100;
  /// Speed units a second by which the ride speeds up and slows down.
  static constexpr float ACCELERATION = 25;
  /// The record keeps the car count in one byte.
  static constexpr int MAX_CARS = 255;

  Ref<InputSlider> speedController;
  Ref<EffectObject> playButton;
  float minSpeed = 1;
  float maxSpeed = 1;
  RailStruct frontRail;
  RailStruct backRail;
  List<Ref<ComponentContainer>> cars;
  AudioParameters introSfx, loopSfx, outtroSfx;

  void HandleSpeedChange(float value);
  void HandleTogglePlayButton(bool silently, bool remotely);
  float CalculateSoundPitch() const;

  /// A record's distances, used when the cars are built on the first frame.
  void SetLoadedDistances(std::optional<List<float>> distances) { loadedCarsDistFromStart = std::move(distances); }
  float CurrentSpeed() const { return currentSpeed; }
  const List<CarPosition>& CarPositions() const { return carPositions; }

 protected:
  void Start() override;
  void Update() override;

 private:
  const RailStruct& RailOf(const CarPosition& car) const { return car.IsOn2ndPath() ? backRail : frontRail; }
  void AttachToRail(int car);
  void PlayLoop();
  /// The distances of a loaded record, when they fit the ride.
  std::optional<List<float>> UsableLoadedDistances() const;

  SegmentedLine frontRailPath, backRailPath;
  List<CarPosition> carPositions;
  float playingSpeed = 0;
  float currentSpeed = 0;
  bool paused = true;
  Ref<AudioParams> loopAudioParams;
  std::optional<List<float>> loadedCarsDistFromStart;
};

}  // namespace kivo
