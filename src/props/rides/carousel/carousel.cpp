/*
 * Turns a carousel's cars along a sheared ellipse while their seats bob, with sounds and speed
 * following a play button and a slider. The slider sets a target speed and the shape of the
 * bobbing, and the button flips paused and restarts the clock that Update uses for the run-up or
 * the wobble after a stop. Everything placed each frame derives from progress, the fraction of a
 * turn from 0 to 1, which is also what the record keeps. Start has to run first, since it reads
 * both controls and pairs the cars with their riders' behaviours.
 */
#include "props/rides/carousel/carousel.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/motion/easing_funcs.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/triggers/input_slider.h"
#include "props/rides/amusement_ride_car.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class AmusementParkCarousel::SerializableAmusementParkCarousel : public SerializableInternalCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  /// Stored as a double.
  float progress = 0;
};

KEPT_OBJECT_RECORD_FIELDS(AmusementParkCarousel::SerializableAmusementParkCarousel, SerializableInternalCC,
                          AmusementParkCarousel,
                          records::Kept(records::With<records::WideFloatCodec>(&_::progress),
                                        &AmusementParkCarousel::progress));

REGISTER_COMPONENT(AmusementParkCarousel, ComponentContainer, speedController, playButton, tracksSize, tracksShearY,
                   frontParent, backParent, cars, carSeats, introSfx, loopSfx, outtroSfx, accelerationTime, wobbleTime,
                   wobbleAmplitude, seatMinY);
REGISTER_RECORD(AmusementParkCarousel, AmusementParkCarousel::SerializableAmusementParkCarousel, 42);
REGISTER_STATE(AmusementParkCarousel, progress, normalizedSpeed, paused, verticalMovementFrequency, seatMaxY);

namespace {

constexpr float kTwoPi = 2 * kPi;
/// The highest a seat rides, at full speed.
constexpr float kSeatTopY = 3;
/// Units a second at which a seat follows its bobbing, and sinks once the carousel has come to rest.
constexpr float kSeatBobSpeed = 2;
constexpr float kSeatSinkSpeed = 1.2f;

}  // namespace

float AmusementParkCarousel::Elastic(float at) { return EasingFuncs::Elastic(at); }

// Takes a fraction of a turn. At 0 the point is (tracksSize.x, tracksSize.x * tracksShearY) and at
// 0.25 it is (0, tracksSize.y); the shear tilts the track by raising y in proportion to x.
Vector2 AmusementParkCarousel::GetEllipsePointLocal(float at) const {
  const float theta = kTwoPi * at;
  const float x = std::cos(theta) * tracksSize.x;
  return {x, std::sin(theta) * tracksSize.y + x * tracksShearY};
}

float AmusementParkCarousel::GetSoundsPitch() const { return Lerp(0.6f, 1.2f, normalizedSpeed); }

void AmusementParkCarousel::UpdateNormalizedSpeed(float value) {
  targetNormalizedSpeed = value;
  // Three bobs a turn when slow, two in the middle, one when fast.
  verticalMovementFrequency = RoundToInt(Lerp(3.4f, 0.6f, value));
  seatMaxY = Lerp(seatMinY, kSeatTopY, value);
  // With one bob a turn the phase drifts, so the high point wanders round the track instead of
  // staying in one place.
  verticalMovementOffsetMult = verticalMovementFrequency == 1 ? 0.2f : 0;
  if (verticalMovementFrequency == 2) verticalMovementOffset = kPi / 4;
}

void AmusementParkCarousel::Start() {
  invCarCount = 1.0f / static_cast<float>(Max(cars.Count(), 1));
  paused = !playButton->Tappable.IsOn();
  // Called by hand once, so that the bobbing's frequency and height are set before the first
  // update.
  UpdateNormalizedSpeed(speedController->GetSliderValue());
  Subscribed.To(playButton->Tappable.OnTurnedOn, this, &AmusementParkCarousel::HandleTogglePlayButton);
  Subscribed.To(playButton->Tappable.OnTurnedOff, this, &AmusementParkCarousel::HandleTogglePlayButton);
  Subscribed.To(speedController->OnValueChanged, this, &AmusementParkCarousel::UpdateNormalizedSpeed);
  rideCarBehaviours.clear();
  for (const Ref<ComponentContainer>& car : cars) {
    const Ref<AmusementRideCar> rideCar = car ? car->GetObject()->GetComponentInChildren<AmusementRideCar>() : nullptr;
    if (rideCar) Log::Info("{}: car {} reacts to the ride", GetObject()->Name(), rideCar->GetObject()->Name());
    // Cars without a behaviour add a null, which keeps this list's indices in step with those of
    // cars.
    rideCarBehaviours.Add(rideCar);
  }
  // A carousel that is already on begins with the loop and skips the intro.
  if (!paused) PlayLoop();
}

