/*
 * Turns the wheel and keeps the baskets at their slots, frame by frame in Update. Play and Pause
 * only set flags and timers, so the motion itself comes later: a stop resets wobbleTimer to 0, and
 * Update then runs the swing until the timer reaches 1. Rotation needs both isActive and a
 * finished swing. The slider's speed feeds three things at once: the gear, the turning rate and
 * the pitch of the sound loop.
 */
#include "props/rides/wheel/ferris_wheel.h"

#include "core/audio/audio_params.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/triggers/input_slider.h"
#include "props/rides/amusement_ride_car.h"
#include "props/rides/ride_buttons.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class FerrisWheel::SerializableFerrisWheel : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  float wheelFrameRotationZ = 0;
};

// Only the frame's z angle is kept. It is read as 0 without a frame, and loading goes through
// SetWheelFrameRotation, which sets the x and y angles to 0.
KEPT_OBJECT_RECORD_FIELDS(FerrisWheel::SerializableFerrisWheel, SerializableBaseCC, FerrisWheel,
                          records::Kept<records::Through<&FerrisWheel::SetWheelFrameRotation>>(
                              &_::wheelFrameRotationZ, &FerrisWheel::WheelFrameRotation, records::Itself));

REGISTER_COMPONENT(FerrisWheel, ComponentContainer, speed, accelerationTime, fastAngleStep, defaultAngleStep,
                   slowAngleStep, fastSpeedThreshold, defaultSpeedThreshold, baskets, basketSlots, wheelFrame,
                   wobbleCurve, playButton, pauseButton, speedSlider, SoundLoopOn);
REGISTER_RECORD(FerrisWheel, FerrisWheel::SerializableFerrisWheel, 39);
REGISTER_STATE(FerrisWheel, isActive, wobbleTimer, accelerationTimer);

namespace {

/// Even at speed 0 a running wheel creeps on by this much each frame.
constexpr float kCreepDegrees = 0.05f;
/// A fast wheel swings out faster at first: below this part of the swing, and above this speed.
constexpr float kFastSwingPart = 0.3f;
constexpr float kFastSwingSpeed = 0.6f;
/// A slow wheel swings out half as far.
constexpr float kSlowSwingSpeed = 0.3f;

}  // namespace

void FerrisWheel::OnEnable() {
  ComponentContainer::OnEnable();
  if (playButton) Subscribed.To(playButton->Tappable.OnTurnedOn, this, &FerrisWheel::Play);
  if (pauseButton) Subscribed.To(pauseButton->Tappable.OnTurnedOn, this, &FerrisWheel::Pause);
  if (speedSlider) Subscribed.To(speedSlider->OnValueChanged, this, &FerrisWheel::SetSpeed);
}

// The slider's position replaces the speed set on the component, and the pitch is worked out again
// from it.
void FerrisWheel::Start() {
  UpdatePitch();
  if (speedSlider) speed = speedSlider->GetSliderValue();
  UpdatePitch();
}

void FerrisWheel::Play(bool /*silently*/, bool /*remotely*/) {
  StartRide();
  RideButtons::Choose(playButton, pauseButton);
}

void FerrisWheel::Pause(bool /*silently*/, bool /*remotely*/) {
  StopRide();
  RideButtons::Choose(pauseButton, playButton);
}

void FerrisWheel::SetSpeed(float value) {
  speed = value;
  UpdatePitch();
}

void FerrisWheel::StartRide() {
  accelerationTimer = 0;
  isActive = true;
  UpdatePitch();
  SoundLoopOn.Play();
}

void FerrisWheel::StopRide() {
  isActive = false;
  Wobble();
  SoundLoopOn.Stop();
}

// Starts the swing by rewinding its timer. The cars stay inactive until Update sees the timer pass
// 1 and turns them on again, so a stop during a swing begins it anew.
void FerrisWheel::Wobble() {
  wobbleTimer = 0;
  for (const Ref<AmusementRideCar>& basket : baskets) {
    if (basket) basket->isActive = false;
  }
}

// Speed 0.5 gives pitch 1 and speed 1 gives 2; below 0.25 the pitch stays at 0.5.
void FerrisWheel::UpdatePitch() {
  const Ref<AudioParams>& sound = SoundLoopOn.AudioParams;
  if (sound && sound->Source) sound->Source->Pitch = Max(0.5f, speed * 2);
}

float FerrisWheel::WheelFrameRotation() const { return wheelFrame ? wheelFrame->GetObject()->EulerAngles().z : 0; }

void FerrisWheel::SetWheelFrameRotation(float zRotation) {
  if (wheelFrame) wheelFrame->GetObject()->SetEulerAngles({0, 0, zRotation});
}

// Pairs baskets and slots by index, up to the shorter list. Only x and y follow the slot: the
// basket keeps its own depth, and its rotation is not touched here.
void FerrisWheel::PlaceBasketsAtSlots(float outward) {
  for (int i = 0; i < baskets.Count() && i < basketSlots.Count(); ++i) {
    if (!baskets[i] || !basketSlots[i]) continue;
    const Ref<GameObject> basket = baskets[i]->GetObject();
    const Vector3 slot = basketSlots[i]->Position() + basketSlots[i]->Right() * outward;
    basket->SetPosition({slot.x, slot.y, basket->Position().z});
  }
}

void FerrisWheel::Update() {
  const float dt = Time::Delta();
  if (wobbleTimer < 1) {
    // At speed 0.8 the timer runs 1.8 times as fast until it reaches 0.3, then in plain seconds.
    const bool fastStart = wobbleTimer < kFastSwingPart && speed > kFastSwingSpeed;
    wobbleTimer += fastStart ? dt * (speed + 1) : dt;
    const float factor = speed < kSlowSwingSpeed ? -0.5f : -1.0f;
    PlaceBasketsAtSlots(factor * wobbleCurve.Evaluate(wobbleTimer));
    if (wobbleTimer > 1) {
      wobbleTimer = 1;
      for (const Ref<AmusementRideCar>& basket : baskets) {
        if (basket) basket->isActive = true;
      }
    }
  }
  // A start during a swing waits until the swing is over.
  if (!isActive || wobbleTimer < 1) return;
  // The gear multiplies with the speed, so the rate jumps at a threshold: speed 0.5 turns 20 * 0.5
  // = 10 degrees a second, speed 0.6 turns 60 * 0.6 = 36, before the creep.
  const float step = speed > fastSpeedThreshold      ? fastAngleStep
                     : speed > defaultSpeedThreshold ? defaultAngleStep
                                                     : slowAngleStep;
  rotationAngleStep = -step;
  // The test for 0 or less also keeps the division from meeting a zero.
  if (accelerationTimer < 1)
    accelerationTimer = accelerationTime <= 0 ? 1 : Min(accelerationTimer + dt / accelerationTime, 1.0f);
  if (wheelFrame) {
    wheelFrame->GetObject()->Rotate({0, 0, rotationAngleStep * dt * speed * accelerationTimer - kCreepDegrees});
  }
  // Must follow the rotation, which has just moved the slots.
  PlaceBasketsAtSlots(0);
}

}  // namespace kivo
