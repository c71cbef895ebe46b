/*
 * Swings a ride's arm round, with sound, beam particles and one photo per start. The buttons lead
 * to StartRide and StopRide, which set isActive and stamp the time; Update works out from that
 * time how strongly the arm runs up or rocks out and hands the new angle to RotateRide. The slider
 * changes the speed and the pitch of the running loop at any moment.
 */
#include "props/rides/ufo/ufo_ride.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/motion/easing_funcs.h"
#include "interactions/tappables/effect_object.h"
#include "interactions/triggers/input_slider.h"
#include "props/rides/photo/camera_trigger.h"
#include "props/rides/ride_buttons.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class UfoRide::SerializableUfoRide : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  float rideRotationZ = 0;
};

// The saved angle is put back through RotateRide, so that the sticks and the couch follow the
// wheel instead of staying at their scene positions.
KEPT_OBJECT_RECORD_FIELDS(UfoRide::SerializableUfoRide, SerializableBaseCC, UfoRide,
                          records::Kept<records::Through<&UfoRide::RotateRide>>(&_::rideRotationZ,
                                                                                &UfoRide::GetCurrentAngle,
                                                                                records::Itself));

REGISTER_COMPONENT(UfoRide, ComponentContainer, speed, accelerationDuration, wobbleDuration, basketSlot, wheelFrame,
                   playButton, pauseButton, speedSlider, speedMappingCurve, speedMultiplier, couch, sticks,
                   cameraTrigger, screenshotPosition, startSfx, stopSfx, loopSfx, audioParameters, beamParticles);
REGISTER_RECORD(UfoRide, UfoRide::SerializableUfoRide, 43);
REGISTER_STATE(UfoRide, isActive, photoTaken);

namespace {

/// The arm is fastest pointing this way, on its way down, and slowest opposite.
constexpr float kFastestAngle = 45;
/// How far the arm rocks after a stop, beside its speed.
constexpr float kRockingStrength = 0.4f;
/// Beam particles let out at once as the beam goes off.
constexpr int kBeamBurst = 3;

}  // namespace

float UfoRide::Elastic(float at) { return EasingFuncs::Elastic(at); }

void UfoRide::OnEnable() {
  ComponentContainer::OnEnable();
  if (playButton) Subscribed.To(playButton->Tappable.OnTurnedOn, this, &UfoRide::Play);
  if (pauseButton) Subscribed.To(pauseButton->Tappable.OnTurnedOn, this, &UfoRide::Pause);
  if (speedSlider) Subscribed.To(speedSlider->OnValueChanged, this, &UfoRide::SetSpeed);
}

void UfoRide::Start() {
  if (speedSlider) SetSpeed(speedSlider->GetSliderValue());
  // No photo before the first start.
  photoTaken = true;
}

void UfoRide::Play(bool silently, bool /*remotely*/) {
  StartRide(silently);
  RideButtons::Choose(playButton, pauseButton);
}

void UfoRide::Pause(bool silently, bool /*remotely*/) {
  StopRide(silently);
  RideButtons::Choose(pauseButton, playButton);
}

void UfoRide::SetSpeed(float value) {
  speed = value;
  // There is no loop to retune before the first start; StartRide then takes the pitch from the
  // current speed.
  if (loopAudioParams && loopAudioParams->Source) loopAudioParams->Source->Pitch = GetLoopPitch();
}

float UfoRide::GetCurrentAngle() const { return wheelFrame ? wheelFrame->LocalEulerAngles().z : 0; }

// A curve value of 0.5 gives a pitch of 0.85, halfway between 0.5 and 1.2.
float UfoRide::GetLoopPitch() const { return Lerp(0.5f, 1.2f, speedMappingCurve.Evaluate(speed)); }