void AmusementParkCarousel::PlayLoop() {
  loopAudioParams = AudioParams::Create(GetObject(), loopSfx);
  AudioManager::Play(loopAudioParams);
}

void AmusementParkCarousel::HandleTogglePlayButton(bool /*silently*/, bool /*remotely*/) {
  // A state raised again while it already holds (the button enabled again after its first frame) changes nothing.
  if (paused == !playButton->Tappable.IsOn()) return;
  AudioManager::Stop(introOuttroAudioParams);
  // Here paused still holds the state before the press, so true means the ride is starting. It
  // must not be updated until the sounds have been chosen.
  introOuttroAudioParams = AudioParams::Create(GetObject(), paused ? introSfx : outtroSfx);
  if (introOuttroAudioParams) {
    introOuttroAudioParams->Pitch = GetSoundsPitch();
    AudioManager::Play(introOuttroAudioParams);
  }
  if (paused) {
    PlayLoop();
  } else {
    AudioManager::Stop(loopAudioParams);
  }
  paused = !playButton->Tappable.IsOn();
  lastToggleTime = Time::Now();
}

void AmusementParkCarousel::Update() {
  const float dt = Time::Delta();
  const float t = Time::Now() - lastToggleTime;
  // Changes by at most 1 a second, so going from rest to full speed takes one second.
  normalizedSpeed = MoveTowards(normalizedSpeed, paused ? 0 : targetNormalizedSpeed, dt);
  // Turns a second. Dividing by the bobs in a turn keeps the bobs a second tied to speed alone:
  // slowest is 0.15 / 3 = 0.05 turns, fastest 0.5 / 1 = 0.5 turns.
  const float rate = Lerp(0.15f, 0.5f, normalizedSpeed) / static_cast<float>(Max(verticalMovementFrequency, 1));
  // While paused, progress is moved by the elastic wobble; while running, the factor eases in over
  // accelerationTime.
  const float factor = paused ? rate * Elastic(Clamp01(t / wobbleTime)) * wobbleAmplitude
                              : EasingFuncs::EaseOutQuad(Clamp01(t / accelerationTime));
  progress = Repeat(progress + rate * factor * dt, 1);
  const bool resting = paused && t > wobbleTime;
  for (int k = 0; k < cars.Count(); ++k) {
    if (!cars[k]) continue;
    // Spaces the cars evenly. With four cars and progress at 0.9, the second car is at 1.15, which
    // wraps to 0.15.
    const float p = Repeat(progress + static_cast<float>(k) * invCarCount, 1);
    const Ref<GameObject> car = cars[k]->GetObject();
    const Vector2 at = GetEllipsePointLocal(p);
    car->SetLocalPosition({at.x, at.y, car->LocalPosition().z});
    if (k < carSeats.Count() && carSeats[k]) {
      const Ref<GameObject> seat = carSeats[k]->GetObject();
      const float bob =
          (seatMaxY + seatMinY) / 2 +
          (seatMaxY - seatMinY) / 2 *
              std::cos(verticalMovementOffset + kTwoPi * p * static_cast<float>(verticalMovementFrequency));
      // Once the wobble is over the seats sink to their lowest height. They approach either target
      // at a limited speed, so a new frequency or height does not make them jump.
      const float target = resting ? seatMinY : bob;
      const Vector3 local = seat->LocalPosition();
      seat->SetLocalPosition(
          {local.x, MoveTowards(local.y, target, (resting ? kSeatSinkSpeed : kSeatBobSpeed) * dt), local.z});
      seat->SetLocalEulerAngles({0, 0, 0});
    }
    // The far half goes behind the middle, the near half in front of it.
    const Ref<GameObject>& side = p < 0.5f ? backParent : frontParent;
    // Attached again only when the side changes, not on every frame.
    if (side && car->Parent() != side) cars[k]->DepthSorting.AttachToParentDepthSorter(side);
    if (k < rideCarBehaviours.Count() && rideCarBehaviours[k]) {
      // Turns a second times the circumference of a circle of radius tracksSize.x, so units a
      // second: 0.5 turns at radius 2 gives about 6.28. The car compares this with its thresholds.
      rideCarBehaviours[k]->ManuallySetSmoothedVelocity(rate * factor * tracksSize.x * kTwoPi);
    }
  }
  if (!paused) {
    verticalMovementOffset = Repeat(verticalMovementOffset + verticalMovementOffsetMult * dt, kTwoPi);
    if (loopAudioParams && loopAudioParams->Source) loopAudioParams->Source->Pitch = GetSoundsPitch();
  }
}

}  // namespace kivo
