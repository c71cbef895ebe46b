/*
 * A ride runs through the steps MovingUp, MovingDown, MovingBackUp and Finished, then back to
 * None, where the play button can start it again. Update calls the function for the current step,
 * and that function itself moves on to the next. The steps share delay, delayCounter and speed, so
 * each change of step has to leave these three as the next one expects them. Sounds, glow, sky
 * colours, photo and camera shake hang on the same changes.
 */
#include "props/machines/comet/comet_crater.h"

#include <cmath>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/motion/easing_funcs.h"
#include "interactions/motion/shake_behaviour.h"
#include "interactions/tappables/effect_object.h"
#include "navigation/scrolling/scrolling_background.h"
#include "props/rides/photo/camera_trigger.h"
#include "props/rides/ride_buttons.h"
#include "render/daynight/sun.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

class CometCrater::SerializableCometCrater : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  int32_t state = 0;
  float couchPosY = 0;
};

/// The comet's step, stored as its number; the crater checks it on loading.
using StepNumber = records::Through<&CometCrater::TakeSavedStep, records::AsNumber>;

// Both values go through the TakeSaved functions on loading, so a bad number is replaced before it
// reaches the crater.
KEPT_OBJECT_RECORD_FIELDS(CometCrater::SerializableCometCrater, SerializableBaseCC, CometCrater,
                          records::Kept<StepNumber>(&_::state, &CometCrater::State, records::Itself),
                          records::Kept<records::Through<&CometCrater::TakeSavedCouchY>>(&_::couchPosY,
                                                                                         &CometCrater::CouchY,
                                                                                         records::Itself));

REGISTER_COMPONENT(CometCrater, ComponentContainer, couch, cameraTrigger, screenshotPosition, glowGradient,
                   defaultPosition, topPosition, bottomPosition, topGradientPos, bottomGradientPos, playButton, delay,
                   moveUpAcceleration, moveUpMaxSpeed, fallAcceleration, jaggednessFrequency, rocksParticles, introSfx,
                   upLoopSfx, downLoopSfx, crashSfx, outtroSfx, skyMeshFilter, sun);
REGISTER_SWITCHES(CometCrater, playButton);
REGISTER_RECORD(CometCrater, CometCrater::SerializableCometCrater, 38);
REGISTER_STATE(CometCrater, state, delayCounter, speed);

namespace {

using State = CometCrater::CometCraterState;

/// The rising loop fades out between these couch heights.
constexpr float kFadeFrom = 9;
constexpr float kFadeTo = 20;
/// How long the couch waits at the top, at the crash, and wobbles at the end.
constexpr float kTopWait = 0.5f;
constexpr float kCrashWait = 0.3f;
constexpr float kWobbleTime = 0.8f;
/// The crash shakes the place's camera.
constexpr Vector2 kCrashShake = {0.25f, 0.85f};
constexpr float kCrashShakeSeconds = 0.6f;
constexpr float kCrashShakeInterval = 0.07f;

}  // namespace

// Starts at 0 and ends at 1 but overshoots on the way: at p = 0.5 it gives about 1.53.
float CometCrater::BackOut(float p) {
  return 7.25f * p - 8.5f * p * p - 2.4f * p * p * p + 6 * p * p * p * p - 1.35f * p * p * p * p * p;
}

float CometCrater::Elastic(float p) { return EasingFuncs::Elastic(p); }

void CometCrater::OnValidate() {
  ComponentContainer::OnValidate();
  if (!sun) sun = Sun::GetInstance();
}

void CometCrater::OnEnable() {
  ComponentContainer::OnEnable();
  if (playButton) Subscribed.To(playButton->Tappable.OnTurnedOn, this, &CometCrater::Play);
}

void CometCrater::TakeSavedStep(int32_t savedState) {
  // A damaged state matches no step and would never come back to rest.
  const bool known = savedState >= 0 && savedState <= static_cast<int32_t>(CometCraterState::Finished);
  if (!known) Log::Warning("{}: unknown state {} of the comet; it rests", GetObject()->Name(), savedState);
  state = known ? static_cast<CometCraterState>(savedState) : CometCraterState::None;
}

