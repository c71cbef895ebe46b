/*
 * Runs the ride's cars round a loop made of two rails and keeps their places in its record. Start
 * samples both splines into lines, builds the car positions and reads the lever and the button;
 * Update then eases the speed towards its target, moves the positions and copies them onto the
 * cars' objects. The button switches between running and coasting to a halt, and the lever sets
 * the speed to aim for. A loaded record must hand over its distances before Start, which is where
 * they are read.
 */
#include "props/rides/coaster/rollercoaster.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/animation/spline.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/helpers/spline_extension.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/triggers/input_slider.h"
#include "props/rides/coaster/rollercoaster_car.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class AmusementParkRollercoaster::SerializableAmusementParkRollercoaster : public SerializableInternalCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  // Without a value the ride spreads its cars evenly.
  std::optional<List<float>> carsDistFromStart;
};

namespace {

/// The cars' distances round the loop: their count in one byte, then each widened to a double; no count, no list.
using DistancesCodec = records::NoneWhenEmptyCodec<
    float, records::ShortListCodec<float, records::WideFloatCodec, AmusementParkRollercoaster::MAX_CARS>>;

/// No cars built yet: nothing to keep.
std::optional<List<float>> DistancesOf(const AmusementParkRollercoaster& ride) {
  // The list also stays empty when Start finds a rail too short, so nothing is kept then either.
  if (ride.CarPositions().empty()) return std::nullopt;
  List<float> distances;
  // Order is the link: entry i belongs to cars[i] when the list is loaded.
  for (const CarPosition& car : ride.CarPositions()) distances.Add(car.GetDistanceFromStart());
  return distances;
}

/// The distances take effect when the ride builds its cars.
void AwaitTheCars(const AmusementParkRollercoaster::SerializableAmusementParkRollercoaster& record,
                  AmusementParkRollercoaster& ride) {
  ride.SetLoadedDistances(record.carsDistFromStart);
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(AmusementParkRollercoaster::SerializableAmusementParkRollercoaster, SerializableInternalCC,
                          AmusementParkRollercoaster,
                          records::SavedFrom(records::With<DistancesCodec>(&_::carsDistFromStart), &DistancesOf),
                          records::OnLoad(&AwaitTheCars));

REGISTER_STRUCT(AmusementParkRollercoaster::RailStruct, ParentTransform, Spline, SpeedCurve);
REGISTER_COMPONENT(AmusementParkRollercoaster, ComponentContainer, speedController, playButton, minSpeed, maxSpeed,
                   frontRail, backRail, cars, introSfx, loopSfx, outtroSfx);
REGISTER_RECORD(AmusementParkRollercoaster, AmusementParkRollercoaster::SerializableAmusementParkRollercoaster, 41);
REGISTER_STATE(AmusementParkRollercoaster, currentSpeed, playingSpeed, paused);

namespace {

SegmentedLine LineOf(const AmusementParkRollercoaster::RailStruct& rail) {
  // The cars take the rail's points in the frame of the rail's parent, where the spline lies.
  const Ref<Spline> spline = rail.Spline;
  return SegmentedLine([&](float t) { return spline->GetLocalPoint(t); },
                       AmusementParkRollercoaster::SPLINE_RESOLUTION);
}

}  // namespace

void AmusementParkRollercoaster::Start() {
  frontRailPath = LineOf(frontRail);
  backRailPath = LineOf(backRail);
  const std::optional<List<float>> loaded = UsableLoadedDistances();
  // Max keeps a ride without cars from dividing by zero. Rails of 30 and 20 with five cars give
  // 10, so they start at 0, 10, 20, 30 and 40.
  const float spacing =
      (frontRailPath.TotalLength + backRailPath.TotalLength) / static_cast<float>(Max(cars.Count(), 1));
  carPositions.clear();
  // On a rail no longer than a car, a car could never settle, and moving it would never end.
  const bool railsFit =
      frontRailPath.TotalLength > CarPosition::CAR_WIDTH && backRailPath.TotalLength > CarPosition::CAR_WIDTH;
  if (!railsFit) {
    Log::Error("{}: each rail must be longer than a car ({} and {}); its cars stand still", GetObject()->Name(),
               frontRailPath.TotalLength, backRailPath.TotalLength);
  }
  for (int i = 0; railsFit && i < cars.Count(); ++i) {
    carPositions.Add(CarPosition(frontRailPath, backRailPath, loaded ? (*loaded)[i] : spacing * static_cast<float>(i)));
    AttachToRail(i);
  }
  Subscribed.To(playButton->Tappable.OnTurnedOn, this, &AmusementParkRollercoaster::HandleTogglePlayButton);
  Subscribed.To(playButton->Tappable.OnTurnedOff, this, &AmusementParkRollercoaster::HandleTogglePlayButton);
  Subscribed.To(speedController->OnValueChanged, this, &AmusementParkRollercoaster::HandleSpeedChange);
  paused = !playButton->Tappable.IsOn();
  // The subscription reports later changes alone, so the lever's present value is applied by hand.
  HandleSpeedChange(speedController->GetSliderValue());
  // A ride saved running comes back with its loop, but without the start sound.
  if (!paused) PlayLoop();
}

std::optional<List<float>> AmusementParkRollercoaster::UsableLoadedDistances() const {
  if (!loadedCarsDistFromStart) return std::nullopt;
  const List<float>& distances = *loadedCarsDistFromStart;
  // More entries than cars will do, and the extra ones go unused; with fewer, or with a NaN or
  // infinity among those needed, the whole list is dropped rather than mixed with even spacing.
  bool usable = distances.Count() >= cars.Count();
  for (int i = 0; usable && i < cars.Count(); ++i) usable = std::isfinite(distances[i]);
  if (!usable) {
    Log::Warning("{}: the saved places of its cars do not fit {} cars; they start evenly spread", GetObject()->Name(),
                 cars.Count());
    return std::nullopt;
  }
  return distances;
}

void AmusementParkRollercoaster::AttachToRail(int car) {
  cars[car]->DepthSorting.AttachToParentDepthSorter(RailOf(carPositions[car]).ParentTransform);
}

// Sets just the target; Update brings currentSpeed to it.
void AmusementParkRollercoaster::HandleSpeedChange(float value) { playingSpeed = Lerp(minSpeed, maxSpeed, value); }

float AmusementParkRollercoaster::CalculateSoundPitch() const {
  return Lerp(0.8f, 1.2f, InverseLerp(minSpeed, maxSpeed, currentSpeed));
}

void AmusementParkRollercoaster::HandleTogglePlayButton(bool /*silently*/, bool /*remotely*/) {
  // One handler serves both events, so the button is asked for its state.
  paused = !playButton->Tappable.IsOn();
  if (const Ref<AudioParams> sound = AudioParams::Create(GetObject(), paused ? outtroSfx : introSfx)) {
    sound->Pitch = CalculateSoundPitch();
    AudioManager::Play(sound);
  }
  if (paused) {
    // The cars coast on after the loop stops: from a speed of 50 they take 2 seconds to stand
    // still.
    AudioManager::Stop(loopAudioParams);
  } else {
    PlayLoop();
  }
}

void AmusementParkRollercoaster::PlayLoop() {
  loopAudioParams = AudioParams::Create(GetObject(), loopSfx);
  AudioManager::Play(loopAudioParams);
}

void AmusementParkRollercoaster::Update() {
  const float dt = Time::Delta();
  currentSpeed = MoveTowards(currentSpeed, paused ? 0 : playingSpeed, ACCELERATION * dt);
  if (loopAudioParams && loopAudioParams->Source) loopAudioParams->Source->Pitch = CalculateSoundPitch();
  for (int i = 0; i < carPositions.Count(); ++i) {
    CarPosition& car = carPositions[i];
    // Read before the move, at the place where the car starts the frame; a rail without a curve
    // leaves the speed as it is.
    const float f = RailOf(car).SpeedCurve ? RailOf(car).SpeedCurve->Evaluate(car.GetProgressOnCurrentRail()) : 1;
    // A true result means the car changed rails. It must be attached before its position is set
    // below, as that position is local to the new rail's parent.
    if (car.Move(f * dt * currentSpeed)) AttachToRail(i);
    const Vector3 dir = car.GetOrientation();
    const Ref<GameObject> object = cars[i]->GetObject();
    const Vector3 at = car.GetPosition();
    object->SetLocalPosition({at.x, at.y, object->LocalPosition().z});
    if (const Ref<AmusementParkRollercoasterCar> swing =
            object->GetComponentInChildren<AmusementParkRollercoasterCar>()) {
      swing->UpdateSpeedVector(dir.XY() * (f * currentSpeed));
    }
    // Travelling leftwards it takes the angle of the opposite direction, and so never turns upside down.
    const float s = Sign(dir.x);
    // A heading of (-0.8, 0.6) gives atan2(-0.6, 0.8), about -37 degrees, where the plain angle
    // would be 143.
    object->SetLocalEulerAngles({0, 0, std::atan2(s * dir.y, s * dir.x) * kRadToDeg});
  }
}

}  // namespace kivo