float UfoRide::ComputeGravityModifier() const {
  // DeltaAngle takes the short way round, so the step from 359 to 0 degrees makes no jump. At 45
  // degrees the cosine is 1 and the factor 1.2; at 135 it is 0 and the factor 1.0; at 225 it is -1
  // and the factor 0.8.
  const float d = DeltaAngle(kFastestAngle, GetCurrentAngle()) * kDegToRad;
  return Lerp(0.8f, 1.2f, std::cos(d) * 0.5f + 0.5f);
}

Ref<AudioParams> UfoRide::CreateAudioParamsForClip(const Ref<AudioClip>& clip) {
  // A copy, so that the clip, loop and pitch set here don't stay in the shared settings.
  AudioParameters parameters = audioParameters;
  parameters.Clip = clip;
  parameters.Loop = clip == loopSfx;
  if (parameters.Loop) parameters.Pitch *= GetLoopPitch();
  return AudioParams::Create(GetObject(), parameters);
}

void UfoRide::StartRide(bool silently) {
  photoTaken = false;
  isActive = true;
  lastPlayPauseToggleTime = Time::Now();
  if (!silently) AudioManager::Play(CreateAudioParamsForClip(startSfx));
  // Kept in a member because StopRide needs it to end the loop and SetSpeed to change its pitch. A
  // silent start leaves out only the start sound, not the loop.
  loopAudioParams = CreateAudioParamsForClip(loopSfx);
  AudioManager::Play(loopAudioParams);
  if (beamParticles) beamParticles->EmissionEnabled = true;
}

void UfoRide::StopRide(bool silently) {
  isActive = false;
  lastPlayPauseToggleTime = Time::Now();
  if (!silently) AudioManager::Play(CreateAudioParamsForClip(stopSfx));
  AudioManager::Stop(loopAudioParams);
  if (beamParticles) {
    beamParticles->EmissionEnabled = false;
    beamParticles->Emit(kBeamBurst);
  }
}

void UfoRide::RotateRide(float targetAngle) {
  // Everything turns by the difference, not to the angle itself, so each stick keeps its own
  // offset from the wheel. From 350 to a target of 353 all of them turn by 3.
  const float delta = targetAngle - GetCurrentAngle();
  if (wheelFrame) wheelFrame->Rotate({0, 0, delta});
  for (const Ref<GameObject>& stick : sticks) {
    if (stick) stick->Rotate({0, 0, delta});
  }
  // The seat hangs level at the end of the arm.
  if (couch && basketSlot) {
    // Read after the wheel has turned, so that the couch gets the slot's new place. It keeps its
    // own depth and is not rotated.
    const Vector3 slot = basketSlot->Position();
    couch->SetPosition({slot.x, slot.y, couch->Position().z});
  }
}

void UfoRide::Update() {
  const float t = Time::Now() - lastPlayPauseToggleTime;
  // A stopped ride goes on rocking until wobbleDuration has passed. A duration of 0 returns here,
  // before the division by it.
  if (!isActive && t >= wobbleDuration) return;
  // Halfway through the run-up EaseOutQuad gives 0.75, and from its end on 1. After a stop the
  // elastic curve scaled by 0.4 takes over.
  const float factor = isActive ? EasingFuncs::EaseOutQuad(Clamp01(t / accelerationDuration))
                                : Elastic(Clamp01(t / wobbleDuration)) * kRockingStrength;
  // Scaled by the frame time: 0.02 s, a curve value of 1, a multiplier of 50, gravity 1.2 and
  // factor 0.75 turn the arm by 0.9 degrees.
  RotateRide(GetCurrentAngle() +
             Time::Delta() * speedMappingCurve.Evaluate(speed) * speedMultiplier * ComputeGravityModifier() * factor);
  if (couch && couch->Position().y > PHOTO_HEIGHT && !photoTaken) {
    if (cameraTrigger && screenshotPosition) cameraTrigger->TakePhoto(screenshotPosition->Position());
    // Marked even when there is no camera or position, so the test passes once per start; it can
    // also pass while the arm rocks after a stop.
    photoTaken = true;
  }
}

}  // namespace kivo