void CometCrater::TakeSavedCouchY(float couchY) {
  // A lost height would lose the couch.
  if (!std::isfinite(couchY)) Log::Warning("{}: the comet's height is not a number; it rests", GetObject()->Name());
  // A height that is not a number would fail every comparison with topPosition or defaultPosition,
  // and the step would never end.
  SetCouchY(std::isfinite(couchY) ? couchY : defaultPosition);
}

float CometCrater::CouchY() const { return couch ? couch->LocalPosition().y : 0; }

void CometCrater::SetCouchY(float y) {
  if (!couch) return;
  const Vector3 at = couch->LocalPosition();
  couch->SetLocalPosition({at.x, y, at.z});
}

void CometCrater::SetGlowY(float y) {
  if (!glowGradient) return;
  const Vector3 at = glowGradient->LocalPosition();
  glowGradient->SetLocalPosition({at.x, y, at.z});
}

void CometCrater::PlayOnce(const AudioParameters& sound) {
  AudioManager::Play(AudioParams::Create(GetObject(), sound));
}

void CometCrater::StopLoop() { AudioManager::Stop(loopAudioParams); }

// The old loop is stopped before its handle is overwritten, because loopAudioParams is the only
// hold this class has on it.
void CometCrater::SwitchLoop(const AudioParameters& loop) {
  StopLoop();
  loopAudioParams = AudioParams::Create(GetObject(), loop);
  AudioManager::Play(loopAudioParams);
}

void CometCrater::SetButtonBusy(bool busy) { RideButtons::SetBusy(playButton, busy); }

void CometCrater::Play(bool /*silently*/, bool /*remotely*/) {
  // The button can be tapped again before the ride is over, so only a crater at rest starts one.
  if (state != State::None) return;
  SetButtonBusy(true);
  state = State::MovingUp;
  const Ref<ShakeBehaviour> shake = couch ? couch->GetComponent<ShakeBehaviour>() : nullptr;
  // The couch waits for its own shake to end before it rises. Without a shake component, delay
  // keeps the value it has.
  delay = shake ? shake->GetDuration() : delay;
  if (shake) shake->ShakeForDuration();
  PlayOnce(introSfx);
}

void CometCrater::Update() {
  switch (state) {
    case State::MovingUp:
    case State::MovingBackUp: MoveUp(); break;
    case State::MovingDown: MoveDown(); break;
    case State::Finished: Finished(); break;
    case State::None: break;
  }
}

void CometCrater::UpdateSoundLoopVolume() {
  if (!loopAudioParams || !loopAudioParams->Source) return;
  // The fade follows a curve: full volume up to height 9, 0.75 at 14.5, and silence from 20 on.
  const float t = Clamp01(InverseLerp(kFadeFrom, kFadeTo, CouchY()));
  loopAudioParams->Source->Volume = 1 - t * t;
}

// Serves both climbs, the first one to the top and the one back from the crash. They differ in the
// glow and in where they end.
void CometCrater::MoveUp() {
  const float dt = Time::Delta();
  if (delayCounter < delay) {
    delayCounter += dt;
    // Only the frame in which the count passes delay gets here, so the loop is started once.
    if (delayCounter >= delay) SwitchLoop(upLoopSfx);
    if (state == State::MovingBackUp) {
      // The overshoot of BackOut stays below the top position thanks to the factor 0.6. At the end
      // of the wait the glow stands at 0.6 of the way, which is where the climb below takes it
      // over.
      SetGlowY(LerpUnclamped(bottomGradientPos, topGradientPos, BackOut(delayCounter / delay) * 0.6f));
    }
    return;
  }
  UpdateSoundLoopVolume();
  const float now = Time::Now();
  // jaggednessFrequency is used as a period in seconds. With 0.5 and a time of 1.2, phase is 0.4
  // and factor 0.58.
  const float phase = std::fmod(now, jaggednessFrequency) / jaggednessFrequency;
  const float factor = Lerp(0.5f, 1, phase * phase);
  // The tilt changes side with each period. The sine is zero at both ends of a period, so the
  // couch does not jump when the sign flips.
  const float s = std::fmod(now, 2 * jaggednessFrequency) < jaggednessFrequency ? -1.0f : 1.0f;
  couch->SetLocalEulerAngles({0, 0, s * std::sin(phase * kPi) * 0.2f});
  speed = Clamp(speed + factor * moveUpAcceleration * dt, -moveUpMaxSpeed, moveUpMaxSpeed);
  // The factor slows the step as well as the acceleration, so the couch climbs in pulses.
  SetCouchY(CouchY() + factor * speed * dt);
  if (state == State::MovingBackUp) {
    const float t = Clamp01(InverseLerp(bottomPosition, defaultPosition, CouchY()));
    // The glow sinks again as the couch nears its rest height: 0.6 of the way at the bottom, 0.45
    // halfway, and 0 on arrival.
    SetGlowY(Lerp(bottomGradientPos, topGradientPos, (1 - t * t) * 0.6f));
    if (CouchY() >= defaultPosition) {
      StopLoop();
      PlayOnce(outtroSfx);
      delayCounter = 0;
      if (playButton) playButton->Tappable.TurnOff(false);
      delay = kWobbleTime;
      // The last step's height is how far it wobbles.
      speed = speed * dt;
      state = State::Finished;
    }
    return;
  }
  if (CouchY() >= topPosition) {
    SwitchLoop(downLoopSfx);
    state = State::MovingDown;
    // The colours are taken anew at the top of each ride, since day may have turned to night since
    // the last one.
    UpdateSkyMeshColors();
    if (cameraTrigger && screenshotPosition) cameraTrigger->TakePhoto(screenshotPosition->Position());
    // The count from the shake goes on, so a long shake leaves no pause at the top.
    delay = kTopWait;
  }
}

void CometCrater::MoveDown() {
  const float dt = Time::Delta();
  if (delayCounter < delay) {
    delayCounter += dt;
    if (delayCounter >= delay) SwitchLoop(downLoopSfx);
    return;
  }
  // The speed of the climb is not reset at the top. It is subtracted here, so the fall begins at
  // the pace the couch had on its way up.
  speed += fallAcceleration * dt;
  SetCouchY(CouchY() - speed * dt);
  // The floor is turned into world space and compared with the couch's world height, unlike the
  // climb, which compares local heights.
  const float bottom = GetObject()->TransformPoint({0, bottomPosition}).y;
  if (couch->Position().y > bottom) return;
  SwitchLoop(upLoopSfx);
  PlayOnce(crashSfx);
  if (rocksParticles) rocksParticles->Play();
  if (const Ref<ScrollingBackground> camera = ScrollingBackground::GetInstance()) {
    camera->CamShakeCubicDecrease(kCrashShake, kCrashShakeSeconds, kCrashShakeInterval);
  }
  // The wait and the speed must both start from zero, or the second climb would skip its pause and
  // begin with the speed of the fall.
  delayCounter = 0;
  speed = 0;
  state = State::MovingBackUp;
  // The button is released while the couch is still climbing back, but Play ignores it until the
  // state is None.
  SetButtonBusy(false);
  delay = kCrashWait;
}

void CometCrater::Finished() {
  if (delayCounter < delay) {
    // The wobble swings around the rest height, scaled by the distance left in speed. After 0.4 of
    // the 0.8 seconds, Elastic is asked for 0.5.
    SetCouchY(defaultPosition + Elastic(delayCounter / delay) * speed);
    delayCounter += Time::Delta();
    return;
  }
  delayCounter = 0;
  speed = 0;
  // The button may have been switched on during the wobble, when Play ignores it, so it is turned
  // off once more before the crater rests.
  if (playButton) playButton->Tappable.TurnOff(false);
  state = State::None;
}

void CometCrater::UpdateSkyMeshColors() {
  if (!skyMeshFilter) return;
  const bool day = Sun::IsDay();
  const Ref<Sun> source = sun ? sun : Sun::GetInstance();
  // Without any sun the whole sky mesh becomes white.
  const Color below = source ? (day ? source->SkyColorDay : source->SkyColorNight) : Color::White();
  const Color above = source ? (day ? source->SkyColorDay2 : source->SkyColorNight2) : Color::White();
  const Ref<Mesh> mesh = skyMeshFilter->OwnMesh();
  std::vector<Color> colors;
  // Vertices below the mesh's own zero height take the first sky colour. Those at zero or higher
  // take the second.
  for (const Vector3& vertex : mesh->Vertices()) colors.push_back(vertex.y < 0 ? below : above);
  mesh->SetFloatColors(colors);
}

}  // namespace kivo
